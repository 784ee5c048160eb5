#include "NeumeStrokes.h"

#include "ChantGlyphs.h"

namespace {

bool JoinsOthers(const tagNoteDef& n)
{
    if (n.flags & (NF_ABOVE | NF_BELOW))
        return false;
    switch (n.glyph) {
    case GLYPH_PUNCTUM:
    case GLYPH_HOLLOW_PUNCTUM:
    case GLYPH_RECITATION:
    case GLYPH_QUILISMA:
    case GLYPH_LIQUESCENT:
    case GLYPH_PORRECTUS:
    case GLYPH_ORISCUS:
    case GLYPH_ORISCUS_SCAPUS:
    case GLYPH_VIRGA_REVERSA:
    case GLYPH_QUILISMA_QUADRATUM:
    case GLYPH_PES_QUADRATUM:
    case GLYPH_EPIPHONUS:
    case GLYPH_CEPHALICUS:
    case GLYPH_INITIO_DEBILIS:
    case GLYPH_CAVUM:
        return true;
    default:
        return false;
    }
}

bool OpensOrContinues(int part) { return part == CP_FIRST || part == CP_INNER; }
bool ContinuesOrCloses(int part) { return part == CP_INNER || part == CP_LAST; }

} // namespace

std::optional<tagNeumeStroke> NeumeJoin(const tagNoteDef& before, const tagNoteDef& note)
{
    if (!OpensOrContinues(before.complexPart) || !ContinuesOrCloses(note.complexPart))
        return std::nullopt;
    if (!JoinsOthers(before) || !JoinsOthers(note) || before.rect.bottom == note.rect.bottom)
        return std::nullopt;
    // A head's middle is its pitch, half a box above its bottom.
    return tagNeumeStroke{note.rect.left, before.rect.bottom + 5, note.rect.bottom + 5};
}

tagMarkGlyph LongFrontEpisema(const tagNoteDef& note, const tagNoteDef* next)
{
    const bool falls = note.complexPart == CP_FIRST && next && ContinuesOrCloses(next->complexPart) &&
                       next->rect.bottom < note.rect.bottom;
    return falls ? tagMarkGlyph{CH_VEPISEMA_FRONT, -6} : tagMarkGlyph{CH_VEPISEMA_MARK, 0};
}

const tagNoteDef* CustosNote(const tagNoteDef* from, const tagNoteDef* end)
{
    for (const tagNoteDef* r = from; r < end; ++r) {
        switch (r->glyph) {
        case GLYPH_PAUSA_MINIMA:
        case GLYPH_PAUSA_MINOR:
        case GLYPH_PAUSA_MAJOR:
        case GLYPH_PAUSA_MAXIMA:
        case GLYPH_SPACER:
        case GLYPH_FLAT:
        case GLYPH_NATURAL:
        case GLYPH_CLEF_DO: // a clef change: the note after it is drawn where the custos shows it
        case GLYPH_CLEF_FA:
            continue;
        default:
            return r;
        }
    }
    return nullptr;
}
