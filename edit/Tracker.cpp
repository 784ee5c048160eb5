/*
 * Tracks a drag as an inverted band over one staff line, holding the mouse grab from
 * TrackSelection until Finish. Move puts the pointer into m_rcCurrent, AdjustRect replaces that
 * with the line's band, and DrawTrackerRect inverts the pixels by which the band changed.
 * m_inverted keeps what is shown inverted, and Invert only schedules the repaint. A release in
 * Move and a Cancel both end in Finish.
 */
#include "Tracker.h"

#include "DeviceContext.h"
#include "NMADoc.h"
#include "NMAView.h"


namespace {

QRegion RegionOf(const tagRect& r)
{
    const tagRect n = r.Normalized();
    // QRect includes both corner points, hence the 1 taken off: edges 10 and 15 cover pixels 10 to
    // 14, and zero width gives an empty region.
    return QRegion(QRect(QPoint(n.left, n.top), QPoint(n.right - 1, n.bottom - 1)));
}

} // namespace

bool CTracker::TrackSelection(QPoint p)
{
    m_nLine = -1;
    m_bFirstDraw = false;
    // Nothing of an earlier drag is inverted at the start of this one.
    m_rcBand = tagRect{p.x(), p.y(), p.x(), p.y()};
    QPoint strip;
    if (!m_pView->Editor().HitTest(m_pView->GetPreparedDC()->DPtoLP(p), strip))
        return false;
    m_rcStart = m_rcCurrent = tagRect{p.x(), p.y(), p.x(), p.y()};
    m_bDrawn = false;
    m_bTracking = true;
    m_pView->viewport()->grabMouse();
    return true;
}

std::optional<bool> CTracker::Move(QPoint p, bool release)
{
    if (!m_bTracking)
        return std::nullopt;
    const tagRect previous = m_rcCurrent;
    m_rcCurrent.right = p.x();
    m_rcCurrent.bottom = p.y();
    AdjustRect(m_rcCurrent);
    const bool changed = !(m_rcCurrent == previous);
    // AdjustRect has already replaced m_rcBand, so passing the previous rectangle inverts just the
    // difference; the call after it adds pixels only on the first draw.
    if ((changed || release) && m_bDrawn)
        DrawTrackerRect(previous);
    if (changed && !release) {
        DrawTrackerRect(m_rcCurrent);
        m_bDrawn = true;
    }
    if (!release)
        return std::nullopt;
    return Finish(!(m_rcCurrent == m_rcStart));
}

bool CTracker::Cancel()
{
    if (!m_bTracking)
        return false;
    if (m_bDrawn)
        DrawTrackerRect(m_rcCurrent);
    m_rcCurrent = m_rcStart;
    return Finish(false);
}

bool CTracker::Finish(bool moved)
{
    m_bTracking = false;
    m_pView->viewport()->releaseMouse();
    // Takes the band off the screen; a cancelled drag leaves nothing behind either.
    const QRegion shown = m_inverted;
    // A copy is passed because Invert empties m_inverted before it hands the region to update.
    Invert(shown);
    // The width is tested too, since m_rcCurrent has taken the staff's top and bottom and so can
    // differ from m_rcStart with the pointer back at the press.
    return moved && m_rcBand.right != m_rcBand.left;
}

void CTracker::AdjustRect(tagRect& r)
{
    CChantEditor& editor = m_pView->Editor();
    const CChantPage& page = m_pView->Page();
    const CNotation& notation = m_pView->GetDocument()->m_notation;
    const auto dc = m_pView->GetPreparedDC();

    QPoint strip;
    if (editor.HitTest(dc->DPtoLP(QPoint(r.right, r.bottom)), strip)) {
        int line = 0, offset = 0;
        page.FindLineAtStripX(strip.x(), line, offset);
        if (m_nLine == -1) {
            m_nLine = line;
            m_bFirstDraw = true;
            const tagRect& staff = page.m_lines[line].rcStaff;
            const QPoint top = dc->LPtoDP(QPoint(0, staff.top));
            const QPoint bottom = dc->LPtoDP(QPoint(0, staff.bottom));
            m_rcBand = tagRect{0, top.y(), 0, bottom.y()};
        } else {
            m_bFirstDraw = false;
        }
        // On another line the band keeps its last ends.
        if (line == m_nLine) {
            m_rcBand.left = r.left;
            m_rcBand.right = r.right;
        }
    }
    r = m_rcBand;

    // A leftward drag leaves right below left, so the ends are ordered before snapping.
    const tagRect band = m_rcBand.Normalized();
    const QPoint a = dc->DPtoLP(QPoint(band.left, band.top));
    const QPoint b = dc->DPtoLP(QPoint(band.right, band.bottom));
    m_rcSnapped = tagRect{a.x(), a.y(), b.x(), b.y()};

    // One unit inside the first note touched, and the right edge of the last one.
    QPoint left;
    editor.HitTest(QPoint(m_rcSnapped.left, m_rcSnapped.top), left);
    int index = 0;
    const tagNoteDef* note = nullptr;
    const int x1 = notation.FindNoteAt(left.x(), index, note) ? note->rect.left + 1 : notation.SnapToNoteStart(left.x());
    QPoint P;
    editor.StripToPoint(x1, left.y(), P);
    m_rcSnapped.left = P.x();

    QPoint right;
    editor.HitTest(QPoint(m_rcSnapped.right, P.y()), right);
    const int x2 = notation.FindNoteAt(right.x(), index, note) ? note->rect.right : notation.SnapToNoteStart(right.x());
    QPoint Q;
    editor.StripToPoint(x2, right.y(), Q);
    m_rcSnapped.right = Q.x();
}

void CTracker::DrawTrackerRect(const tagRect& n)
{
    const QRegion o = RegionOf(m_rcBand), nr = RegionOf(n);
    if (m_bFirstDraw) {
        Invert(nr);
        return;
    }
    Invert(o.subtracted(nr));
    Invert(nr.subtracted(o));
}

void CTracker::Invert(const QRegion& region)
{
    if (region.isEmpty())
        return;
    // Xor makes a second inversion of the same pixels restore them.
    m_inverted = m_inverted.xored(region);
    m_pView->viewport()->update(region);
}
