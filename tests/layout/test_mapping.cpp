// The integer mapping arithmetic: rounding, the window/viewport conversions and their round trips.
#include "Mapping.h"
#include "MulDiv.h"

#include <gtest/gtest.h>

#include <climits>

using neumora::MulDiv;

// The sign can come from a factor or from the divisor: -3/2 goes to -2 and 2/-3 goes to -1. Adding
// half the divisor and truncating would miss both, giving -1 and 0.
TEST(MulDiv, RoundsHalvesAwayFromZero)
{
    struct Case { int a, b, c, expected; };
    const Case cases[] = {
        {3, 1, 2, 2},   {-3, 1, 2, -2}, {3, -1, 2, -2}, {-3, -1, 2, 2}, // exact halves
        {5, 1, 4, 1},   {7, 1, 4, 2},   {-5, 1, 4, -1}, {-7, 1, 4, -2}, // quarters
        {21590, 96, 2540, 816}, {2540, 96, 2540, 96},               // an inch at 96 dpi
        {96, 850, 816, 100}, {1, 2, -3, -1},
        {INT_MAX, 2, 2, INT_MAX}, {INT_MIN, 1, 1, INT_MIN},          // 64-bit product
    };
    for (const Case& c : cases)
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << "*" << c.b << "/" << c.c;
}

// The error value is also an ordinary result, as 1*2/-3 above shows, so a caller cannot tell
// failure from the number alone. INT_MIN times -1 is one more than INT_MAX, the smallest overflow
// there is.
TEST(MulDiv, ZeroDivisorAndOverflowGiveMinusOne)
{
    EXPECT_EQ(MulDiv(5, 5, 0), -1);
    EXPECT_EQ(MulDiv(INT_MAX, 2, 1), -1);
    EXPECT_EQ(MulDiv(INT_MIN, -1, 1), -1);
}

// The page mapping of a 96-dpi screen: 850 × 1100 hundredths of an inch onto 816 × 1056 pixels.
static CMapping PageMapping(QPoint viewportOrg = {})
{
    CMapping m;
    // The mode has to come first: in the initial text mode both extent setters refuse and return
    // false.
    m.SetMapMode(MM_ANISOTROPIC);
    EXPECT_TRUE(m.SetWindowExt(850, -1100));
    EXPECT_TRUE(m.SetViewportExt(816, 1056));
    m.SetViewportOrg(viewportOrg.x(), viewportOrg.y());
    return m;
}

TEST(Mapping, AnisotropicConversionFlipsYAndRounds)
{
    const CMapping m = PageMapping({-30, -40});
    EXPECT_EQ(m.LPtoDP(QPoint(0, 0)), QPoint(-30, -40));
    EXPECT_EQ(m.LPtoDP(QPoint(850, -1100)), QPoint(786, 1016));
    EXPECT_EQ(m.LPtoDP(QPoint(100, -100)), QPoint(66, 56));
    EXPECT_EQ(m.LPtoDP(QPoint(13, 0)).x(), -30 + 12); // 12.48
    // -12.48 goes to -12, the mirror of the value above; rounding down would give -13 and shift
    // whatever lies left of the origin.
    EXPECT_EQ(m.LPtoDP(QPoint(-13, 0)).x(), -30 - 12);
    EXPECT_EQ(m.DPtoLP(QPoint(-30 + 96, -40 + 96)), QPoint(100, -100));
    // Sizes scale by the absolute extents and ignore the origins.
    EXPECT_EQ(m.LPtoDP(QSize(850, 1100)), QSize(816, 1056));
    // The window's y extent is negative, yet the height stays positive: 96 * 1100 / 1056 = 100.
    EXPECT_EQ(m.DPtoLP(QSize(96, 96)), QSize(100, 100));
}

TEST(Mapping, WindowOriginShiftsLogicalSpace)
{
    CMapping m = PageMapping();
    const QPoint before = m.LPtoDP(QPoint(200, -300));
    EXPECT_EQ(m.SetWindowOrg(-200, 300), QPoint(0, 0));
    // (0 + 200) * 816 / 850 = 192 and (0 - 300) * 1056 / -1100 = 288, the pixel that (200, -300)
    // had before.
    EXPECT_EQ(m.LPtoDP(QPoint(0, 0)), before);
    EXPECT_EQ(m.DPtoLP(before), QPoint(0, 0));
}

