// Reads arbitrary bytes as a chant stream.
#include "FuzzCheck.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    CNMADoc doc;
    fuzz::CheckReadDocument(neumora::ReadChantStream(bytes, doc), doc);
    return 0;
}
