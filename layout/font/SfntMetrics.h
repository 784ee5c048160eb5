#pragma once
// A face's numbers at a pixel size, worked out step for step as the Qt font back end works them out
// (its font engine's fixed-point scaling, its rounding), so that text laid out with either back end
// lands on the same pixels. What it does, found by measuring it:
// - ascent and descent: the design value × pixels ÷ units per em, rounded to a 64th of a pixel, not
//   to whole pixels; no hinting.
// - advances: never hinted (the system asks for slight hinting, which leaves widths alone), the
//   linear advance in 16.16 pixels (scale = pixels in 64ths ÷ em, both rounded) cut, not rounded,
//   to a 64th.
// - ink bounds: the outline in font units scaled point by point to 64ths of a pixel, quadratic
//   curves raised to cubic ones, and their extremes found as the painter's path finds them. Qt reads
//   the outline hinted at the em size: where a face's hinting programs move a point even there (a
//   few glyphs of a face: a ligature's foot snapped to the baseline), its bounds differ by that.
#include "SfntFont.h"

#include <QRectF>

namespace neumora::sfnt {

// Ascent and descent in pixels, in 64ths of a pixel.
double ScaledVertical(int units, int unitsPerEm, double pixels);
double ScaledAdvance(int units, int unitsPerEm, double pixels);
// The tight bounds of the outline drawn at that size; y down, relative to the glyph's origin.
QRectF OutlineBounds(const Outline& outline, int unitsPerEm, double pixels);

} // namespace neumora::sfnt
