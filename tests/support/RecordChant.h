#pragma once
// A chant made of a few records, for tests that write or play it: each record a glyph, a step, flags
// and its place in a neume, laid out after the given opening clef.
#include "Notation.h"

#include <memory>
#include <vector>

namespace neumora::test {

struct R
{
    char glyph;
    int step = 0;
    int flags = 0;
    int complexPart = CP_SINGLE;
};

inline std::unique_ptr<CNotation> RecordChant(const std::vector<R>& records, int isDo = 1, int flat = 0, int line = 3)
{
    auto n = std::make_unique<CNotation>();
    n->SetDefaults();
    n->SetClef(isDo, flat, line);
    for (const R& r : records) {
        tagNoteDef d{};
        d.glyph = r.glyph;
        d.step = r.step;
        d.flags = r.flags;
        d.complexPart = r.complexPart;
        n->InsertNote(n->m_nCount, d);
    }
    return n;
}

// The same without the default mode marking and initial, for tests of what a writer makes of texts.
inline std::unique_ptr<CNotation> BareRecordChant(const std::vector<R>& records, int isDo = 1, int flat = 0, int line = 3)
{
    auto n = RecordChant(records, isDo, flat, line);
    n->m_strInitial.clear();
    n->m_strMode.clear();
    return n;
}

} // namespace neumora::test
