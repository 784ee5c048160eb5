/*
 * Checks the chant's record store: where inserted and deleted records land on the horizontal
 * strip, how a strip position maps back to a record, and which flags the layout sets. AddNote,
 * InsertNote and DeleteNote leave the geometry up to date and return the advance by which the
 * strip grew or shrank, 0 when nothing was done. After a direct change to a record or the clef,
 * the tests call Layout before they read positions. With the default clef and spacing a single
 * note is 10 wide with a gap of 10, and y values are negative, growing upwards.
 */
#include "Notation.h"
#include "RecordBuilders.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

using neumora::test::Record;

namespace {

// A store with the defaults of a new chant; heap-held because the record array is large.
std::unique_ptr<CNotation> NewStore()
{
    auto n = std::make_unique<CNotation>();
    n->SetDefaults();
    return n;
}

TEST(Notation, DefaultsOfANewChant)
{
    const auto n = NewStore();
    EXPECT_EQ(n->m_strTitle, "Title");
    EXPECT_EQ(n->m_strMode, "VIII a");
    EXPECT_EQ(n->m_strInitial, "A");
    EXPECT_TRUE(n->m_strLyrics.isEmpty());
    EXPECT_EQ(n->m_nSpacing, 10);
    EXPECT_EQ(n->m_nCount, 0);
    int isDo, flat, line;
    n->GetClef(isDo, flat, line);
    EXPECT_EQ(isDo, 1);
    EXPECT_EQ(flat, 0);
    EXPECT_EQ(line, 3);
}

TEST(Notation, EmptyStorePositions)
{
    auto n = NewStore();
    EXPECT_EQ(n->GetEndX(), 0);
    EXPECT_EQ(n->IndexFromX(0), 0);
    EXPECT_EQ(n->IndexFromX(-5), 0);
    // With no records there is nothing to the right of 0, and the answer is -1 rather than an
    // insertion index.
    EXPECT_EQ(n->IndexFromX(5), -1);
    EXPECT_EQ(n->SnapToNoteStart(0), 0);
    EXPECT_EQ(n->NextNoteStop(0), 0);
    EXPECT_EQ(n->DeleteNote(0), 0);
    // Starts at a value that cannot be right, to show that a failed search still writes the index.
    int index = 7;
    tagNoteDef* found = nullptr;
    EXPECT_FALSE(n->FindNoteAt(0, index, found));
    EXPECT_EQ(index, 0);
}

TEST(Notation, InsertBeyondTheEndOfAnEmptyStoreAppends)
{
    auto n = NewStore();
    // An index outside the store is brought to the nearest end: 5 appends to the empty store, and
    // -3 below inserts at the front and pushes the first note to 20. The result is the width 10
    // plus the gap 10.
    EXPECT_EQ(n->AddNote(5, GLYPH_PUNCTUM, 0, 0), 20);
    ASSERT_EQ(n->m_nCount, 1);
    EXPECT_EQ(n->m_notes[0].rect, (tagRect{0, -40, 10, -50}));
    EXPECT_EQ(n->m_notes[0].gap, 10);
    EXPECT_EQ(n->AddNote(-3, GLYPH_FLAT, 0, 1), 20);
    EXPECT_EQ(n->m_notes[0].glyph, GLYPH_FLAT);
    EXPECT_EQ(n->m_notes[1].rect.left, 20);
}

TEST(Notation, ThreeSingleNotesOnTheStrip)
{
    auto n = NewStore();
    for (int i = 0; i < 3; ++i)
        n->AddNote(i, GLYPH_PUNCTUM, 0, i);
    EXPECT_EQ(n->m_notes[0].rect.left, 0);
    EXPECT_EQ(n->m_notes[1].rect.left, 20);
    EXPECT_EQ(n->m_notes[2].rect.left, 40);
    EXPECT_EQ(n->GetEndX(), 50);

    // The boxes are 0-10, 20-30 and 40-50. The end of the strip is 50, without the last gap, but
    // the stop after the last note is 60, gap included. From 60 on, or left of 0, the next stop
    // falls back to the end, 50.
    struct { int x, index, snap, next; } cases[] = {
        {0, 0, 0, 20},   {1, 1, 0, 20},   {19, 1, 0, 20},  {20, 1, 20, 40},
        {39, 2, 20, 40}, {40, 2, 40, 60}, {49, 3, 40, 60}, {50, 3, 50, 60},
        {51, 2, 50, 60}, {59, 2, 50, 60}, {60, 2, 50, 50}, {-1, 0, 0, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(n->IndexFromX(c.x), c.index);
        EXPECT_EQ(n->SnapToNoteStart(c.x), c.snap);
        EXPECT_EQ(n->NextNoteStop(c.x), c.next);
    }

    int index = -1;
    tagNoteDef* found = nullptr;
    // The gap belongs to the note before it: 39 lies past the second box, which ends at 30, and
    // still finds index 1. At 60 nothing is found and the index becomes the count, 3.
    ASSERT_TRUE(n->FindNoteAt(39, index, found));
    EXPECT_EQ(index, 1);
    EXPECT_EQ(found, &n->m_notes[1]);
    EXPECT_FALSE(n->FindNoteAt(60, index, found));
    EXPECT_EQ(index, 3);
}

TEST(Notation, ComplexNeumeAbutsAndTakesOneGap)
{
    auto n = NewStore();
    n->InsertNote(0, Record(GLYPH_PUNCTUM, 0, 0, CP_FIRST));
    n->InsertNote(1, Record(GLYPH_PUNCTUM, 1, 0, CP_INNER));
    EXPECT_EQ(n->InsertNote(2, Record(GLYPH_PUNCTUM, 2, 0, CP_LAST)), 20);
    n->InsertNote(3, Record(GLYPH_PUNCTUM, 3));
    const int lefts[] = {0, 10, 20, 40};
    // Only the last part of a neume carries the gap, so its three boxes touch at 0, 10 and 20 and
    // the next note starts at 20 + 10 + 10 = 40.
    const int gaps[] = {0, 0, 10, 10};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(n->m_notes[i].rect.left, lefts[i]) << i;
        EXPECT_EQ(n->m_notes[i].gap, gaps[i]) << i;
    }
    // Inside a neume the advance has no gap.
    EXPECT_EQ(n->InsertNote(1, Record(GLYPH_PUNCTUM, 0, 0, CP_INNER)), 10);
    EXPECT_EQ(n->DeleteNote(1), 10);
    EXPECT_EQ(n->DeleteNote(2), 20);
    EXPECT_EQ(n->DeleteNote(3), 0);
}

TEST(Notation, PitchPlacementWithTheDefaultClef)
{
    // Each step is 10 units, so the bottom is -50 + 10 * step, held between -120 and -10. Step 4
    // reaches -10 and takes a ledger line; step 5 would reach 0, so it stays at -10 and is flagged
    // as above instead.
    struct { int step, bottom, layoutFlags; } cases[] = {
        {0, -50, 0},           {4, -10, NF_LEDGER}, {-6, -110, NF_LEDGER}, {-7, -120, 0},
        {5, -10, NF_ABOVE},    {9, -10, NF_ABOVE},  {-8, -120, NF_BELOW},  {3, -20, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        auto n = NewStore();
        n->AddNote(0, GLYPH_PUNCTUM, NF_DOT | NF_ICTUS, c.step);
        EXPECT_EQ(n->m_notes[0].rect.bottom, c.bottom);
        EXPECT_EQ(n->m_notes[0].rect.top, c.bottom + 10);
        EXPECT_EQ(n->m_notes[0].flags, NF_DOT | NF_ICTUS | c.layoutFlags);
    }
}

TEST(Notation, ChangingTheClefRecomputesLayoutBits)
{
    auto n = NewStore();
    n->AddNote(0, GLYPH_PUNCTUM, 0, 4);   // upper ledger with the Do clef
    n->AddNote(1, GLYPH_PUNCTUM, 0, 5);   // above the range with the Do clef
    // The Fa clef on the same line raises the base by 40: step 0 moves from -50 to -10 and now
    // needs the ledger, while step 4 leaves the range. The old ledger bit has to go when the above
    // bit is set.
    n->SetClef(0, 0, 3);
    n->Layout();
    EXPECT_EQ(n->m_notes[0].rect.bottom, -10);
    EXPECT_EQ(n->m_notes[0].flags, NF_ABOVE);
    n->m_notes[0].step = 0;
    n->m_notes[1].step = -4;
    n->Layout();
    EXPECT_EQ(n->m_notes[0].rect.bottom, -10);
    EXPECT_EQ(n->m_notes[0].flags, NF_LEDGER);
    EXPECT_EQ(n->m_notes[1].rect.bottom, -50);   // F below middle C on line 3
    EXPECT_EQ(n->m_notes[1].flags, 0);
}

TEST(Notation, ClefsAndPausasKeepTheirFlags)
{
    auto n = NewStore();
    n->InsertNote(0, Record(GLYPH_PAUSA_MAJOR, 9, NF_ABOVE | NF_DOT));
    n->InsertNote(1, Record(GLYPH_CLEF_FA, 2, NF_BELOW));
    n->InsertNote(2, Record(GLYPH_PUNCTUM, 0));
    // A pausa has a fixed box whatever its step, here 9, and the layout leaves even the above bit
    // alone, which it would recompute for a note.
    EXPECT_EQ(n->m_notes[0].rect, (tagRect{0, -25, 10, -35}));
    EXPECT_EQ(n->m_notes[0].flags, NF_ABOVE | NF_DOT);
    // A clef record stands on its line (its step) as the opening clef does.
    EXPECT_EQ(n->m_notes[1].rect.bottom, 20 * 2 - 120);
    EXPECT_EQ(n->m_notes[1].flags, NF_BELOW);
    // The clef record does not move the base of the notes after it.
    EXPECT_EQ(n->m_notes[2].rect.bottom, -50);
}

TEST(Notation, LayoutTouchesOnlyLayoutBitsAndResetsReserved)
{
    auto n = NewStore();
    // Content bits, including one without a name here, must survive the layout; the above and
    // below bits passed in with them are dropped because step 0 is within the range.
    const int content = 0x00FF | NF_MARK | 0x40000;
    n->InsertNote(0, Record(GLYPH_PUNCTUM, 0, content | NF_ABOVE | NF_BELOW));
    EXPECT_EQ(n->m_notes[0].flags, content);
    n->m_notes[0].reserved = 10;
    n->Layout();
    EXPECT_EQ(n->m_notes[0].reserved, 0);
    EXPECT_EQ(n->m_notes[0].rect.right, 10);
}

TEST(Notation, FullStoreRefusesInsertion)
{
    auto n = NewStore();
    for (int i = 0; i < MAX_NOTES; ++i)
        ASSERT_EQ(n->AddNote(i, GLYPH_PUNCTUM, 0, i % 5), 20) << i;
    // A copy, not a reference, so that the comparison after the refused insertion is against the
    // old position.
    const tagNoteDef last = n->m_notes[MAX_NOTES - 1];
    EXPECT_EQ(n->AddNote(0, GLYPH_FLAT, 0, 0), 0);
    EXPECT_EQ(n->m_nCount, MAX_NOTES);
    EXPECT_EQ(n->m_notes[0].glyph, GLYPH_PUNCTUM);
    EXPECT_EQ(n->m_notes[MAX_NOTES - 1].rect, last.rect);
    // The last box ends one gap short of the full advance, hence the 10 taken off.
    EXPECT_EQ(n->GetEndX(), 20 * MAX_NOTES - 10);
}

TEST(Notation, DeleteMovesTheRestDown)
{
    auto n = NewStore();
    for (int i = 0; i < 4; ++i)
        n->AddNote(i, GLYPH_PUNCTUM, 0, i);
    EXPECT_EQ(n->DeleteNote(-1), 0);
    EXPECT_EQ(n->DeleteNote(4), 0);
    EXPECT_EQ(n->DeleteNote(1), 20);
    ASSERT_EQ(n->m_nCount, 3);
    // The record with step 2 takes the freed index and slides from 40 to 20, so indices and
    // positions held from before a deletion no longer fit.
    EXPECT_EQ(n->m_notes[1].step, 2);
    EXPECT_EQ(n->m_notes[1].rect.left, 20);
    EXPECT_EQ(n->m_notes[2].step, 3);
}

TEST(Notation, SelectInRect)
{
    auto n = NewStore();
    for (int i = 0; i < 3; ++i)
        n->AddNote(i, GLYPH_PUNCTUM, 0, 0);   // boxes 0-10, 20-30, 40-50, y -50 ... -40
    // The corners may come in either order, as a drag can run in any direction. A record counts
    // only where the areas overlap, so the rectangle from 10 to 20, lying exactly between two
    // boxes, selects nothing.
    struct { tagRect r; QList<int> lefts; } cases[] = {
        {{5, -30, 25, -45}, {0, 20}},
        {{25, -45, 5, -30}, {0, 20}},     // right to left, bottom to top
        {{5, -45, 25, -30}, {0, 20}},
        {{10, -30, 20, -60}, {}},         // touches the edges only
        {{0, -40, 50, -30}, {}},          // touches the tops only
        {{-100, 100, 100, -100}, {0, 20, 40}},
    };
    for (const auto& c : cases) {
        // Seeded with one record to show that the selection is appended and not cleared first; the
        // loop below therefore starts at 1.
        QList<tagNoteDef> list{Record(GLYPH_FLAT, 0)};
        EXPECT_EQ(n->SelectInRect(c.r, list), !c.lefts.isEmpty());
        QList<int> lefts;
        for (qsizetype i = 1; i < list.size(); ++i)
            lefts << list[i].rect.left;
        EXPECT_EQ(lefts, c.lefts);
        EXPECT_EQ(list.first().glyph, GLYPH_FLAT);   // appended at the tail
    }
}

TEST(Notation, MakeComplexAndSimple)
{
    QList<tagNoteDef> one{Record(GLYPH_PUNCTUM, 0)};
    EXPECT_EQ(CNotation::MakeComplex(one), 1);
    EXPECT_EQ(one[0].complexPart, CP_SINGLE);
    EXPECT_EQ(one[0].flags, 0);

    // The leading stem's bit goes only to a neume that falls from its first note.
    QList<tagNoteDef> rising{Record(GLYPH_PUNCTUM, 0), Record(GLYPH_PUNCTUM, 1)};
    EXPECT_EQ(CNotation::MakeComplex(rising), 2);
    EXPECT_EQ(rising[0].complexPart, CP_FIRST);
    EXPECT_EQ(rising[0].flags, 0);
    EXPECT_EQ(rising[1].complexPart, CP_LAST);
    // What counts is the move from the first note to the second: this neume ends as high as it
    // began and still gets the stem.
    QList<tagNoteDef> falling{Record(GLYPH_PUNCTUM, 1), Record(GLYPH_PUNCTUM, 0), Record(GLYPH_PUNCTUM, 1)};
    CNotation::MakeComplex(falling);
    EXPECT_EQ(falling[0].flags, NF_VEPISEMA_FRONT_LONG);

    QList<tagNoteDef> four{Record(GLYPH_PUNCTUM, 1), Record(GLYPH_PUNCTUM, 0), Record(GLYPH_PUNCTUM, 0), Record(GLYPH_PUNCTUM, 0)};
    CNotation::MakeComplex(four);
    EXPECT_EQ(four[1].complexPart, CP_INNER);
    EXPECT_EQ(four[2].complexPart, CP_INNER);
    EXPECT_EQ(four[3].complexPart, CP_LAST);
    CNotation::MakeSimple(four);
    for (const tagNoteDef& r : four)
        EXPECT_EQ(r.complexPart, CP_SINGLE);
    // Undoing the neume resets the parts only; the stem bit given by MakeComplex stays on the
    // first note.
    EXPECT_EQ(four[0].flags, NF_VEPISEMA_FRONT_LONG);
}

TEST(Notation, AbsurdValuesGiveDefinedGeometry)
{
    auto n = NewStore();
    n->m_nSpacing = std::numeric_limits<int>::max();
    n->SetClef(1, 0, std::numeric_limits<int>::min());
    // Each insertion goes to the front, so the final order is step 0, the clef, then the huge
    // step. The additions must stop at the int limit, since signed overflow is undefined in C++:
    // 10 plus the maximal gap becomes the maximum.
    n->InsertNote(0, Record(GLYPH_PUNCTUM, std::numeric_limits<int>::max()));
    n->InsertNote(0, Record(GLYPH_CLEF_DO, std::numeric_limits<int>::min()));
    n->InsertNote(0, Record(GLYPH_PUNCTUM, 0));
    EXPECT_EQ(n->m_notes[0].flags, NF_BELOW);
    EXPECT_EQ(n->m_notes[2].rect.left, std::numeric_limits<int>::max());
    EXPECT_EQ(n->NextNoteStop(5), std::numeric_limits<int>::max());
    EXPECT_EQ(n->IndexFromX(std::numeric_limits<int>::max()), 1);
}

} // namespace
