#pragma once
// The rubber band of a drag over one staff line. The drag is a state of the view with the mouse
// grabbed rather than an event loop of its own: the view hands it every pointer movement, the release
// and the cancelling keys, and it keeps the order of calls of a rectangle tracker (the band adjusted
// to the pointer, then the old band drawn, then the new one), so that each movement inverts only
// what changed. The band is held to the staff band of the line the drag began on and snapped to
// whole notes at its ends.
#include "Rect.h"

#include <QPoint>
#include <QRegion>

#include <optional>

class CNMAView;

class CTracker {
public:
    explicit CTracker(CNMAView* view) : m_pView(view) {}

    // Begins a drag from a press at p (device pixels); false when p is on no staff line. The drag
    // ends with Move's release or Cancel, which answer true when a band of non-zero width was made
    // (it is then in m_rcSnapped).
    bool TrackSelection(QPoint p);
    // A pointer movement (or, release set, the left button's release) during the drag.
    std::optional<bool> Move(QPoint p, bool release);
    // Esc, the right button or a lost grab.
    bool Cancel();
    // The tracked rectangle r (device pixels: left the press, right and bottom the pointer) becomes
    // the band of the drag's line; m_rcSnapped follows it, snapped to whole notes.
    void AdjustRect(tagRect& r);
    // Inverts the difference between the band as adjusted and n (the whole of n the first time).
    void DrawTrackerRect(const tagRect& n);

    // What the screen shows inverted for the drag, in device pixels (the view paints it).
    const QRegion& Inverted() const { return m_inverted; }
    bool IsTracking() const { return m_bTracking; }

    CNMAView* m_pView;
    tagRect m_rcBand;    // device pixels, as last adjusted
    tagRect m_rcSnapped; // layout units, snapped to whole notes
    int m_nLine = -1;
    bool m_bFirstDraw = false;

private:
    bool Finish(bool moved);
    void Invert(const QRegion& region);

    QRegion m_inverted;
    bool m_bTracking = false;
    tagRect m_rcStart, m_rcCurrent;
    bool m_bDrawn = false;
};
