#include "NeumeStrokes.h"

#include "ChantGlyphs.h"

namespace {

bool JoinsOthers(const tagNoteDef& n)
{
    if (n.flags & (NF_ABOVE | NF_BELOW))
        return false;
    const tagNoteCharacter* c = neumora::NoteCharacterOf(n.glyph);
    return c && (c->flags & NC_JOINS);
}

bool OpensOrContinues(int part) { return part == CP_FIRST || part == CP_INNER; }
bool ContinuesOrCloses(int part) { return part == CP_INNER || part == CP_LAST; }

} // namespace

namespace neumora {

std::optional<tagNeumeStroke> NeumeJoin(const tagNoteDef& before, const tagNoteDef& note)
{
    // First to last joins, but the last note of one neume and the first of the next do not.
    if (!OpensOrContinues(before.complexPart) || !ContinuesOrCloses(note.complexPart))
        return std::nullopt;
    // Heads at the same height need no stroke. Bottoms of 20 and 30 give one from 25 to 35 at the
    // later note's left edge.
    if (!JoinsOthers(before) || !JoinsOthers(note) || before.rect.bottom == note.rect.bottom)
        return std::nullopt;
    // A head's middle is its pitch, half a box above its bottom.
    return tagNeumeStroke{note.rect.left, before.rect.bottom + 5, note.rect.bottom + 5};
}

tagMarkGlyph LongFrontEpisema(const tagNoteDef& note, const tagNoteDef* next)
{
    // Without a next note, or with one at the same height or higher, the plain mark is used.
    const bool falls = note.complexPart == CP_FIRST && next && ContinuesOrCloses(next->complexPart) &&
                       next->rect.bottom < note.rect.bottom;
    return falls ? tagMarkGlyph{CH_VEPISEMA_FRONT, -6} : tagMarkGlyph{CH_VEPISEMA_MARK, 0};
}

const tagNoteDef* CustosNote(const tagNoteDef* from, const tagNoteDef* end)
{
    for (const tagNoteDef* r = from; r < end; ++r) {
        // Past bars, spacers, accidentals and clefs: after a clef change the note is drawn where
        // the custos shows it.
        const tagNoteCharacter* c = neumora::NoteCharacterOf(r->glyph);
        if (!c || c->kind == NC_NOTE)
            return r;
    }
    return nullptr;
}

} // namespace neumora
