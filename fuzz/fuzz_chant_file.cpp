// Opens arbitrary bytes as a chant file: a compound file when they carry its signature,
// otherwise a bare stream.
#include "FuzzCheck.h"

#include <glib.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The container library reports damage it meets on stderr; the result is what counts here.
    g_log_set_default_handler([](const gchar*, GLogLevelFlags, const gchar*, gpointer) {}, nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    CNMADoc doc;
    CheckReadDocument(neumora::ReadChantFileData(bytes, doc), doc);
    return 0;
}
