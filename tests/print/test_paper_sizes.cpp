// The paper codes of chant files against Qt's page sizes, and page setup's unit conversions.
#include "PaperSizes.h"

#include <QMarginsF>
#include <gtest/gtest.h>

using namespace neumora;

namespace {

// Converts paper records to a Qt page layout and back, and compares the result with what went in.
// PageLayoutForPaper does the first half and PaperFromPageLayout the second, which is also given
// the earlier paper. Most tests go through RoundTrip, which changes nothing in between; others
// alter or build the layout first, as a user would in the dialog. Page sizes and margins are
// hundredths of an inch, and the defaults describe an upright Letter page with margins of one
// inch.
PagePaper Paper(qint16 code, qint16 orientation = kOrientationPortrait, QSize page = {850, 1100},
                QMargins margins = {100, 100, 100, 100})
{
    PagePaper p;
    p.paperSize = code;
    p.orientation = orientation;
    p.page = page;
    p.margins = margins;
    return p;
}

// What the document holds after a page setup confirmed without changes.
PagePaper RoundTrip(const PagePaper& paper)
{
    // The paper goes in a second time because a page size alone cannot tell codes apart: 1, 2, 18
    // and 75 are all 850 by 1100.
    return PaperFromPageLayout(PageLayoutForPaper(paper), paper);
}

} // namespace

