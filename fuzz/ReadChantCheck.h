#pragma once
// What every reader of a chant format must keep true on any input: a refusal says why and reads
// nothing; what is read fits the store, its syllables stand on its records, and written out again
// it reads back to the same records, so the writer says everything the reader can make.
#include "Gabc.h"
#include "Notation.h"

#include <cstdlib>
#include <cstring>
#include <memory>

namespace fuzz {

template <typename Read, typename Write>
void CheckReadChant(QByteArrayView bytes, Read read, Write write)
{
    using namespace neumora;
    const GabcReadResult first = read(bytes);
    if (!first.ok) {
        if (first.message.isEmpty() || !first.chant.records.empty())
            std::abort();
        return;
    }
    if (first.chant.records.size() > size_t(MAX_NOTES))
        std::abort();
    for (const GabcSyllable& s : first.chant.syllables)
        if (s.record < 0 || s.record > int(first.chant.records.size()))
            std::abort();
    auto store = std::make_unique<CNotation>();
    store->SetDefaults();
    ApplyGabc(first.chant, *store);
    const GabcReadResult second = read(write(*store, first.chant.syllables).text);
    if (!second.ok || second.chant.records.size() != first.chant.records.size())
        std::abort();
    for (size_t i = 0; i < first.chant.records.size(); ++i)
        if (std::memcmp(&second.chant.records[i], &first.chant.records[i], sizeof(tagNoteDef)) != 0)
            std::abort();
}

} // namespace fuzz
