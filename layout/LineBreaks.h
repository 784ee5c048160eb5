#pragma once
// The break rule: how the notation strip is cut into the staff lines of a page. One function of the
// records and the lines' capacities, so that drawing, hit testing and the caret agree on it without
// a paint having happened.
#include "LayoutTypes.h"

class CNotation;

namespace neumora {

// Records are taken in strip order; one whose right edge passes the current line's end (its strip
// start plus its capacity) begins the next line, which starts at that record's left edge. A record
// that does not fit a new line either stays on it (one break per record). When no line is left, the
// records from there on are on no line. Writes nStripStart, nStripEnd, nFirstNote and nEndNote of
// the first nLines lines; lines after the last one used start and end at 0 and hold no records.
void BreakLines(const CNotation& notation, tagLineDef* lines, int nLines);

// The custos code at the end of a line that closes before record k (1 - its top / 10).
int CustosCode(const CNotation& notation, int k);

} // namespace neumora
