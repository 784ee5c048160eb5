// Selections made with the keys (Shift with the caret keys, Select All), and the line start a click
// left of the notes stands for.
#include "ChantEditor.h"

#include "ChantPage.h"
#include "NMADoc.h"

#include <algorithm>

namespace {

// The staff line whose notes hold the record, else the last line that shows notes.
int LineOfRecord(const CChantPage& page, int record)
{
    int last = 0;
    for (int i = 0; i < page.m_nLines; ++i) {
        const tagLineDef& l = page.m_lines[i];
        if (record >= l.nFirstNote && record < l.nEndNote)
            return i;
        if (l.nEndNote > l.nFirstNote)
            last = i;
    }
    return last;
}

// The strip x of a record's left edge; past the last record, the strip's end.
int RecordLeft(const CNotation& n, int record)
{
    return record < n.m_nCount ? n.m_notes[record].rect.left : n.GetEndX();
}

// The staff line that shows strip x as the start of a note (a line's end is the next one's start),
// or, for ends, as the end of one.
int LineStartingAt(const CChantPage& page, int x)
{
    const CNotation& n = page.GetDocument()->m_notation;
    return LineOfRecord(page, x >= n.GetEndX() ? n.m_nCount - 1 : n.IndexFromX(x));
}

int LineEndingAt(const CChantPage& page, int x)
{
    const CNotation& n = page.GetDocument()->m_notation;
    return LineOfRecord(page, x <= 0 ? 0 : n.IndexFromX(x) - 1);
}

} // namespace

bool CChantEditor::ToLineStart(QPoint& p) const
{
    for (int i = 0; i < m_page.m_nLines; ++i) {
        const tagLineDef& l = m_page.m_lines[i];
        const tagRect notes = l.rcNotes.Normalized();
        const int left = std::min(l.rcStaff.Normalized().left, l.rcClef.Normalized().left);
        if (p.y() >= notes.top && p.y() <= notes.bottom && p.x() >= left && p.x() < notes.left) {
            p.setX(notes.left);
            return true;
        }
    }
    return false;
}

bool CChantEditor::SelectBetween(int fromX, int toX)
{
    ClearSelection();
    const CNotation& n = m_pDoc->m_notation;
    const int lo = std::min(fromX, toX), hi = std::max(fromX, toX);
    for (int i = 0; i < n.m_nCount; ++i)
        if (n.m_notes[i].rect.left >= lo && n.m_notes[i].rect.left < hi)
            m_lstSelection.append(n.m_notes[i]);
    if (m_lstSelection.isEmpty() || m_page.m_nLines == 0)
        return false;
    // The band from the first note's line to the last one's, as a drag over them would leave it.
    const tagLineDef& first = m_page.m_lines[LineStartingAt(m_page, lo)];
    const tagLineDef& last = m_page.m_lines[LineEndingAt(m_page, hi)];
    m_rcSelection = tagRect{first.rcNotes.left + lo - first.nStripStart, first.rcNotes.top,
        last.rcNotes.left + hi - last.nStripStart, last.rcNotes.bottom};
    if (m_rcSelection.right < m_rcSelection.left)
        std::swap(m_rcSelection.left, m_rcSelection.right);
    m_bSelection = 1;
    m_nSelectAnchor = fromX;
    return true;
}

void CChantEditor::ExtendSelection(Extend how)
{
    const CNotation& n = m_pDoc->m_notation;
    const bool leftward = how == Extend::Left || how == Extend::LineStart;
    int anchor = m_nInsertPos, end = m_nInsertPos;
    if (m_bSelection && !m_lstSelection.isEmpty()) {
        if (m_nSelectAnchor >= 0) {
            anchor = m_nSelectAnchor;
        } else {
            const int first = m_lstSelection.first().rect.left;
            const int last = n.NextNoteStop(m_lstSelection.last().rect.left);
            anchor = leftward ? last : first;
            end = leftward ? first : last;
        }
    }
    switch (how) {
    case Extend::Left: end = n.SnapToNoteStart(end - 1); break;
    case Extend::Right: end = n.NextNoteStop(end); break;
    case Extend::LineStart: end = RecordLeft(n, m_page.m_lines[LineStartingAt(m_page, end)].nFirstNote); break;
    case Extend::LineEnd: end = RecordLeft(n, m_page.m_lines[LineStartingAt(m_page, end)].nEndNote); break;
    }
    SetInsertionPoint(end);
    // Back where it began, the selection is gone.
    SelectBetween(anchor, m_nInsertPos);
}

bool CChantEditor::SelectAll()
{
    const int end = m_pDoc->m_notation.GetEndX();
    SetInsertionPoint(end);
    return SelectBetween(0, m_nInsertPos);
}
