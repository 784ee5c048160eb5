/*
 * Scales integers by working on unsigned magnitudes and putting the sign back last, so halves
 * round away from zero on either side.
 */
#include "MulDiv.h"

#include <limits>

namespace neumora {

std::int64_t MulDiv64(std::int64_t a, std::int64_t b, std::int64_t c)
{
    // Both factors stay within 32 bits in every caller, so the product fits in 64 bits.
    const std::int64_t p = a * b;
    const bool negative = (p < 0) != (c < 0);
    const std::uint64_t ap = p < 0 ? 0 - static_cast<std::uint64_t>(p) : static_cast<std::uint64_t>(p);
    const std::uint64_t ac = c < 0 ? 0 - static_cast<std::uint64_t>(c) : static_cast<std::uint64_t>(c);
    // Adding half the divisor turns truncation into rounding: -5 × 1 / 2 becomes (5 + 1) / 2 = 3,
    // then -3.
    const std::uint64_t q = (ap + ac / 2) / ac;
    return negative ? -static_cast<std::int64_t>(q) : static_cast<std::int64_t>(q);
}

int MulDiv(int a, int b, int c)
{
    // A true result of -1 looks the same as this failure value, so callers cannot tell them apart.
    if (c == 0)
        return -1;
    const std::int64_t r = MulDiv64(a, b, c);
    if (r > std::numeric_limits<int>::max() || r < std::numeric_limits<int>::min())
        return -1;
    return static_cast<int>(r);
}

int SaturateToInt(std::int64_t v)
{
    if (v > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

} // namespace neumora
