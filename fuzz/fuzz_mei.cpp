// Reads arbitrary bytes as MEI, and what it read written as MEI again.
#include "Mei.h"
#include "MeiWriter.h"
#include "ReadChantCheck.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::CheckReadChant(
        QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)), neumora::ReadMei, neumora::WriteMei);
    return 0;
}
