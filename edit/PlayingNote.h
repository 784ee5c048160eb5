#pragma once
// Where on the page a record is drawn, for marking the note that sounds during playback.
#include "Rect.h"

class CChantPage;

namespace neumora {

// The record's box in page layout units (y up) on the staff line the break rule puts it on; false
// when the record is on no laid-out line (past the last line, or out of range).
bool RecordPageBox(const CChantPage& page, int record, tagRect& box);

} // namespace neumora
