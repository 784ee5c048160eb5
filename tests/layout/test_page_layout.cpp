// The staff layout with plain numbers: the layout unit, the page metrics, lines and capacities.
#include "Mapping.h"
#include "NMADoc.h"
#include "PageLayout.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

using neumora::TextBit;

namespace {

// Font measurements that make the arithmetic easy to follow: a 40-unit column for the mode and the
// initial letter, and a 30-unit clef area.
tagTextMeasures Measures()
{
    // The factors show in the results: title and lyric take twice their measured height (2 × 13 =
    // 26, 2 × 10 = 20), the mode 7/3 of it (9 × 7 ÷ 3 = 21) and the initial 5/3 (30 × 5 ÷ 3 = 50).
    // Both widths take 4/3 (30 × 4 ÷ 3 = 40), and the clef area is the box plus 10. Heights come
    // out negative because y falls going down the page.
    tagTextMeasures t;
    t.titleOneHeight = 13;  // titleHeight −26
    t.lyricOneHeight = 10;  // lyricHeight −20
    t.modeWHeight = 9;      // modeHeight −21
    t.modeTextWidth = 30;   // modeWidth 40
    t.initialWHeight = 30;  // initialHeight −50
    t.initialWWidth = 30;   // initialWidth 40
    t.clefBoxWidth = 20;    // clefWidth 30
    t.flatBoxWidth = 7;
    return t;
}

// A page layout with the screen's note unit.
class LayoutFixture : public CPageLayout {
public:
    // A unit of 1.0 gives the scale 10, so a layout unit is a hundredth of an inch and page
    // settings such as 850 × 1100 carry over into layout units unchanged.
    explicit LayoutFixture(CNMADoc* doc) : CPageLayout(doc) { m_fNoteUnit = 1.0f; }
};

constexpr unsigned kAllTexts = TextBit(TEXT_TITLE) | TextBit(TEXT_MODE) | TextBit(TEXT_INITIAL) | TextBit(TEXT_LYRIC);

// A chant whose strip ends at 10 × n: n punctums with no spacing.
void FillStrip(CNMADoc& doc, int n)
{
    // The old notes go first, so a test can refill the same document with more or fewer records.
    // With the spacing at 0 each punctum takes exactly 10 units, which lets a test hit a line's
    // capacity to the unit.
    doc.m_notation.ClearNotes();
    doc.m_notation.m_nSpacing = 0;
    for (int i = 0; i < n; ++i)
        doc.m_notation.AddNote(i, GLYPH_PUNCTUM, 0, 0);
}

} // namespace

// The unit is a tenth of the width held as a float, and the scale is ten times that, cut to a
// whole number. 0.7f and 1.3f lie just below their decimal values, so 7 gives 6 and 13 gives 12,
// while 1.2f lies just above and 12 stays 12. A width of zero or less gives 1, which keeps the
// scale usable as a divisor.
TEST(NoteScale, SinglePrecisionUnitLosesOneForSomeWidths)
{
    struct Case { int width, m; };
    for (const Case c : {Case{7, 6}, {10, 10}, {12, 12}, {13, 12}, {40, 40}, {0, 1}, {-5, 1}}) {
        float unit = 0;
        EXPECT_EQ(CPageLayout::NoteScaleFromWidth(c.width, &unit), c.m) << c.width;
        CNMADoc doc;
        CPageLayout layout(&doc);
        // The scale worked out again from the stored unit must equal the one returned with it, or
        // two parts of a layout would convert lengths differently.
        layout.m_fNoteUnit = unit;
        EXPECT_EQ(layout.NoteScale(), c.m) << c.width;
    }
}

