#include "BandedPaint.h"

#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QTransform>

#include <cmath>

namespace neumora {

void PaintInBands(QWidget& widget, const QPaintEvent& event, Qt::Orientation along, const std::function<void()>& paint)
{
    // The clip the window system gave this paint, in the device's pixels, on the engine that every
    // painter on this widget draws with.
    QPaintEngine* engine = nullptr;
    QRegion device;
    qreal ratio = 0;
    {
        QPainter probe(&widget);
        engine = probe.paintEngine();
        device = engine ? engine->systemClip() : QRegion();
        ratio = engine && engine->paintDevice() ? engine->paintDevice()->devicePixelRatioF() : 0;
    }
    // A clip is set in the window's pixels, which the engine scales by the device's ratio. Only the
    // window's own paint at a whole ratio is known to be that: the paint's region in the window,
    // scaled. Anything else (a fractional ratio, a render into a picture) is painted in one pass.
    const int scale = int(std::lround(ratio));
    const QRegion whole = event.region().translated(widget.mapTo(widget.window(), QPoint()));
    const bool known = engine && scale >= 1 && ratio == scale
        && device == (scale == 1 ? whole : QTransform::fromScale(scale, scale).map(whole));
    const QRect area = whole.boundingRect();
    const bool vertical = along == Qt::Vertical;
    const int step = std::max(1, kPaintBandPixels / std::max(scale, 1));
    if (!known || (vertical ? area.height() : area.width()) <= step) {
        paint();
        return;
    }
    const int end = vertical ? area.bottom() : area.right();
    for (int at = vertical ? area.top() : area.left(); at <= end; at += step) {
        const QRegion band = whole & (vertical ? QRect(area.left(), at, area.width(), step)
                                               : QRect(at, area.top(), step, area.height()));
        // An empty clip would be none at all.
        if (band.isEmpty())
            continue;
        engine->setSystemClip(band);
        paint();
    }
    engine->setSystemClip(whole);
}

} // namespace neumora

void CBandedScrollBar::paintEvent(QPaintEvent* event)
{
    neumora::PaintInBands(*this, *event, orientation(), [this, event] { QScrollBar::paintEvent(event); });
}

void CBandedToolBar::paintEvent(QPaintEvent* event)
{
    neumora::PaintInBands(*this, *event, orientation(), [this, event] { QToolBar::paintEvent(event); });
}
