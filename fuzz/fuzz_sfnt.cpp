// Reads arbitrary bytes as a TrueType font file (the first byte picks the face of a collection), and
// asks what laying out and embedding text asks of a face: characters' glyphs, advances, outlines and
// their bounds, tables and names; and the subset a PDF embeds of glyphs spread over it, which must
// read back.
#include "SfntFont.h"
#include "SfntMetrics.h"
#include "TrueTypeSubset.h"

#include <cstdlib>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    QString error;
    const auto font = neumora::sfnt::CSfntFont::Read(bytes, data[0] % 4, &error);
    if (!font)
        return 0;
    for (const char32_t ch : {0x00u, 0x20u, 0x41u, 0xA0u, 0xC1u, 0xFFFFu, 0x1F600u, 0x10FFFFu})
        (void)font->GlyphForChar(ch);
    const quint32 glyphs = quint32(qMin(font->GlyphCount(), 256));
    for (quint32 g = 0; g <= glyphs; ++g) {
        (void)font->AdvanceUnits(g);
        neumora::sfnt::Outline outline;
        if (font->GlyphOutline(g, outline))
            (void)neumora::sfnt::OutlineBounds(outline, font->UnitsPerEm(), 16.0);
    }
    (void)font->TableData("glyf");
    (void)font->PostScriptName();
    const quint32 n = quint32(font->GlyphCount());
    const QByteArray subset = SubsetTrueType(*font, {1, n / 2, n - 1, n + 5});
    if (!neumora::sfnt::CSfntFont::ReadOutlines(subset, 0, &error))
        std::abort();
    return 0;
}
