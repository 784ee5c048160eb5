#pragma once
// The font file a PDF embeds for a face: only the glyphs drawn and those they are built of, each at
// its own glyph id (the PDF names glyphs by id), the glyphs in between left empty and those after the
// last dropped. It keeps the tables a reader needs to draw: the outlines, their metrics and hinting.
#include "SfntFile.h"

#include <vector>

// The glyphs, with .notdef and every component of a composite glyph among them; sorted, each once.
// Glyph ids the face does not have are left out.
std::vector<quint32> GlyphClosure(const CSfntFile& face, const std::vector<quint32>& glyphs);

// The subset file of the face holding the closure of those glyphs.
QByteArray SubsetTrueType(const CSfntFile& face, const std::vector<quint32>& glyphs);
