// Reads arbitrary bytes as MEI. What is read goes into a store, out as MEI and in again with the
// same records: the writer says everything the reader can make.
#include "Mei.h"
#include "MeiWriter.h"
#include "Notation.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace neumora;
    const GabcReadResult first = ReadMei(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!first.ok) {
        if (first.message.isEmpty())
            std::abort();
        return 0;
    }
    if (first.chant.records.size() > size_t(MAX_NOTES))
        std::abort();
    for (const GabcSyllable& s : first.chant.syllables)
        if (s.record < 0 || s.record > int(first.chant.records.size()))
            std::abort();
    auto store = std::make_unique<CNotation>();
    store->SetDefaults();
    ApplyGabc(first.chant, *store);
    const GabcReadResult second = ReadMei(WriteMei(*store, first.chant.syllables).text);
    if (!second.ok || second.chant.records.size() != first.chant.records.size())
        std::abort();
    for (size_t i = 0; i < first.chant.records.size(); ++i)
        if (std::memcmp(&second.chant.records[i], &first.chant.records[i], sizeof(tagNoteDef)) != 0)
            std::abort();
    return 0;
}
