// The preview staff: what a click sends for each mode and row, and what is drawn.
#include "InputBarFixture.h"
#include "NoteDef.h"
#include "Palettes.h"
#include "RecordingDC.h"

using neumora::test::CRecordingView;

namespace {

// One click and its result: the clef and line announced by the view, the row clicked, counted from
// 0 at the top, and the step expected.
struct PitchCase {
    char clef;
    int line;
    int row;
    int step;
};

} // namespace

TEST_F(InputBarTest, ClickEntersThePitchOfItsRowUnderTheClef)
{
    const PitchCase cases[] = {
        {'B', 3, 4, 0}, {'B', 3, 0, 4}, {'B', 3, 12, -8}, {'C', 3, 4, -4},
        // The clef's own line gives do (Do clef) or fa (Fa clef) on every line.
        {'B', 4, 2, 0}, {'B', 1, 8, 0}, {'C', 2, 6, -4},
    };
    for (const PitchCase& c : cases) {
        // Every case starts with an empty list; the answer to the announcement is stored too, but
        // Notes leaves it out.
        view.received.clear();
        Announce(&view, c.clef, c.line);
        ClickRow(c.row);
        ASSERT_EQ(view.Notes().size(), 1u) << c.clef << c.line << " row " << c.row;
        const tagInputDef def = view.Notes()[0];
        EXPECT_EQ(def.nMode, 0);
        EXPECT_EQ(def.nGlyph, 'M');
        EXPECT_EQ(def.nPosition, c.step) << c.clef << c.line << " row " << c.row;
        EXPECT_EQ(def.nReserved, 0);
        EXPECT_EQ(view.received.back().bar, bar);
    }
}

TEST_F(InputBarTest, AccidentalsAndPausasIgnoreTheRow)
{
    Announce(&view, 'C', 2);
    // These are indexes of glyph buttons, not rows of the staff: 7 is Natural and 8 is Te (Flat).
    for (int glyphRow : {7, 8}) {
        Press(GlyphButton(glyphRow));
        for (int row : {0, 5, 12})
            ClickRow(row);
    }
    buttons->OnCommand(ID_MODE_PAUSAS);
    Press(GlyphButton(3));
    for (int row : {0, 6, 12})
        ClickRow(row);

    const std::vector<tagInputDef> notes = view.Notes();
    // Two accidentals and one pausa, each clicked on three rows, make nine records in the order of
    // the clicks. Accidentals carry position -1 and pausas 0, whatever the row.
    ASSERT_EQ(notes.size(), 9u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(notes[i].nGlyph, i < 3 ? 'E' : 'D');
        EXPECT_EQ(notes[i].nPosition, -1);
    }
    for (int i = 6; i < 9; ++i) {
        EXPECT_EQ(notes[i].nMode, 2);
        EXPECT_EQ(notes[i].nGlyph, 'I');
        EXPECT_EQ(notes[i].nPosition, 0);
        EXPECT_EQ(notes[i].dwModifiers, 0u);
    }
}

TEST_F(InputBarTest, ClefModeOffersLinesFourThreeAndTwo)
{
    Announce(&view, 'B', 3);
    buttons->OnCommand(ID_MODE_CLEFS);
    Press(GlyphButton(1));
    // The clef zone is the left half now; the note zone enters nothing.
    ClickRow(4, 75);
    EXPECT_TRUE(view.Notes().empty());
    const int lines[13] = {4, 4, 4, 4, 3, 3, 2, 2, 2, 2, 2, 2, 2};
    for (int row = 0; row < 13; ++row) {
        view.received.clear();
        ClickRow(row, 20);
        ASSERT_EQ(view.Notes().size(), 1u) << row;
        EXPECT_EQ(view.Notes()[0].nMode, 1);
        EXPECT_EQ(view.Notes()[0].nGlyph, 'C');
        EXPECT_EQ(view.Notes()[0].nPosition, lines[row]) << row;
    }
}