TEST(PageLayout, DefaultPageMetricsOnA96DpiScreen)
{
    CNMADoc doc;
    LayoutFixture layout(&doc);
    layout.ComputeMetrics(Measures());
    const tagLayoutMetrics& m = layout.m_metrics;
    EXPECT_EQ(m.pageWidth, 850);
    // This is 10 less than the page's 1100 units; the bottom limit for staves is reckoned from
    // this value.
    EXPECT_EQ(m.pageHeight, 1090);
    EXPECT_EQ(m.marginTop, 100);
    EXPECT_EQ(m.marginBottom, 100);
    EXPECT_EQ(m.marginLeft, 100);
    EXPECT_EQ(m.marginRight, 100);
    EXPECT_EQ(m.titleHeight, -26);
    EXPECT_EQ(m.staffHeight, -120);
    EXPECT_EQ(m.lyricHeight, -20);
    EXPECT_EQ(m.modeHeight, -21);
    EXPECT_EQ(m.modeWidth, 40);
    EXPECT_EQ(m.initialHeight, -50);
    EXPECT_EQ(m.initialWidth, 40);
    EXPECT_EQ(m.clefWidth, 30);
    EXPECT_EQ(m.padBelowStaff1, -1);
    EXPECT_EQ(m.padBelowStaff2, -1);
    EXPECT_EQ(m.textGap, 1);
    EXPECT_EQ(m.staffInsetRight, 1);
    EXPECT_EQ(m.lineGap, -10);
    EXPECT_EQ(m.initialColumn, 40);
    EXPECT_EQ(m.custosWidth, 10);
    // The sum is 608, and the division drops the remainder, so a line holds whole 10-unit steps.
    // The first line also gives up the 40-unit initial column, which leaves 560.
    EXPECT_EQ(layout.LineCapacity(false), 600); // (850 − 10 − 1 − 1 − 30 − 100 − 100) ÷ 10 × 10
    EXPECT_EQ(layout.LineCapacity(true), 560);
}

// The measurements are chosen so that the thirds do not divide evenly, which shows that the
// fractions are dropped and not rounded: 200 ÷ 3 gives 66, not 67. The clef flat adds its own box
// of 7 to the clef area, 20 + 7 + 10 = 37.
TEST(PageLayout, MetricsFollowTheSwitchesTheClefFlatAndTruncation)
{
    CNMADoc doc;
    LayoutFixture layout(&doc);
    tagTextMeasures t = Measures();
    t.modeWHeight = 10;      // −(70 ÷ 3) = −23
    t.modeTextWidth = 50;    // 200 ÷ 3 = 66, wider than the initial
    t.initialWHeight = 31;   // −(155 ÷ 3) = −51
    doc.m_notation.m_bClefFlat = 1;
    layout.ComputeMetrics(t);
    EXPECT_EQ(layout.m_metrics.modeHeight, -23);
    EXPECT_EQ(layout.m_metrics.modeWidth, 66);
    EXPECT_EQ(layout.m_metrics.initialHeight, -51);
    EXPECT_EQ(layout.m_metrics.initialColumn, 66);
    EXPECT_EQ(layout.m_metrics.clefWidth, 37);

    doc.m_settings.m_bShowMode = 0; // the initial alone still reserves the column
    layout.ComputeMetrics(t);
    // The column keeps the mode's 66 units although the mode is hidden and the initial needs just
    // 40: the wider of the two counts as long as either is shown.
    EXPECT_EQ(layout.m_metrics.initialColumn, 66);
    doc.m_settings.m_bShowInitial = 0;
    layout.ComputeMetrics(t);
    // With both switched off the column disappears, so the first line holds as much as the others.
    EXPECT_EQ(layout.m_metrics.initialColumn, 0);
    EXPECT_EQ(layout.LineCapacity(true), layout.LineCapacity(false));
}

