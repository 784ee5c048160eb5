#pragma once
// Which records an edit replaced: the difference of a store before and after, over the records'
// content alone (what the layout recomputes does not count). A pure function over two record arrays.
#include "NoteDef.h"

#include <span>

// [first, first + removed) of the old records became [first, first + added) of the new ones.
struct tagRecordChange {
    int first = 0, removed = 0, added = 0;
    bool Any() const { return removed || added; }
    friend bool operator==(const tagRecordChange&, const tagRecordChange&) = default;
};

namespace neumora {

// What a record is, without the layout results (its box, its gap, the layout's flag bits).
bool SameRecordContent(const tagNoteDef& a, const tagNoteDef& b);

// The records between the common beginning and the common end. A record that went in or out among
// equal neighbours could have been any of them: editRecord, the edit's own place, says which (the
// change starts there or at the first equal neighbour after it), so that what follows the records,
// the lyric anchors, moves with the ones the user meant. A negative editRecord (a Backspace at the
// start) counts as 0.
tagRecordChange DiffRecords(std::span<const tagNoteDef> was, std::span<const tagNoteDef> now, int editRecord);

} // namespace neumora
