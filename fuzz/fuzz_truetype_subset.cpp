// Any bytes as a font a PDF embeds: opened as each of its first faces, and where accepted, the
// subset of glyphs spread over it made and opened again, which must succeed.
#include "TrueTypeSubset.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    for (int index = 0; index < 2; ++index) {
        QString error;
        const auto face = CSfntFile::Open(bytes, index, &error);
        if (!face) {
            if (error.isEmpty())
                std::abort();
            continue;
        }
        face->PostScriptName();
        const quint32 n = quint32(face->GlyphCount());
        const QByteArray subset = SubsetTrueType(*face, {1, n / 2, n - 1, n + 5});
        if (!CSfntFile::Open(subset, 0, &error))
            std::abort();
    }
    return 0;
}
