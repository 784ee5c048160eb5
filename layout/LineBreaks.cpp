/*
 * Cuts the note strip into staff lines in one greedy pass over the record boxes, and derives a
 * custos code from a record's top.
 */
#include "LineBreaks.h"

#include "Notation.h"

#include <algorithm>
#include <cstdint>

namespace neumora {

void BreakLines(const CNotation& notation, tagLineDef* lines, int nLines)
{
    for (int i = 0; i < nLines; ++i) {
        lines[i].nStripStart = lines[i].nStripEnd = 0;
        lines[i].nFirstNote = lines[i].nEndNote = 0;
    }
    if (nLines < 1)
        return;
    const int count = std::clamp(notation.m_nCount, 0, MAX_NOTES);
    int i = 0;
    std::int64_t lineEnd = lines[0].nCapacity;
    for (int k = 0; k < count; ++k) {
        const tagRect& r = notation.m_notes[k].rect;
        // With capacity 100 on the first line, a record spanning 90 to 110 closes it at 90 and
        // opens the next there.
        if (r.right > lineEnd) {
            lines[i].nStripEnd = r.left;
            lines[i].nEndNote = k;
            if (++i >= nLines)
                return;
            lines[i].nStripStart = r.left;
            lines[i].nFirstNote = k;
            // Widened before adding, so the sum cannot overflow int.
            lineEnd = std::int64_t(r.left) + lines[i].nCapacity;
        }
        lines[i].nStripEnd = r.left;
        lines[i].nEndNote = k + 1;
    }
    // Lines after the last one used start where the strip ends, holding nothing.
    for (int j = i + 1; j < nLines; ++j)
        lines[j].nFirstNote = lines[j].nEndNote = count;
}

int CustosCode(const CNotation& notation, int k)
{
    // The division truncates toward zero: top -25 gives 3, top 25 gives -1.
    return 1 - notation.m_notes[k].rect.top / 10;
}

} // namespace neumora
