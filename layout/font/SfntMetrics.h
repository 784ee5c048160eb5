#pragma once
// A face's numbers at a pixel size, worked out step for step as the Qt font back end works them out
// (its font engine's fixed-point scaling, its rounding), so that text laid out with either back end
// lands on the same pixels: vertical metrics from the font's tables, advances unhinted in 64ths of a
// pixel, ink bounds from the unhinted outline as a path of cubic curves.
#include "SfntFont.h"

#include <QRectF>

namespace neumora::sfnt {

// Ascent and descent in pixels, in 64ths of a pixel.
double ScaledVertical(int units, int unitsPerEm, double pixels);
double ScaledAdvance(int units, int unitsPerEm, double pixels);
// The tight bounds of the outline drawn at that size; y down, relative to the glyph's origin.
QRectF OutlineBounds(const Outline& outline, int unitsPerEm, double pixels);

} // namespace neumora::sfnt