TEST(Mapping, RoundTripsAreExactTowardTheFinerSpace)
{
    // Screen: device coarser than logical, so device → logical → device is exact.
    const CMapping screen = PageMapping({-7, -11});
    // Rounding to logical units errs by at most 0.5, which is 0.48 pixel and rounds away again.
    // Pixel 1 lies 8 from the origin: 8.33 becomes 8, then 7.68 becomes 8, and 8 - 7 = 1.
    for (int d = -300; d <= 1100; ++d) {
        const QPoint p(d, -d);
        ASSERT_EQ(screen.LPtoDP(screen.DPtoLP(p)), p) << d;
    }
    // Printer at 600 dpi: device finer, so logical → device → logical is exact.
    CMapping printer;
    printer.SetMapMode(MM_ANISOTROPIC);
    printer.SetWindowExt(850, -1100);
    printer.SetViewportExt(5100, 6600);
    printer.ScaleWindowExt(10, 12, 10, 12);
    // The scaled window is 708 wide, about 7.2 dots to a unit: 1 becomes 7 dots, and 7 * 708 /
    // 5100 = 0.97 comes back as 1.
    for (int l = -1000; l <= 1000; ++l) {
        const QPoint p(l, -l);
        ASSERT_EQ(printer.DPtoLP(printer.LPtoDP(p)), p) << l;
    }
}

TEST(Mapping, ScaleWindowExtTruncatesAndRefusesZero)
{
    CMapping m = PageMapping();
    EXPECT_TRUE(m.ScaleWindowExt(10, 12, 10, 12));
    EXPECT_EQ(m.GetWindowExt(), QSize(708, -916)); // 8500/12 and −11000/12, truncated
    EXPECT_TRUE(m.ScaleWindowExt(12, 10, 12, 10));
    // Truncation loses the remainder, so the inverse scale does not restore 850: 708 * 12 / 10 =
    // 849.6 gives 849.
    EXPECT_EQ(m.GetWindowExt(), QSize(849, -1099));

    const QSize kept = m.GetWindowExt();
    // One bad axis refuses the whole call: y stays as it was though its own ratio is valid.
    EXPECT_FALSE(m.ScaleWindowExt(10, 0, 10, 10));
    EXPECT_FALSE(m.ScaleWindowExt(1, 100000, 1, 1)); // would reach zero
    EXPECT_EQ(m.GetWindowExt(), kept);
}

TEST(Mapping, TextModeIsOneToOneAndKeepsItsExtents)
{
    CMapping m;
    EXPECT_FALSE(m.SetWindowExt(850, -1100));
    EXPECT_FALSE(m.SetViewportExt(816, 1056));
    // Unlike the setters, scaling reports success in text mode while changing nothing.
    EXPECT_TRUE(m.ScaleWindowExt(10, 3, 10, 3));
    EXPECT_EQ(m.GetWindowExt(), QSize(1, 1));
    m.SetViewportOrg(5, 6);
    EXPECT_EQ(m.LPtoDP(QPoint(10, 20)), QPoint(15, 26));

    // Leaving and re-entering MM_TEXT resets the extents; zero extents are refused.
    m = PageMapping();
    EXPECT_FALSE(m.SetWindowExt(0, 5));
    EXPECT_EQ(m.GetWindowExt(), QSize(850, -1100));
    EXPECT_EQ(m.SetMapMode(MM_TEXT), MM_ANISOTROPIC);
    EXPECT_EQ(m.GetViewportExt(), QSize(1, 1));
    EXPECT_EQ(m.SetMapMode(42), 0);
}

TEST(Mapping, ExtremeValuesSaturateInsteadOfWrapping)
{
    CMapping m;
    m.SetMapMode(MM_ANISOTROPIC);
    m.SetWindowExt(1, 1);
    m.SetViewportExt(1000, 1000);
    EXPECT_EQ(m.LPtoDP(QPoint(INT_MAX, INT_MIN)), QPoint(INT_MAX, INT_MIN));
    m.SetWindowOrg(INT_MIN, INT_MAX);
    // Here the subtraction of the origin already leaves the int range, before any scaling; the
    // result must still clamp.
    EXPECT_EQ(m.LPtoDP(QPoint(INT_MAX, INT_MIN)), QPoint(INT_MAX, INT_MIN));
    EXPECT_EQ(m.LPtoDP(QSize(INT_MAX, 3)), QSize(INT_MAX, 3000));
}
