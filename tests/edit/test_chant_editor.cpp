// The editing core with plain numbers: hit tests, the insertion point, the selection, the edits and
// their undo steps, over staff lines set up by hand.
#include "ChantEditor.h"
#include "EditorTestSupport.h"
#include "ChantPage.h"
#include "Gabc.h"
#include "LineBreaks.h"
#include "NMADoc.h"
#include "NoteClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <cstring>

namespace {

using neumora::test::PlainHost;
using neumora::test::Records;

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
    PlainHost host{doc};
    CChantEditor editor{&doc, page, &host};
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
    neumora::BreakLines(n, lines, 3);
    const int expected[3][4] = {{0, 40, 0, 2}, {40, 60, 2, 3}, {60, 80, 3, 4}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(lines[i].nStripStart, expected[i][0]) << i;
        EXPECT_EQ(lines[i].nStripEnd, expected[i][1]) << i;
        EXPECT_EQ(lines[i].nFirstNote, expected[i][2]) << i;
        EXPECT_EQ(lines[i].nEndNote, expected[i][3]) << i;
    }

    // Room to spare: the last line ends at its last record's left edge; later lines hold nothing.
    lines[2].nCapacity = 500;
    neumora::BreakLines(n, lines, 3);
    EXPECT_EQ(lines[2].nStripEnd, 100);
    EXPECT_EQ(lines[2].nEndNote, 6);
}