TEST(PageLayout, LengthsConvertThroughTheNoteUnitButNotTheZoom)
{
    CNMADoc doc;
    CPageLayout layout(&doc);
    layout.m_fNoteUnit = 1.2f; // m = 12: a layout unit is 12 thousandths of an inch
    // 850 × 10 ÷ 12 = 708.3 and 1100 × 10 ÷ 12 = 916.7. Both are cut toward zero, as the pair 83
    // and −83 shows for negative lengths.
    EXPECT_EQ(layout.HundredthsToLayout(850, 1100), QPoint(708, 916));
    EXPECT_EQ(layout.HundredthsToLayout(100, -100), QPoint(83, -83));
    // The zoom cancels out but for rounding: 1056 px × 916 ÷ 1584 = 611, × 1.5 = 917.
    layout.SetZoom(200, 150, 100, 100);
    EXPECT_EQ(layout.HundredthsToLayout(850, 1100), QPoint(708, 917));

    layout.m_fNoteUnit = 1.0f;
    // The resolution enters once on the way to pixels and once on the way back, so 120 dpi gives
    // the same lengths as 96.
    layout.m_nLayoutDpiX = layout.m_nLayoutDpiY = 120;
    EXPECT_EQ(layout.HundredthsToLayout(850, 1100), QPoint(850, 1100));
}

// The window extent holds the page in layout units, with y negative so that it points up. The
// viewport holds the same page in device pixels: 8.5 inches × 96 = 816 and 11 × 96 = 1056.
TEST(PageLayout, ZoomScalesTheViewportOnly)
{
    CNMADoc doc;
    CPageLayout layout(&doc);
    layout.m_fNoteUnit = 1.0f;
    CMapping screen;
    layout.PrepareMapping(screen, 96, 96);
    EXPECT_EQ(screen.GetWindowExt(), QSize(850, -1100));
    EXPECT_EQ(screen.GetViewportExt(), QSize(816, 1056));

    // The arguments are the two numerators, then the two denominators: 3/2 across and 1/1 down. At
    // 600 dpi that makes 5100 × 3 ÷ 2 = 7650 wide, with the height left at 6600.
    layout.SetZoom(3, 1, 2, 1);
    CMapping zoomed;
    layout.PrepareMapping(zoomed, 600, 600);
    EXPECT_EQ(zoomed.GetViewportExt(), QSize(7650, 6600));
    layout.SetZoom(0, 1, 1, 1); // refused
    layout.SetZoom(1, 1, -1, 1);
    // A zero numerator or a negative denominator leaves the earlier zoom in force, so the mapping
    // never gets an empty or mirrored extent from them.
    EXPECT_EQ(layout.m_nZoomNumX, 3);
    EXPECT_EQ(layout.m_nZoomDenX, 2);
}

TEST(PageLayout, LineCountAtTheCapacityBoundaries)
{
    CNMADoc doc;
    LayoutFixture layout(&doc);
    layout.ComputeMetrics(Measures());
    const int c1 = layout.LineCapacity(true), cn = layout.LineCapacity(false);
    struct Case { int endX, lines; };
    // A strip that ends exactly at a capacity still fits, and one unit more opens a line. With 560
    // and 600 the steps come after 560 and 1160. An empty strip still needs one line, so an empty
    // chant shows a staff.
    for (const Case c : {Case{0, 1}, {c1, 1}, {c1 + 1, 2}, {c1 + cn, 2}, {c1 + cn + 1, 3}, {c1 + 2 * cn, 3}})
        EXPECT_EQ(layout.LinesNeeded(c.endX), c.lines) << c.endX;

    // The same boundaries through the store's strip.
    for (const Case c : {Case{c1, 1}, {c1 + 10, 2}, {c1 + cn, 2}, {c1 + cn + 10, 3}}) {
        // Records are 10 units wide, so the first strip past a boundary ends 10 beyond it, not 1.
        FillStrip(doc, c.endX / 10);
        layout.UpdateLineCount();
        EXPECT_EQ(layout.m_nLines, c.lines) << c.endX;
        // The laid-out length adds up the capacities of the lines, not the notes on them, so it
        // stays at or beyond the strip's end here.
        EXPECT_EQ(layout.GetLaidOutLength(), c1 + (c.lines - 1) * cn);
    }
}

