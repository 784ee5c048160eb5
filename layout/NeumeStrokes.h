#pragma once
// How the notes of a complex neume are drawn together, as the books join them, which mark stands
// for a long front episema, and which note a custos points at. The notes pass asks record by record and draws the answer; the
// records keep their boxes, so layout, hit testing and files know nothing of this.
#include "NoteDef.h"

#include <optional>

// A vertical stroke in the coordinates of the records it joins.
struct tagNeumeStroke {
    int x;
    int yFrom;
    int yTo;
    bool operator==(const tagNeumeStroke&) const = default;
};

namespace neumora {

// The stroke from the note before to this one when both belong to one complex neume, both are
// heads that the books join (not a rhombus or an ancus, a stropha, an accidental, a clef, a pausa, a
// spacer or a range marker) and their pitches differ: at their shared edge, from one head's middle to the other's.
// Heads at the same pitch touch without it. Both records must stand on the same staff line.
std::optional<tagNeumeStroke> NeumeJoin(const tagNoteDef& before, const tagNoteDef& note);

} // namespace neumora

// A mark's character and its offset from the record's (left, bottom).
struct tagMarkGlyph {
    char ch;
    int dy;
};

namespace neumora {

// The long front episema: the neume's leading stem (the front stem drawn 6 lower) on the first
// note of a neume that falls from it, such as a clivis or a climacus; a small mark of its own on
// any other note, so a pes or a torculus gets no clivis's stem. next is the record after the note,
// or none.
tagMarkGlyph LongFrontEpisema(const tagNoteDef& note, const tagNoteDef* next);

// The record whose pitch the custos at a line break shows, from the first record of the next line
// on: the first note, passing over pausas, spacers, accidentals and clef changes, which the books
// never point at (the notes after a clef change stand where the staff shows them). None when nothing
// but those follows.
const tagNoteDef* CustosNote(const tagNoteDef* from, const tagNoteDef* end);

} // namespace neumora
