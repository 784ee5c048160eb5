#pragma once
// The font file a PDF embeds for a face: only the glyphs drawn and those they are built of, each at
// its own glyph id (the PDF names glyphs by id), the glyphs in between left empty and those after the
// last dropped. It keeps the tables a reader needs to draw: the outlines, their metrics and hinting.
#include "SfntFont.h"

#include <QList>
#include <QPair>

#include <vector>

// The glyphs, with .notdef and every component of a composite glyph among them; sorted, each once.
// Glyph ids the face does not have are left out.
std::vector<quint32> GlyphClosure(const neumora::sfnt::CSfntFont& face, const std::vector<quint32>& glyphs);

// The subset file of the face holding the closure of those glyphs.
QByteArray SubsetTrueType(const neumora::sfnt::CSfntFont& face, const std::vector<quint32>& glyphs);

// A font file of the tables given (tag, bytes), as a back end that hands out tables one by one has
// them: for reading such a face as a file.
QByteArray AssembleSfnt(QList<QPair<quint32, QByteArray>> tables);

constexpr quint32 SfntTag(const char (&t)[5])
{
    return quint32(quint8(t[0])) << 24 | quint32(quint8(t[1])) << 16 | quint32(quint8(t[2])) << 8 | quint8(t[3]);
}
