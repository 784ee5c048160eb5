#include "ChantEditor.h"

#include "ChantPage.h"
#include "NMADoc.h"

#include <algorithm>
#include <cstdint>

CChantEditor::CChantEditor(CNMADoc* doc, CChantPage& page)
    : m_pDoc(doc)
    , m_page(page)
{
}

bool CChantEditor::HitTest(QPoint p, QPoint& strip) const
{
    strip = QPoint(0, 0);
    bool found = false;
    for (int i = 0; i < m_page.m_nLines; ++i) {
        const tagLineDef& l = m_page.m_lines[i];
        const tagRect r = l.rcNotes.Normalized();
        // y grows upward: the normalised rectangle's top is its lower edge.
        if (p.x() >= r.left && p.x() <= r.right && p.y() >= r.top && p.y() <= r.bottom) {
            strip = QPoint(p.x() - l.rcNotes.left + l.nStripStart, p.y() - l.rcNotes.top);
            found = true;
        }
    }
    return found;
}

bool CChantEditor::StripToPoint(int x, int dy, QPoint& point) const
{
    for (int i = 0; i < m_page.m_nLines; ++i) {
        const tagLineDef& l = m_page.m_lines[i];
        if (std::int64_t(l.nStripStart) + l.nCapacity >= x) {
            point = QPoint(l.rcNotes.left + x - l.nStripStart, l.rcNotes.top + dy);
            return true;
        }
    }
    point = QPoint(0, 0);
    return false;
}

void CChantEditor::SetInsertionPoint(int x)
{
    const int limit = std::min(m_page.GetLaidOutLength(), m_pDoc->m_notation.GetEndX());
    x = std::clamp(x, 0, std::max(limit, 0));
    m_nInsertPos = m_pDoc->m_notation.SnapToNoteStart(x);
}

void CChantEditor::MoveInsertionPoint(int x)
{
    ClearSelection();
    SetInsertionPoint(x);
}

bool CChantEditor::ClearSelection()
{
    if (!m_bSelection)
        return false;
    m_bSelection = 0;
    m_rcSelection = tagRect{};
    m_lstSelection.clear();
    return true;
}

bool CChantEditor::SelectTrackedRect(const tagRect& band)
{
    m_rcSelection = band;
    m_bSelection = 1;
    QPoint from, to;
    HitTest(QPoint(band.left, band.top), from);
    HitTest(QPoint(band.right, band.bottom), to);
    m_pDoc->m_notation.SelectInRect(tagRect{from.x(), from.y(), to.x(), to.y()}, m_lstSelection);
    if (m_lstSelection.isEmpty()) {
        m_bSelection = 0;
        return false;
    }
    return true;
}

bool CChantEditor::IsSelectionComplex() const
{
    return std::any_of(m_lstSelection.begin(), m_lstSelection.end(),
        [](const tagNoteDef& n) { return n.complexPart != CP_SINGLE; });
}

QPoint CChantEditor::CaretPoint() const
{
    QPoint p;
    StripToPoint(m_nInsertPos, 0, p);
    return p;
}
