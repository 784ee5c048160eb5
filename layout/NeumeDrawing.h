#pragma once
// How a complex neume is drawn as the books print it, from its records' boxes: where each head
// stands (a pes is one column centred on its two boxes), which heads an oblique stands for, and the
// strokes, stems and obliques that the characters do not draw. The boxes themselves never move, so
// layout, hit testing and files know nothing of this.
#include "DcTypes.h"
#include "NeumeShape.h"
#include "NeumeStrokes.h"

#include <span>
#include <vector>

// The ink of a head around its box, in layout units, as the chant font draws it.
inline constexpr double kHeadInkLeft = -0.25;
inline constexpr double kHeadInkRight = 10.25;
inline constexpr double kHeadInkHalfHeight = 6.4; // above and below the head's middle
inline constexpr double kNeumeStem = 1.3;         // a stem: the leading stem, a virga's
inline constexpr double kNeumeThin = 1.0;         // the thin stroke that joins two heads

struct tagNeumeDrawing {
    NeumeShape shape = NeumeShape::Single;
    std::vector<int> left;          // per note: the x its character and its marks are drawn at
    std::vector<bool> head;         // per note: false where an oblique stands for the head
    std::vector<char> glyph;        // per note: the character drawn for its head
    std::vector<tagNeumeStroke> joins; // thin strokes at the edge two neighbouring heads share
    std::vector<CDcPolygon> ink;     // obliques, stems and the strokes of a column
};

namespace neumora {

// The drawing of one neume's records (in order, in the coordinates they are drawn in). A single
// record, or a neume whose pitches leave the staff, is drawn at its boxes with the joins alone.
tagNeumeDrawing DrawingOfNeume(std::span<const tagNoteDef> notes);

// How far right of its box the head of record `index` of the store is drawn (a pes's lower head
// stands half a box right of its own): the neume it belongs to is drawn whole, as on one line.
int DrawnHeadOffset(const tagNoteDef* notes, int count, int index);

// Whether the shape has a leading stem, the stem down on the left of its first head that the books
// give a clivis or a porrectus; the long front episema of any other neume's first note is not drawn.
bool HasLeadingStem(NeumeShape shape);

} // namespace neumora