TEST(PageLayout, FirstLineWithTitleModeInitialAndLyrics)
{
    CNMADoc doc;
    LayoutFixture layout(&doc);
    layout.ComputeMetrics(Measures());
    ASSERT_TRUE(layout.AddLine());
    const tagLineDef& l = layout.m_lines[0];
    // Rectangles read left, top, right, bottom. Going down: the title ends at −126, a gap of 10
    // puts the staff at −136, its 120 units end at −256, the lyrics follow one unit lower and end
    // at −277, and one more unit closes the line at −278.
    EXPECT_EQ(l.rcLine, (tagRect{100, -100, 750, -278}));
    EXPECT_EQ(l.rcTitle, (tagRect{100, -100, 840, -126}));
    EXPECT_EQ(l.rcMode, (tagRect{99, -175, 139, -196}));
    // The initial is placed from the bottom up: it ends with the line at −278 and rises its 50
    // units to −228.
    EXPECT_EQ(l.rcInitial, (tagRect{100, -228, 140, -278}));
    EXPECT_EQ(l.rcStaff, (tagRect{140, -136, 749, -256}));
    EXPECT_EQ(l.rcClef, (tagRect{140, -136, 170, -256}));
    // The notes start after the 40-unit column and the 30-unit clef and stop where the custos
    // begins. That is 569 units, of which the capacity uses 560.
    EXPECT_EQ(l.rcNotes, (tagRect{170, -136, 739, -256}));
    EXPECT_EQ(l.rcCustos, (tagRect{739, -161, 749, -221}));
    // The lyrics start 10 units left of the notes, under the end of the clef area.
    EXPECT_EQ(l.rcLyric, (tagRect{160, -257, 739, -277}));
    EXPECT_EQ(l.nCapacity, 560);

    // The first line carries all four texts.
    EXPECT_EQ(l.nTexts, kAllTexts);

    // The next line starts 10 units below this one's band and has no title, mode or initial.
    ASSERT_TRUE(layout.AddLine());
    const tagLineDef& n = layout.m_lines[1];
    EXPECT_EQ(n.rcLine, (tagRect{100, -288, 750, -430}));
    EXPECT_EQ(n.rcStaff, (tagRect{100, -288, 749, -408}));
    EXPECT_EQ(n.rcTitle, tagRect{});
    EXPECT_EQ(n.rcMode, tagRect{});
    EXPECT_EQ(n.nTexts, TextBit(TEXT_LYRIC));
    EXPECT_EQ(n.nCapacity, 600);
}

TEST(PageLayout, FirstLineWithoutTitleOrLyrics)
{
    CNMADoc doc;
    doc.m_settings.m_bShowTitle = 0;
    LayoutFixture layout(&doc);
    layout.ComputeMetrics(Measures());
    ASSERT_TRUE(layout.AddLine());
    // Without a title both its 26 units and the gap of 10 below it go, so the staff starts at the
    // top margin and the line ends 36 units higher, at −242.
    EXPECT_EQ(layout.m_lines[0].rcStaff.top, -100);
    EXPECT_EQ(layout.m_lines[0].rcLine, (tagRect{100, -100, 750, -242}));
    EXPECT_EQ(layout.m_lines[0].nTexts, kAllTexts & ~TextBit(TEXT_TITLE));

    // Without lyrics the initial letter gets no rectangle, though its column stays.
    doc.m_settings.m_bShowLyrics = 0;
    LayoutFixture bare(&doc);
    bare.ComputeMetrics(Measures());
    ASSERT_TRUE(bare.AddLine());
    // The 20 units of lyrics go, but the two single units of padding below the staff stay: −220 −
    // 2 = −222.
    EXPECT_EQ(bare.m_lines[0].rcLine, (tagRect{100, -100, 750, -222}));
    EXPECT_EQ(bare.m_lines[0].rcInitial, tagRect{});
    EXPECT_EQ(bare.m_lines[0].rcLyric, tagRect{});
    EXPECT_EQ(bare.m_lines[0].rcStaff.left, 140);
    EXPECT_EQ(bare.m_lines[0].nTexts, TextBit(TEXT_MODE));
}

