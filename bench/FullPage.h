#pragma once
// A chant that fills every staff line the page holds, each note with marks, and lyrics under every
// line: the heaviest page there is to draw.
#include "ChantPage.h"
#include "NMADoc.h"

namespace bench {

inline void FillPage(CNMADoc& doc)
{
    CNotation& n = doc.m_notation;
    for (int i = 0; n.m_nCount < MAX_NOTES; ++i)
        n.AddNote(n.m_nCount, i % 7 == 6 ? GLYPH_PAUSA_MINOR : GLYPH_PUNCTUM, NF_DOT | NF_EPISEMA_UPPER | NF_ICTUS,
                  (i * 3) % 11 - 6);
    // Keep what the page can show: the lines it holds when the strip overflows it.
    CChantPage probe(&doc);
    probe.LayoutPage();
    while (n.m_nCount > 0 && n.GetEndX() > probe.GetLaidOutLength())
        n.DeleteNote(n.m_nCount - 1);
    n.m_strLyrics = QString(QStringLiteral("Lo-rem ip-sum do-lor sit a-met\n")).repeated(30);
}

} // namespace bench
