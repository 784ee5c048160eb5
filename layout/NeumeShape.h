#pragma once
// The shape of a complex neume, named from its notes as a chant book would name it: the pitches
// rising and falling, and the signs that change a shape (a quilisma, an oriscus, a liquescent last
// note, the lower note of a pes quadratum). The notes pass draws each shape as the books do; an
// export names it. Only the records' glyphs, steps and place in the neume are read.
#include "NoteDef.h"

#include <span>

enum class NeumeShape {
    Single,            // one note, or no note
    Pes,               // two rising: one column, the thin stroke on the right
    PesQuadratum,      // two rising, drawn as two squares side by side
    QuilismaPes,       // a quilisma and the note above it
    Epiphonus,         // a pes whose upper note is liquescent
    Clivis,            // two falling
    Cephalicus,        // a clivis whose lower note is liquescent
    Torculus,          // low, high, low
    Porrectus,         // high, low, high: an oblique and a head on its end
    Climacus,          // three or more falling: a virga and its descending notes
    Ancus,             // a climacus whose last note is liquescent
    Scandicus,         // three or more rising: the last two a pes
    Salicus,           // a scandicus whose middle note is an oriscus
    TorculusResupinus, // low, high, low, high: a torculus ending in a pes
    PorrectusFlexus,   // high, low, high, low
    PesSubpunctis,     // a pes and two or more falling notes after it
    ScandicusFlexus,   // rising twice, then falling
    ClimacusResupinus, // falling twice or more, then rising
    Puncta,            // anything else: notes at one pitch, accidentals or the font's porrectus inside
};

namespace neumora {

// The shape of the neume made of these records, in order (the records of one complex neume, from
// its first to its last).
NeumeShape ShapeOfNeume(std::span<const tagNoteDef> notes);

// The books' name of a shape, lower case ("pes", "torculus resupinus", "puncta").
const char* NeumeShapeName(NeumeShape shape);

// How many records from `from` (not past `end`) belong to the neume that starts there: through the
// next CP_LAST when `from` opens a complex neume, else 1. A neume left open runs to the record
// before the next one that does not continue it.
int NeumeLength(const tagNoteDef* from, const tagNoteDef* end);

} // namespace neumora
