// Painting a long, thin widget a band at a time.
//
// Qt's raster engine hands any fill or line of about a hundred spans or more (a span is a row of a
// fill, or a pixel of a line that runs along the rows) to worker threads, and waits for them. A
// scroll bar's or a toolbar's edges are such lines, and waking the threads costs far more than
// drawing their few thousand pixels: some 200 hand-offs, two to three milliseconds, of a start's
// first frame. Drawn whole under the clip of one band after another, no call reaches the threshold.
// The pixels are the same, but for a gradient that runs along the widget, which may round a level
// differently where a band starts (the style's bars shade across their length).
#pragma once

#include <QScrollBar>
#include <QToolBar>
#include <QWidget>

#include <functional>

class QPaintEvent;

namespace neumora {

// Device pixels of the widget's length a band holds: the most that keeps every line of the style's
// scroll bars and toolbar under the threshold (48 does not), for the fewest passes.
inline constexpr int kPaintBandPixels = 40;

// Runs paint, the widget's whole paint for event, once for each band across its length (along:
// the direction its long lines run), each under the part of the paint's clip in that band.
void PaintInBands(QWidget& widget, const QPaintEvent& event, Qt::Orientation along, const std::function<void()>& paint);

} // namespace neumora

// A scroll bar and a toolbar painted as Qt paints them, a band at a time.
class CBandedScrollBar : public QScrollBar
{
public:
    using QScrollBar::QScrollBar;

protected:
    void paintEvent(QPaintEvent* event) override;
};

class CBandedToolBar : public QToolBar
{
public:
    using QToolBar::QToolBar;

protected:
    void paintEvent(QPaintEvent* event) override;
};
