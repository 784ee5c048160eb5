#pragma once
// A small chant with notes on every staff line, pausas and lyrics, for the printing and export tests.
#include "NMADoc.h"

namespace neumora::test {

inline void FillSampleChant(CNMADoc& doc)
{
    CNotation& n = doc.m_notation;
    n.SetTexts(QStringLiteral("Sample"), QStringLiteral("Mode"), QStringLiteral("V"));
    n.m_strInitial = QStringLiteral("S");
    n.m_strLyrics = QStringLiteral("al ve Re gi na\n");
    const int steps[] = {-4, -2, 0, 1, 0, -2, -3, -4};
    for (int step : steps)
        n.AddNote(n.m_nCount, GLYPH_PUNCTUM, 0, step);
    n.AddNote(n.m_nCount, GLYPH_PAUSA_MAJOR, 0, 0);
    n.AddNote(n.m_nCount, GLYPH_PUNCTUM, NF_DOT, -4);
}

} // namespace neumora::test