TEST(PaperSizes, EveryKnownCodeGivesItsPaperAndComesBackUnchanged)
{
    struct Case {
        qint16 code;
        QSize page; // hundredths of an inch, portrait
    };
    // Metric sizes are cut, not rounded: A4 is 210 mm or 8.267 inches wide, so 826 and not 827.
    // Code 4 is wider than high even in portrait.
    const Case cases[] = {
        {1, {850, 1100}},  {2, {850, 1100}},  {3, {1100, 1700}}, {4, {1700, 1100}}, {5, {850, 1400}},
        {6, {550, 850}},   {7, {725, 1050}},  {8, {1169, 1653}}, {9, {826, 1169}},  {10, {826, 1169}},
        {11, {582, 826}},  {12, {1011, 1433}}, {13, {716, 1011}}, {14, {850, 1300}}, {17, {1100, 1700}},
        {18, {850, 1100}}, {20, {412, 950}},  {27, {433, 866}},  {28, {637, 901}},  {34, {692, 984}},
        {37, {387, 750}},  {75, {850, 1100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // The document's own page size must not matter for a known code.
        const PagePaper back = RoundTrip(Paper(c.code, kOrientationPortrait, {123, 456}));
        EXPECT_EQ(back.paperSize, c.code);
        EXPECT_EQ(back.page, c.page);
        EXPECT_EQ(back.orientation, kOrientationPortrait);
    }
}

TEST(PaperSizes, UnknownCodeKeepsItsCodeAndTheDocumentsPage)
{
    for (qint16 orientation : {kOrientationPortrait, kOrientationLandscape}) {
        SCOPED_TRACE(orientation);
        // The page is stored as it lies, so the landscape case starts with the longer side as its
        // width.
        const QSize page = orientation == kOrientationLandscape ? QSize(917, 713) : QSize(713, 917);
        const PagePaper doc = Paper(999, orientation, page);
        const QPageLayout layout = PageLayoutForPaper(doc);
        EXPECT_EQ(layout.pageSize().id(), QPageSize::Custom);
        EXPECT_EQ(RoundTrip(doc), doc);
    }
    EXPECT_EQ(RoundTrip(Paper(0)), Paper(0)); // a zero code, as a damaged file may hold
}

TEST(PaperSizes, LandscapeTurnsThePage)
{
    const PagePaper back = RoundTrip(Paper(1, kOrientationLandscape, {1100, 850}));
    EXPECT_EQ(back.page, QSize(1100, 850));
    EXPECT_EQ(back.orientation, kOrientationLandscape);
    EXPECT_EQ(back.paperSize, 1);
    EXPECT_EQ(OrientationFromCode(2), QPageLayout::Landscape);
    // A code that is neither orientation falls back to portrait.
    EXPECT_EQ(OrientationFromCode(0), QPageLayout::Portrait);
}

TEST(PaperSizes, AnotherPaperChosenGivesItsCode)
{
    const PagePaper letterDoc = Paper(1);
    // Changes only the size and still passes the Letter document as the earlier paper, so code 1
    // must give way to that of the new size.
    const auto chosen = [&](const QPageSize& size) {
        QPageLayout layout = PageLayoutForPaper(letterDoc);
        layout.setPageSize(size);
        return PaperFromPageLayout(layout, letterDoc);
    };
    const PagePaper a4 = chosen(QPageSize(QPageSize::A4));
    EXPECT_EQ(a4.paperSize, 9);
    EXPECT_EQ(a4.page, QSize(826, 1169));
    EXPECT_EQ(chosen(QPageSize(QPageSize::Legal)).paperSize, 5);
    // A size of the user's own has no code.
    const PagePaper own = chosen(QPageSize(QSizeF(5, 7), QPageSize::Inch, QString(), QPageSize::ExactMatch));
    // ExactMatch keeps Qt from taking a nearby standard size for the 5 by 7 inches given.
    EXPECT_EQ(own.paperSize, kPaperUser);
    EXPECT_EQ(own.page, QSize(500, 700));
}

TEST(PaperSizes, MarginsGoInTimesTenAndComeBackDividedByTen)
{
    // The dialog opens with the document's margins as thousandths of an inch.
    const QPageLayout layout = PageLayoutForPaper(Paper(1, 1, {850, 1100}, {100, 75, 0, 250}));
    // The numbers are in the layout's own unit, so each conversion is given that unit as well.
    const QMarginsF m = layout.margins();
    EXPECT_EQ(ToThousandths(m.left(), layout.units()), 1000);
    EXPECT_EQ(ToThousandths(m.top(), layout.units()), 750);
    EXPECT_EQ(ToThousandths(m.right(), layout.units()), 0);
    EXPECT_EQ(ToThousandths(m.bottom(), layout.units()), 2500);

    struct Case {
        QPageLayout::Unit unit;
        double value;
        int hundredths;
    };
    // The value becomes thousandths of an inch and is then divided by ten: 54.36 points / 72 =
    // 0.755 inch, 755 thousandths, 75. Rounding would give 76.
    const Case cases[] = {
        {QPageLayout::Inch, 1.0, 100},        {QPageLayout::Inch, 0.755, 75}, // integer division, not rounding
        {QPageLayout::Inch, 0.759, 75},       {QPageLayout::Inch, 0.0, 0},
        {QPageLayout::Millimeter, 25.4, 100}, {QPageLayout::Millimeter, 19.2, 75},
        {QPageLayout::Point, 72.0, 100},      {QPageLayout::Point, 54.36, 75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.unit << " " << c.value);
        // The unit is fixed here, so setMargins reads the bare numbers in it.
        QPageLayout entered(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(), c.unit);
        entered.setMargins(QMarginsF(c.value, c.value, c.value, c.value));
        const PagePaper back = PaperFromPageLayout(entered, Paper(1));
        EXPECT_EQ(back.margins, QMargins(c.hundredths, c.hundredths, c.hundredths, c.hundredths));
    }
}

TEST(PaperSizes, DamagedMarginsOpenAsTheyCanBeShown)
{
    // Negative margins open as 0; margins wider than the paper are handed over as stored.
    EXPECT_EQ(RoundTrip(Paper(1, 1, {850, 1100}, {-5, 100, 100, 100})).margins, QMargins(0, 100, 100, 100));
    // 2000 is 20 inches on paper 8.5 inches wide; it must be neither clamped nor replaced.
    EXPECT_EQ(RoundTrip(Paper(1, 1, {850, 1100}, {2000, 100, 100, 100})).margins.left(), 2000);
}