TEST_F(ChantEditorTest, KeysFromTwentyOnNotesAtZeroTwentyForty)
{
    const struct {
        const char* key;
        void (CChantEditor::*press)();
        int count, pos;
        int firstLeft; // left edge of the first record afterwards
    } cases[] = {
        {"Backspace", &CChantEditor::BackspaceKey, 2, 0, 0},
        {"Delete", &CChantEditor::DeleteKey, 2, 20, 0},
        {"Left", &CChantEditor::LeftKey, 3, 0, 0},
        {"Right", &CChantEditor::RightKey, 3, 40, 0},
        {"End", &CChantEditor::EndKey, 3, 50, 0},
        {"Home", &CChantEditor::HomeKey, 3, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        doc.m_notation.ClearNotes();
        ThreeNotes();
        editor.SetInsertionPoint(20);
        (editor.*c.press)();
        EXPECT_EQ(doc.m_notation.m_nCount, c.count);
        EXPECT_EQ(editor.m_nInsertPos, c.pos);
    }
    // Backspace deleted the first note, Delete the second: the steps tell them apart.
    doc.m_notation.ClearNotes();
    ThreeNotes();
    doc.m_notation.m_notes[1].step = 3;
    editor.SetInsertionPoint(20);
    editor.BackspaceKey();
    EXPECT_EQ(doc.m_notation.m_notes[0].step, 3);

    // At the ends nothing is deleted and the insertion point stays.
    editor.SetInsertionPoint(0);
    editor.BackspaceKey();
    EXPECT_EQ(doc.m_notation.m_nCount, 2);
    EXPECT_EQ(editor.m_nInsertPos, 0);
    editor.EndKey();
    const int end = editor.m_nInsertPos;
    editor.DeleteKey();
    EXPECT_EQ(doc.m_notation.m_nCount, 2);
    EXPECT_EQ(editor.m_nInsertPos, end);
}

TEST_F(ChantEditorTest, EntryAdvancesPastTheNoteAndAFullStoreRefusesSilently)
{
    doc.m_notation.m_nSpacing = 10;
    ASSERT_TRUE(editor.EnterNote(GLYPH_PUNCTUM, 0, 0));
    // The advance is 20, clamped to the end of the strip: the new note's right edge.
    EXPECT_EQ(editor.m_nInsertPos, 10);
    ASSERT_TRUE(editor.EnterNote(GLYPH_PUNCTUM, NF_DOT, 2));
    EXPECT_EQ(doc.m_notation.m_notes[1].step, 2);
    EXPECT_EQ(doc.m_notation.m_notes[1].flags & NF_DOT, NF_DOT);

    doc.m_notation.ClearNotes();
    for (int i = 0; i < MAX_NOTES; ++i)
        doc.m_notation.AddNote(i, GLYPH_PUNCTUM, 0, 0);
    editor.SetInsertionPoint(0);
    const QByteArray full = Records(doc);
    EXPECT_FALSE(editor.EnterNote(GLYPH_PUNCTUM, 0, 4));
    EXPECT_EQ(Records(doc), full);
    EXPECT_EQ(editor.m_nInsertPos, 0);
}

TEST_F(ChantEditorTest, MakeComplexJoinsThroughTheClipboardAndMakeSimpleSplits)
{
    ThreeNotes();
    editor.SetInsertionPoint(0);
    ASSERT_TRUE(editor.SelectTrackedRect(tagRect{105, -100, 150, -220}));
    ASSERT_EQ(editor.m_lstSelection.size(), 3);
    editor.ToggleComplex();
    const CNotation& n = doc.m_notation;
    ASSERT_EQ(n.m_nCount, 3);
    EXPECT_EQ(n.m_notes[0].complexPart, CP_FIRST);
    EXPECT_EQ(n.m_notes[1].complexPart, CP_INNER);
    EXPECT_EQ(n.m_notes[2].complexPart, CP_LAST);
    EXPECT_FALSE(n.m_notes[0].flags & NF_VEPISEMA_FRONT_LONG) << "three notes at one pitch have no leading stem";
    EXPECT_FALSE(editor.m_bSelection);

    // The rebuilt notes are on the clipboard: three 40-byte records, glyph first.
    const QByteArray block = QGuiApplication::clipboard()->mimeData()->data(neumora::NoteClipboardFormat());
    ASSERT_EQ(block.size(), 120);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(block[40 * i], GLYPH_PUNCTUM);
    EXPECT_EQ(neumora::SystemNoteClipboard().ReadRecords()[2].complexPart, CP_LAST);

    // The joined neume has no gaps inside: the band over it now covers 0 ... 30.
    ASSERT_TRUE(editor.SelectTrackedRect(tagRect{105, -100, 130, -220}));
    EXPECT_TRUE(editor.IsSelectionComplex());
    editor.ToggleComplex();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(n.m_notes[i].complexPart, CP_SINGLE) << i;
}

TEST_F(ChantEditorTest, MakeComplexOnARisingGroupWritesAPesWithoutAVirgaReversa)
{
    doc.m_notation.m_nSpacing = 10;
    for (int step : {0, 1})
        doc.m_notation.AddNote(doc.m_notation.m_nCount, GLYPH_PUNCTUM, 0, step);
    editor.SetInsertionPoint(0);
    ASSERT_TRUE(editor.SelectTrackedRect(tagRect{105, -100, 130, -220}));
    ASSERT_EQ(editor.m_lstSelection.size(), 2);
    editor.ToggleComplex();
    ASSERT_EQ(doc.m_notation.m_notes[1].complexPart, CP_LAST);
    const QByteArray gabc = neumora::WriteGabc(doc.m_notation, {}).text;
    const qsizetype body = gabc.indexOf("%%");
    ASSERT_GE(body, 0);
    EXPECT_FALSE(gabc.mid(body).contains('V')) << gabc.constData();
}

TEST_F(ChantEditorTest, PastedRecordsAreLaidOutAndAFullStoreKeepsTheLastOnes)
{
    ThreeNotes();
    tagNoteDef foreign{};
    foreign.glyph = GLYPH_RHOMBUS;
    foreign.step = 1;
    foreign.rect = tagRect{-5000, 7, 99999, -3};
    foreign.gap = 12345;
    foreign.reserved = 77;
    editor.SetInsertionPoint(20);
    EXPECT_EQ(editor.InsertRecords({foreign, foreign}), 2);
    const CNotation& n = doc.m_notation;
    ASSERT_EQ(n.m_nCount, 5);
    EXPECT_EQ(n.m_notes[1].glyph, GLYPH_RHOMBUS);
    EXPECT_EQ(n.m_notes[1].rect.left, 20) << "laid out where it went, not where it came from";
    EXPECT_EQ(n.m_notes[1].gap, 10);
    EXPECT_EQ(n.m_notes[1].reserved, 0);
    EXPECT_EQ(editor.m_nInsertPos, 60);

    // Only room for one: the last record of the block goes in.
    doc.m_notation.ClearNotes();
    for (int i = 0; i < MAX_NOTES - 1; ++i)
        doc.m_notation.AddNote(i, GLYPH_PUNCTUM, 0, 0);
    tagNoteDef first = foreign, last = foreign;
    first.step = -3;
    last.step = 4;
    editor.SetInsertionPoint(0);
    EXPECT_EQ(editor.InsertRecords({first, last}), 1);
    EXPECT_EQ(n.m_notes[0].step, 4);
}

TEST_F(ChantEditorTest, EveryKindOfEditUndoesExactlyAndTheCleanStateFollows)
{
    ThreeNotes();
    doc.m_notation.Layout();
    doc.SetModifiedFlag(false);
    QUndoStack& stack = CDocumentEdits::Of(&doc).Stack();
    stack.setClean();
    const QByteArray original = Records(doc);

    const struct {
        const char* name;
        std::function<void()> edit;
    } edits[] = {
        {"note", [&] { editor.SetInsertionPoint(20); editor.EnterNote(GLYPH_QUILISMA, NF_ICTUS, 3); }},
        {"delete", [&] { editor.SetInsertionPoint(20); editor.DeleteKey(); }},
        {"backspace", [&] { editor.SetInsertionPoint(40); editor.BackspaceKey(); }},
        {"selection", [&] { editor.SelectTrackedRect(tagRect{105, -100, 130, -220}); editor.DeleteKey(); }},
        {"complex", [&] { editor.SelectTrackedRect(tagRect{105, -100, 150, -220}); editor.ToggleComplex(); }},
        {"clef", [&] { editor.SetClef(false, 3); }},
    };
    for (const auto& e : edits) {
        SCOPED_TRACE(e.name);
        const int clefLine = doc.m_notation.m_nClefLine;
        e.edit();
        const QByteArray edited = Records(doc);
        EXPECT_TRUE(doc.IsModified());
        ASSERT_TRUE(editor.CanUndo());
        editor.Undo();
        EXPECT_EQ(Records(doc), original);
        EXPECT_EQ(doc.m_notation.m_nClefLine, clefLine);
        EXPECT_FALSE(doc.IsModified()) << "back at the saved state";
        editor.Redo();
        EXPECT_EQ(Records(doc), edited);
        EXPECT_TRUE(doc.IsModified());
        editor.Undo();
    }
    EXPECT_EQ(stack.count(), 1) << "each new edit replaced the one undone before it";

    // Undo brings the selection and the insertion point back where the edit found them.
    editor.SetInsertionPoint(0);
    ASSERT_TRUE(editor.SelectTrackedRect(tagRect{125, -100, 150, -220}));
    editor.BackspaceKey();
    ASSERT_EQ(doc.m_notation.m_nCount, 1);
    editor.Undo();
    EXPECT_TRUE(editor.m_bSelection);
    ASSERT_EQ(editor.m_lstSelection.size(), 2);
    EXPECT_EQ(editor.m_lstSelection[0].rect.left, 20);
    EXPECT_EQ(editor.m_nInsertPos, 0);

    // A step keeps the records of its range only.
    editor.ClearSelection();
    editor.SetInsertionPoint(20);
    editor.EnterNote(GLYPH_PUNCTUM, 0, 1);
    EXPECT_EQ(stack.command(stack.index() - 1)->text(), "Note");
}

TEST_F(ChantEditorTest, SettingsChangesAreOneStepAndNothingChangedIsNone)
{
    doc.SetModifiedFlag(false);
    QUndoStack& stack = CDocumentEdits::Of(&doc).Stack();
    CEditScope* scope = editor.BeginEdit("Options");
    editor.EndEdit(scope);
    EXPECT_EQ(stack.count(), 0);
    EXPECT_FALSE(doc.IsModified());

    const int width = doc.m_settings.m_nPageWidth, spacing = doc.m_notation.m_nSpacing;
    scope = editor.BeginEdit("Page Setup");
    doc.SetPageSize(1100, 850);
    doc.m_notation.m_nSpacing = 25;
    editor.EndEdit(scope);
    ASSERT_EQ(stack.count(), 1);
    editor.Undo();
    EXPECT_EQ(doc.m_settings.m_nPageWidth, width);
    EXPECT_EQ(doc.m_notation.m_nSpacing, spacing);
    EXPECT_EQ(host.rebuilds, 1) << "the view lays the old page out again";
    editor.Redo();
    EXPECT_EQ(doc.m_settings.m_nPageWidth, 1100);
    EXPECT_EQ(doc.m_notation.m_nSpacing, 25);
}

TEST_F(ChantEditorTest, AnEditBegunInsideAnotherIsRecordedOnceInItsStep)
{
    // A note entered while a settings edit is open, into an empty chant and into one with notes:
    // undone, the chant is as it was, with no note more or less.
    for (const bool withNotes : {false, true}) {
        SCOPED_TRACE(withNotes ? "with notes" : "empty");
        CNMADoc d;
        PlainHost h{d};
        CChantPage p{&d};
        p.m_nLines = 1;
        p.m_lines[0] = page.m_lines[0];
        CChantEditor e{&d, p, &h};
        if (withNotes)
            for (int i = 0; i < 2; ++i)
                d.m_notation.AddNote(i, GLYPH_PUNCTUM, 0, i);
        const QByteArray original = Records(d);
        QUndoStack& stack = CDocumentEdits::Of(&d).Stack();
        CEditScope* scope = e.BeginEdit("Options");
        e.EnterNote(GLYPH_PUNCTUM, 0, 4);
        d.m_notation.m_nSpacing = 30;
        e.EndEdit(scope);
        ASSERT_EQ(stack.count(), 1);
        EXPECT_EQ(d.m_notation.m_nCount, withNotes ? 3 : 1);
        e.Undo();
        EXPECT_EQ(Records(d), original);
        EXPECT_EQ(d.m_notation.m_nSpacing, 10);
        EXPECT_FALSE(e.CanUndo());
        // The store still takes notes, and the next edit is a step of its own again.
        e.EnterNote(GLYPH_PUNCTUM, 0, 1);
        EXPECT_EQ(d.m_notation.m_nCount, withNotes ? 3 : 1);
        EXPECT_EQ(stack.count(), 1);
    }
}

TEST_F(ChantEditorTest, TypingInOneTextIsOneStep)
{
    QUndoStack& stack = CDocumentEdits::Of(&doc).Stack();
    const QString before = doc.m_notation.m_strTitle;
    for (const char* typed : {"K", "Ky", "Kyr"}) {
        const tagChantTexts old = doc.m_notation.ChantTexts();
        doc.m_notation.m_strTitle = typed;
        CEditScope::CommitTexts(&doc, &editor, old);
    }
    const tagChantTexts old = doc.m_notation.ChantTexts();
    doc.m_notation.m_strMode = "I";
    CEditScope::CommitTexts(&doc, &editor, old);
    ASSERT_EQ(stack.count(), 2) << "the title's typing, then the mode's";
    editor.Undo();
    EXPECT_EQ(doc.m_notation.m_strMode, "VIII a");
    EXPECT_EQ(doc.m_notation.m_strTitle, "Kyr");
    editor.Undo();
    EXPECT_EQ(doc.m_notation.m_strTitle, before);
    EXPECT_EQ(host.reloads, 2);
}

TEST_F(ChantEditorTest, CutThenPasteGivesTheNotesBackAndPasteReplacesASelection)
{
    ThreeNotes();
    doc.m_notation.m_notes[1].step = 2;
    doc.m_notation.m_notes[2].step = 4;
    doc.m_notation.Layout();
    const QByteArray original = Records(doc);
    editor.SetInsertionPoint(20);
    ASSERT_TRUE(editor.SelectTrackedRect(tagRect{125, -100, 150, -220}));
    const QList<tagNoteDef> cut = editor.m_lstSelection;
    editor.CutSelection();
    ASSERT_EQ(doc.m_notation.m_nCount, 1);
    EXPECT_EQ(editor.PasteRecords(cut), 2);
    EXPECT_EQ(Records(doc), original);

    // Over a selection: the selected notes go, the pasted ones come in where the band began.
    editor.SetInsertionPoint(0);
    ASSERT_TRUE(editor.SelectTrackedRect(tagRect{105, -100, 110, -220}));
    tagNoteDef rhombus{};
    rhombus.glyph = GLYPH_RHOMBUS;
    editor.PasteRecords({rhombus});
    ASSERT_EQ(doc.m_notation.m_nCount, 3);
    EXPECT_EQ(doc.m_notation.m_notes[0].glyph, GLYPH_RHOMBUS);
    EXPECT_EQ(doc.m_notation.m_notes[1].step, 2);
    editor.Undo();
    EXPECT_EQ(Records(doc), original) << "the paste over a selection is one step";
}

// Insert Whitespace puts a spacer at the insertion point, the insertion point after it, as one
// undo step. An empty chant has no note to give room to.
TEST_F(ChantEditorTest, InsertWhitespaceEntersASpacerAtTheInsertionPoint)
{
    EXPECT_FALSE(editor.CanInsertWhitespace());
    EXPECT_FALSE(editor.InsertWhitespace());

    ThreeNotes();
    doc.m_notation.Layout();
    doc.SetModifiedFlag(false);
    const QByteArray before = Records(doc);
    editor.SetInsertionPoint(20);
    EXPECT_TRUE(editor.CanInsertWhitespace());
    EXPECT_TRUE(editor.InsertWhitespace());
    ASSERT_EQ(doc.m_notation.m_nCount, 4);
    EXPECT_EQ(doc.m_notation.m_notes[1].glyph, GLYPH_SPACER);
    EXPECT_EQ(editor.m_nInsertPos, doc.m_notation.m_notes[2].rect.left);
    EXPECT_TRUE(doc.IsModified());

    editor.Undo();
    EXPECT_EQ(Records(doc), before);
    EXPECT_FALSE(doc.IsModified());
}
