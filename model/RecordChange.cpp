/*
 * Narrows two record arrays to the stretch that differs by trimming equal records from both ends,
 * then slides a pure insertion or removal back towards the edit's place.
 */
#include "RecordChange.h"

#include <algorithm>

namespace neumora {

bool SameRecordContent(const tagNoteDef& a, const tagNoteDef& b)
{
    return a.glyph == b.glyph && (a.flags & ~NF_LAYOUT_MASK) == (b.flags & ~NF_LAYOUT_MASK)
        && a.complexPart == b.complexPart && a.step == b.step;
}

tagRecordChange DiffRecords(std::span<const tagNoteDef> was, std::span<const tagNoteDef> now, int editRecord)
{
    const int a = int(was.size()), b = int(now.size());
    int prefix = 0;
    while (prefix < a && prefix < b && SameRecordContent(was[prefix], now[prefix]))
        ++prefix;
    int suffix = 0;
    // Records already counted in the prefix are off limits: AA to AAA gives prefix 2 and suffix 0,
    // so one record added at 2.
    while (suffix < a - prefix && suffix < b - prefix && SameRecordContent(was[a - 1 - suffix], now[b - 1 - suffix]))
        ++suffix;
    tagRecordChange c{prefix, a - prefix - suffix, b - prefix - suffix};
    if (c.Any() && (c.removed == 0 || c.added == 0)) {
        const std::span<const tagNoteDef> in = c.added ? now : was;
        const int span = c.added + c.removed;
        // Sliding back by one is valid when the record entering the span equals the one leaving
        // it. With AA to AAA and editRecord 0, first goes from 2 to 0.
        while (c.first > std::max(editRecord, 0)
            && SameRecordContent(in[size_t(c.first - 1)], in[size_t(c.first + span - 1)]))
            --c.first;
    }
    return c;
}

} // namespace neumora