TEST_F(InputBarTest, ClicksNeedTheZoneAndALiveView)
{
    // Nobody has announced itself yet.
    ClickRow(4);
    EXPECT_TRUE(view.received.empty());

    Announce(&view, 'B', 3);
    // The one message so far is the bar's answer to the announcement, which has no definition in
    // it.
    ASSERT_EQ(view.received.size(), 1u);
    EXPECT_FALSE(view.received[0].def.has_value());
    EXPECT_EQ(view.received[0].bar, bar);

    // The pointer has left the note zone: the click does nothing.
    MoveTo(QPoint(75, 60));
    EXPECT_TRUE(preview->m_bTracking);
    // Leaving the zone ends the tracking, and a click without tracking sends nothing, so the count
    // below stays at one.
    MoveTo(QPoint(20, 60));
    EXPECT_FALSE(preview->m_bTracking);
    QTest::mouseClick(preview, Qt::LeftButton, {}, QPoint(20, 60));
    EXPECT_EQ(view.received.size(), 1u);

    // Once the view has gone, there is no clef and nowhere to send.
    {
        auto gone = std::make_unique<CRecordingView>();
        Announce(gone.get(), 'B', 3);
    }
    // The view was destroyed at the end of the block above, so the bar must have let go of it by
    // itself. The drawing below shows no Do clef any more either.
    ClickRow(4);
    CRecordingDC dc;
    preview->Draw(dc);
    EXPECT_TRUE(dc.TextCalls("B").empty());
}

TEST_F(InputBarTest, AnswerToAnAnnouncementArrivesAfterIt)
{
    tagInputDef clef;
    clef.nMode = 1;
    clef.nGlyph = 'C';
    clef.nPosition = 4;
    // Called directly, because the fixture's Announce also runs the event loop and would hide the
    // order. The answer is queued, so the view receives nothing until its events are processed,
    // after the announcing call has returned.
    bar->AnnounceClef(&view, clef);
    EXPECT_TRUE(view.received.empty());
    QCoreApplication::processEvents();
    ASSERT_EQ(view.received.size(), 1u);
    EXPECT_FALSE(view.received[0].def.has_value());
}

TEST_F(InputBarTest, PreviewDrawsClefGlyphMarksAndLedgers)
{
    Announce(&view, 'C', 4);
    Press(ModifierButton(0));
    Press(ModifierButton(3));
    for (int row = 0; row < 13; ++row) {
        MoveTo(QPoint(75, row * 15 + 7));
        CRecordingDC dc;
        preview->Draw(dc);
        // The Fa clef on line 4, at its snapped row 4.
        ASSERT_EQ(dc.TextCalls("C").size(), 1u);
        EXPECT_EQ(dc.TextCalls("C")[0].from, QPoint(5, 57));
        const int baseline = 15 * (row + 1);
        for (const char* ch : {"M", "N", "O"}) {
            ASSERT_EQ(dc.TextCalls(ch).size(), 1u) << ch << row;
            EXPECT_EQ(dc.TextCalls(ch)[0].from, QPoint(70, baseline));
        }
        // On a ledger position, or hanging under the lower one: the ledger line at its place.
        const bool ledger = row == 0 || row == 10 || row == 11;
        EXPECT_EQ(dc.TextCalls("T").size(), ledger ? 1u : 0u) << row;
        if (ledger) {
            EXPECT_EQ(dc.TextCalls("T")[0].from, QPoint(64, row == 11 ? 15 * 11 : baseline));
        }
    }
    std::vector<int> staff;
    CRecordingDC dc;
    preview->Draw(dc);
    for (const tagDcCall& line : dc.CallsOf(tagDcCall::Line))
        if (line.from.y() == line.to.y())
            staff.push_back(line.from.y());
    EXPECT_EQ(staff, (std::vector<int>{38, 68, 98, 128}));
}

TEST_F(InputBarTest, PreviewIsSharpAtEveryPixelRatio)
{
    Announce(&view, 'B', 3);
    for (qreal dpr : {1.0, 1.5, 2.0}) {
        const QImage image = preview->Render(dpr);
        // Sizes that come out uneven are rounded to the nearest pixel: at a ratio of 1.5 the
        // height is 292.5 and becomes 293.
        EXPECT_EQ(image.size(), QSize(int(100 * dpr + 0.5), int(195 * dpr + 0.5)));
        // A staff line is whole black device rows across the grey half: no grey fringe.
        const int x = 10;
        int black = 0, grey = 0;
        // The scan covers only the first staff line, at 38 before scaling; the next is at 68.
        // Pixels that are neither black nor the background's 220 would be a blurred edge.
        for (int y = int(30 * dpr); y < int(46 * dpr); ++y) {
            const QRgb c = image.pixel(x, y);
            if (c == qRgb(0, 0, 0))
                ++black;
            else if (c != qRgb(220, 220, 220))
                ++grey;
        }
        // The line's thickness is rounded to whole device rows: 1 at a ratio of 1.0, and 2 at both
        // 1.5 and 2.0.
        EXPECT_EQ(black, std::max(1, int(dpr + 0.5))) << dpr;
        EXPECT_EQ(grey, 0) << dpr;
    }
}
