/*
 * Finds the staff line whose half-open record range holds the note, then moves the note's box from
 * strip coordinates to that line's place on the page.
 */
#include "PlayingNote.h"

#include "ChantPage.h"
#include "NMADoc.h"

namespace neumora {

bool RecordPageBox(const CChantPage& page, int record, tagRect& box)
{
    const CNotation& notation = page.GetDocument()->m_notation;
    if (record < 0 || record >= notation.m_nCount)
        return false;
    const tagNoteDef& n = notation.m_notes[record];
    for (int i = 0; i < page.m_nLines; ++i) {
        const tagLineDef& l = page.m_lines[i];
        if (record >= l.nFirstNote && record < l.nEndNote) {
            // With nStripStart 500, rcNotes.left 40 and n.rect.left 530, x is 70.
            const int x = l.rcNotes.left + n.rect.left - l.nStripStart;
            box = tagRect{x, l.rcNotes.top + n.rect.top, x + n.rect.right - n.rect.left, l.rcNotes.top + n.rect.bottom};
            return true;
        }
    }
    return false;
}

} // namespace neumora
