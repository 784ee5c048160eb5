#pragma once
// The fixed-point arithmetic the Qt font back end scales outlines and metrics with, so that our own
// numbers come out bit for bit as its: 16.16 factors, 26.6 pixel coordinates, halves rounded away
// from zero.
#include <cstdint>
#include <cstdlib>

namespace neumora::sfnt {

inline int64_t MulFix(int64_t a, int64_t b)
{
    const bool negative = (a < 0) != (b < 0);
    const int64_t c = (std::llabs(a) * std::llabs(b) + 0x8000) >> 16;
    return negative ? -c : c;
}

inline int64_t MulDiv(int64_t a, int64_t b, int64_t c)
{
    const bool negative = ((a < 0) != (b < 0)) != (c < 0);
    a = std::llabs(a);
    b = std::llabs(b);
    c = std::llabs(c);
    const int64_t d = c > 0 ? (a * b + (c >> 1)) / c : 0x7FFFFFFF;
    return negative ? -d : d;
}

inline int64_t DivFix(int64_t a, int64_t b)
{
    const bool negative = (a < 0) != (b < 0);
    a = std::llabs(a);
    b = std::llabs(b);
    const int64_t q = b > 0 ? ((a << 16) + (b >> 1)) / b : 0x7FFFFFFF;
    return negative ? -q : q;
}

// Qt's rounding of a real number to an integer.
inline int64_t QtRound(double d)
{
    return d >= 0.0 ? int64_t(d + 0.5) : int64_t(d - 0.5);
}

// A pixel size as the font engine sets it: whole 64ths of a pixel.
inline int64_t PixelSize26(double pixels)
{
    return QtRound(pixels * 64);
}

} // namespace neumora::sfnt