TEST(PageLayout, LinesFlowOntoAsManyPagesAsTheyNeed)
{
    // c1 = 560 and cn = 600 on the default page: 296 punctums fill five lines exactly.
    struct Case {
        const char* what;
        int width, height;
        float noteUnit;
        bool title, lyrics;
        int records;
        std::vector<int> linesPerPage;
    };
    // The line counts follow from the capacities. 3000 records end at 30000: 560 on the first
    // line, then 50 lines of up to 600, so 51 lines. With the unit at 5.0 the page is 170 wide and
    // its capacities are 40 and 80, so 20 records take 40 + 80 + 80, three lines on three pages.
    const Case cases[] = {
        {"an empty chant", 850, 1100, 1.0f, true, true, 0, {1}},
        {"page 1 filled exactly", 850, 1100, 1.0f, true, true, 296, {5}},
        {"one record more", 850, 1100, 1.0f, true, true, 297, {5, 1}},
        {"far more than a page", 850, 1100, 1.0f, true, true, 3000, {5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 1}},
        {"landscape", 1100, 850, 1.0f, true, true, 3000, {4, 4, 4, 4, 4, 4, 4, 4, 4}},
        {"tiny notes", 850, 1100, 0.5f, true, true, 3276, {11, 11, 5}},
        {"huge notes: a line a page", 850, 1100, 5.0f, true, true, 20, {1, 1, 1}},
        {"thirty lines a page at most", 850, 100000, 1.0f, false, false, 3276, {30, 25}},
        {"a page too short for one line", 850, 200, 1.0f, true, true, 10, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CNMADoc doc;
        doc.m_settings.m_nPageWidth = c.width;
        doc.m_settings.m_nPageHeight = c.height;
        doc.m_settings.m_bShowTitle = c.title;
        doc.m_settings.m_bShowLyrics = c.lyrics;
        CPageLayout layout(&doc);
        layout.m_fNoteUnit = c.noteUnit;
        layout.ComputeMetrics(Measures());
        FillStrip(doc, c.records);
        layout.UpdateLineCount();

        std::vector<int> perPage;
        for (int p = 0; p < layout.PageCount(); ++p) {
            int first = 0, end = 0;
            layout.LinesOfPage(p, first, end);
            // An empty layout can still count one page, as it does after RemoveAllLines, so a page
            // without lines must not enter the list.
            if (end > first)
                perPage.push_back(end - first);
        }
        EXPECT_EQ(perPage, c.linesPerPage);
        if (c.linesPerPage.empty()) {
            // Nothing to draw on: the notes are kept and said not to fit.
            EXPECT_EQ(layout.m_nLines, 0);
            EXPECT_EQ(layout.NotesBeyondPage(), c.records);
            continue;
        }
        EXPECT_EQ(layout.PageCount(), int(c.linesPerPage.size()));
        EXPECT_EQ(layout.NotesBeyondPage(), 0);
        const tagLayoutMetrics& m = layout.m_metrics;
        for (int i = 0; i < layout.m_nLines; ++i) {
            const tagLineDef& l = layout.m_lines[i];
            // Pages lie one below the other in a single coordinate space, so positions are
            // compared after the page's own top is taken off.
            const int top = layout.PageTop(l.nPage);
            // A page's first line starts at its top margin; the title band is page 1's only.
            if (i == 0 || layout.m_lines[i - 1].nPage != l.nPage)
                EXPECT_EQ(l.rcLine.top - top, -m.marginTop) << i;
            else
                EXPECT_EQ(l.rcLine.top, layout.m_lines[i - 1].rcLine.bottom - 10) << i;
            // With the lyric bit masked out, a line after the first may carry no text, including
            // the first line of a later page.
            EXPECT_EQ(l.nTexts & ~TextBit(TEXT_LYRIC), i == 0 ? l.nTexts & ~TextBit(TEXT_LYRIC) : 0u) << i;
            // The default page puts this limit at 100 − 1090 + 10 = −980. A sixth line on a later
            // page would end its staff at −980, and the 2 units below it would reach −982, so such
            // a page holds five lines.
            EXPECT_GE(l.rcStaff.bottom - 2 - top, m.marginBottom - m.pageHeight - m.lineGap) << i;
            EXPECT_LE(l.rcLine.top, top) << i;
            EXPECT_GT(l.rcLine.bottom, layout.PageTop(l.nPage + 1)) << i;
        }
        // Lines hold their records in order, over page boundaries.
        EXPECT_EQ(layout.m_lines[layout.m_nLines - 1].nEndNote, c.records);
    }
}

TEST(PageLayout, LaterPagesStartWithAPlainLine)
{
    CNMADoc doc;
    LayoutFixture layout(&doc);
    layout.ComputeMetrics(Measures());
    // The first five lines hold 560 + 4 × 600 = 2960 units. 297 records need 2970, so the last one
    // opens a sixth line on page 2.
    FillStrip(doc, 297);
    layout.UpdateLineCount();
    ASSERT_EQ(layout.m_nLines, 6);
    EXPECT_EQ(layout.PageStride(), 1125); // the page and a quarter inch of desk
    const tagLineDef& l = layout.m_lines[5];
    EXPECT_EQ(l.nPage, 1);
    // The second page starts at −1125, and its top margin of 100 puts the line at −1225. It has no
    // title, so its height is 120 for the staff, 20 for the lyrics and 2 of padding.
    EXPECT_EQ(l.rcLine, (tagRect{100, -1225, 750, -1367}));
    EXPECT_EQ(l.rcStaff, (tagRect{100, -1225, 749, -1345}));
    EXPECT_EQ(l.rcTitle, tagRect{});
    EXPECT_EQ(l.rcInitial, tagRect{});
    EXPECT_EQ(l.nTexts, TextBit(TEXT_LYRIC));
    EXPECT_EQ(l.nCapacity, 600);
    EXPECT_EQ(layout.PageOfLine(5), 1);
    EXPECT_EQ(layout.PageOfLine(4), 0);

    // The lines go with their records: the second page goes with the record that made it.
    FillStrip(doc, 60);
    layout.UpdateLineCount();
    EXPECT_EQ(layout.m_nLines, 2);
    EXPECT_EQ(layout.PageCount(), 1);
    // Dropped lines are cleared, not just left out of the count, so code that reads past m_nLines
    // finds no old capacity or texts.
    for (int i = 2; i < MAX_LINES; ++i) {
        EXPECT_EQ(layout.m_lines[i].nCapacity, 0) << i;
        EXPECT_EQ(layout.m_lines[i].nTexts, 0u) << i;
    }

    layout.RemoveAllLines();
    // Removing from an empty layout is refused, so the count cannot fall below zero.
    EXPECT_FALSE(layout.RemoveLastLine());
    EXPECT_EQ(layout.m_nLines, 0);
    EXPECT_EQ(layout.GetLaidOutLength(), 0);
    EXPECT_EQ(layout.PageCount(), 1);
}

TEST(PageLayout, LinesFollowWhereTheBreaksLeaveLessThanTheCapacity)
{
    // Records of 10 with a gap of 5: a line closes at a record's left edge, before its capacity.
    CNMADoc doc;
    LayoutFixture layout(&doc);
    layout.ComputeMetrics(Measures());
    doc.m_notation.ClearNotes();
    doc.m_notation.m_nSpacing = 5;
    for (int i = 0; i < 1000; ++i)
        doc.m_notation.AddNote(i, GLYPH_PUNCTUM, 0, 0);
    layout.UpdateLineCount();
    // LinesNeeded divides the strip as if each line were filled to its capacity. Breaks at record
    // edges can leave room unused, so its result is a lower bound, and the layout must keep adding
    // lines until the last record is placed.
    EXPECT_GT(layout.m_nLines, layout.LinesNeeded(doc.m_notation.GetEndX()) - 1);
    EXPECT_EQ(layout.NotesBeyondPage(), 0);
    EXPECT_EQ(layout.m_lines[layout.m_nLines - 1].nEndNote, 1000);
}

TEST(PageLayout, FindLineAtStripX)
{
    CNMADoc doc;
    LayoutFixture layout(&doc);
    layout.ComputeMetrics(Measures());
    layout.AddLine();
    layout.AddLine();
    // The strip ranges are set by hand to leave a gap from 540 to 560, like the spacing between
    // two records where a line breaks.
    layout.m_lines[0].nStripStart = 0;
    layout.m_lines[0].nStripEnd = 540;
    layout.m_lines[1].nStripStart = 560;
    layout.m_lines[1].nStripEnd = 700;
    int line = -1, offset = -1;
    // A line's end belongs to that line. A position in the gap goes to the line after it, with a
    // negative offset from its start: 541 − 560 = −19.
    EXPECT_TRUE(layout.FindLineAtStripX(540, line, offset));
    EXPECT_EQ(line, 0);
    EXPECT_EQ(offset, 540);
    EXPECT_TRUE(layout.FindLineAtStripX(541, line, offset));
    EXPECT_EQ(line, 1);
    EXPECT_EQ(offset, -19);
    // Past the last line the call returns false but still names that line. The offset it gives is
    // 700, the line's end on the strip, not the 140 units from its start.
    EXPECT_FALSE(layout.FindLineAtStripX(701, line, offset));
    EXPECT_EQ(line, 1);
    EXPECT_EQ(offset, 700);

    layout.RemoveAllLines();
    EXPECT_FALSE(layout.FindLineAtStripX(0, line, offset));
    EXPECT_EQ(line, 0);
}

TEST(PageLayout, BadPagesGiveDefinedLayouts)
{
    // The two counts are bounds: where extreme sizes or margins make the exact number of lines
    // unimportant, the layout must still end with a count between 0 and MAX_LINES.
    struct Case { int width, height; tagRect margins; int minLines, maxLines; };
    const Case cases[] = {
        {0, 0, {100, 100, 100, 100}, 0, 0},           // no page
        {-850, -1100, {100, 100, 100, 100}, 0, 0},
        {150, 1100, {100, 100, 100, 100}, 1, 1},      // narrower than its margins: cn ≤ 0
        {850, 200, {100, 100, 100, 100}, 0, 0},       // not even one staff fits
        {INT_MAX, INT_MAX, {0, 0, 0, 0}, 1, MAX_LINES},
        {850, 1100, {INT_MAX, INT_MIN, INT_MIN, INT_MAX}, 0, MAX_LINES},
    };
    for (const Case& c : cases) {
        CNMADoc doc;
        doc.m_settings.m_nPageWidth = c.width;
        doc.m_settings.m_nPageHeight = c.height;
        doc.m_settings.m_rcMargins = c.margins;
        LayoutFixture layout(&doc);
        layout.ComputeMetrics(Measures());
        FillStrip(doc, 500);
        layout.UpdateLineCount();
        EXPECT_GE(layout.m_nLines, c.minLines) << c.width << "x" << c.height;
        EXPECT_LE(layout.m_nLines, c.maxLines) << c.width << "x" << c.height;
    }
    // An unmeasurable note font still gives a unit.
    CNMADoc doc;
    CPageLayout layout(&doc);
    // A unit of 0 would make the scale 0 and the conversion a division by zero. The scale is held
    // at 1 instead, so lengths grow tenfold: 850 × 10 ÷ 1 = 8500.
    layout.m_fNoteUnit = 0;
    EXPECT_EQ(layout.NoteScale(), 1);
    EXPECT_EQ(layout.HundredthsToLayout(850, 1100), QPoint(8500, 11000));
}
