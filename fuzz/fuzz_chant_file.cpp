// Opens arbitrary bytes as a chant file: a compound file when they carry its signature,
// otherwise a bare stream.
#include "FuzzCheck.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    CNMADoc doc;
    fuzz::CheckReadDocument(neumora::ReadChantFileData(bytes, doc), doc);
    return 0;
}
