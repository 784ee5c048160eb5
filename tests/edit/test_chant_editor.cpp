// The editing core with plain numbers: hit tests, the insertion point and the selection, over staff
// lines set up by hand.
#include "ChantEditor.h"
#include "ChantPage.h"
#include "LineBreaks.h"
#include "NMADoc.h"

#include <gtest/gtest.h>

namespace {

class ChantEditorTest : public ::testing::Test {
protected:
    // Two lines: notes rectangles (100..300, -100..-220) and (100..300, -300..-420), 200 units each.
    void SetUp() override
    {
        page.m_nLines = 2;
        for (int i = 0; i < 2; ++i) {
            tagLineDef& l = page.m_lines[i];
            l.rcNotes = tagRect{100, -100 - 200 * i, 300, -220 - 200 * i};
            l.nCapacity = 200;
            l.nStripStart = 200 * i;
        }
    }
    // Three single punctums with spacing 10: left edges 0, 20, 40, end 50.
    void ThreeNotes()
    {
        doc.m_notation.m_nSpacing = 10;
        for (int i = 0; i < 3; ++i)
            doc.m_notation.AddNote(i, GLYPH_PUNCTUM, 0, 0);
    }

    CNMADoc doc;
    CChantPage page{&doc};
    CChantEditor editor{&doc, page};
};

} // namespace

TEST_F(ChantEditorTest, InsertionPointIsClampedAndSnappedToALeftEdge)
{
    editor.SetInsertionPoint(30);
    EXPECT_EQ(editor.m_nInsertPos, 0) << "an empty chant has only 0";

    ThreeNotes();
    const struct {
        int x, snapped;
    } cases[] = {{25, 20}, {49, 40}, {50, 50}, {500, 50}, {-5, 0}, {0, 0}, {39, 20}};
    for (const auto& c : cases) {
        editor.SetInsertionPoint(c.x);
        EXPECT_EQ(editor.m_nInsertPos, c.snapped) << c.x;
    }

    // A chant longer than the laid-out lines stays inside them.
    page.m_nLines = 1;
    page.m_lines[0].nCapacity = 30;
    editor.SetInsertionPoint(45);
    EXPECT_EQ(editor.m_nInsertPos, 20);
}

TEST_F(ChantEditorTest, HitTestCountsEdgesAndTheLaterLineWins)
{
    QPoint strip;
    const struct {
        QPoint p;
        bool hit;
        QPoint strip;
    } cases[] = {
        {{100, -100}, true, {0, 0}},     // upper left corner
        {{300, -220}, true, {200, -120}}, // lower right corner
        {{99, -150}, false, {0, 0}},
        {{301, -150}, false, {0, 0}},
        {{150, -99}, false, {0, 0}},
        {{150, -221}, false, {0, 0}},
        {{150, -310}, true, {250, -10}}, // second line
    };
    for (const auto& c : cases) {
        EXPECT_EQ(editor.HitTest(c.p, strip), c.hit) << c.p.x() << "," << c.p.y();
        EXPECT_EQ(strip, c.strip) << c.p.x() << "," << c.p.y();
    }

    // The second line moved up over the first: a point in both is on the second.
    page.m_lines[1].rcNotes = tagRect{100, -150, 300, -270};
    ASSERT_TRUE(editor.HitTest(QPoint(120, -160), strip));
    EXPECT_EQ(strip, QPoint(220, -10));
}

TEST_F(ChantEditorTest, StripToPointTakesTheFirstLineThatReachesX)
{
    QPoint p;
    ASSERT_TRUE(editor.StripToPoint(200, 0, p));
    EXPECT_EQ(p, QPoint(300, -100)) << "the end of a line is on that line";
    ASSERT_TRUE(editor.StripToPoint(201, -5, p));
    EXPECT_EQ(p, QPoint(101, -305));
    EXPECT_FALSE(editor.StripToPoint(401, 0, p));
    EXPECT_EQ(p, QPoint(0, 0));
}

TEST_F(ChantEditorTest, TrackedBandSelectsTheNotesUnderIt)
{
    ThreeNotes();
    // From inside the first note to the right edge of the second, over the whole band.
    ASSERT_TRUE(editor.SelectTrackedRect(tagRect{105, -100, 130, -220}));
    EXPECT_TRUE(editor.m_bSelection);
    ASSERT_EQ(editor.m_lstSelection.size(), 2);
    EXPECT_EQ(editor.m_lstSelection[1].rect.left, 20);
    EXPECT_FALSE(editor.IsSelectionComplex());

    EXPECT_TRUE(editor.ClearSelection());
    EXPECT_FALSE(editor.ClearSelection()) << "nothing to clear twice";
    EXPECT_TRUE(editor.m_lstSelection.isEmpty());

    // A band past the notes selects nothing and leaves no selection.
    EXPECT_FALSE(editor.SelectTrackedRect(tagRect{200, -100, 250, -220}));
    EXPECT_FALSE(editor.m_bSelection);
}

TEST(LineBreaks, ARecordGoesOnTheNextLineWhenItsRightEdgePassesTheEnd)
{
    CNotation n;
    n.m_nSpacing = 10; // boxes at 0, 20, 40 ... each 10 wide
    for (int i = 0; i < 6; ++i)
        n.AddNote(i, GLYPH_PUNCTUM, 0, 0);
    tagLineDef lines[3];
    lines[0].nCapacity = 30; // 0 and 20 fit (right edge 30 equals the end)
    lines[1].nCapacity = 25; // from 40: 40 fits (50 <= 65), 60 does not (70 > 65)
    lines[2].nCapacity = 5;  // from 60: 60 stays although it does not fit, 80 goes, and no line is left
    BreakLines(n, lines, 3);
    const int expected[3][4] = {{0, 40, 0, 2}, {40, 60, 2, 3}, {60, 80, 3, 4}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(lines[i].nStripStart, expected[i][0]) << i;
        EXPECT_EQ(lines[i].nStripEnd, expected[i][1]) << i;
        EXPECT_EQ(lines[i].nFirstNote, expected[i][2]) << i;
        EXPECT_EQ(lines[i].nEndNote, expected[i][3]) << i;
    }

    // Room to spare: the last line ends at its last record's left edge; later lines hold nothing.
    lines[2].nCapacity = 500;
    BreakLines(n, lines, 3);
    EXPECT_EQ(lines[2].nStripEnd, 100);
    EXPECT_EQ(lines[2].nEndNote, 6);
}
