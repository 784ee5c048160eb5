#pragma once
// Integer scaling as the drawing arithmetic needs it: a × b ÷ c with a 64-bit product,
// rounded to the nearest integer, halves away from zero.
#include <cstdint>

namespace neumora {

// Returns −1 when c is 0 or the result does not fit in 32 bits, as the platform function does.
int MulDiv(int a, int b, int c);

// The same rounding without the 32-bit limit on the result; c must not be 0.
std::int64_t MulDiv64(std::int64_t a, std::int64_t b, std::int64_t c);

// Narrows a 64-bit intermediate to 32 bits, saturating instead of wrapping.
int SaturateToInt(std::int64_t v);

} // namespace neumora
