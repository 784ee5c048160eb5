// Reads arbitrary bytes as GABC, and what it read written as GABC again.
#include "Gabc.h"
#include "ReadChantCheck.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::CheckReadChant(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)), neumora::ReadGabc,
        [](const CNotation& n, const std::vector<neumora::GabcSyllable>& s) { return neumora::WriteGabc(n, s); });
    return 0;
}
