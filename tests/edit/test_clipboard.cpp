// Cut, Copy and Paste of notes on the editing core: the raw records on the clipboard, what a paste
// makes of any block it finds there, and the undo step of every cut and paste.
#include "ChantEditor.h"
#include "EditorTestSupport.h"
#include "ChantPage.h"
#include "NMADoc.h"
#include "NoteClipboard.h"

#include <QUndoStack>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <utility>

namespace {

using neumora::test::FakeClipboard;
using neumora::test::PlainHost;
using neumora::test::Records;

QClipboard& Clipboard()
{
    return *QGuiApplication::clipboard();
}

void PutBlock(const QByteArray& block)
{
    auto* data = new QMimeData;
    data->setData(neumora::NoteClipboardFormat(), block);
    Clipboard().setMimeData(data);
}

QByteArray Block()
{
    const QMimeData* data = Clipboard().mimeData();
    return data ? data->data(neumora::NoteClipboardFormat()) : QByteArray();
}

class ClipboardTest : public ::testing::Test {
protected:
    // One staff line 400 units long, its notes rectangle from x 100 (strip 0) down from y -100.
    // The chant: a dotted punctum at 0, a neume of three at 20, 30, 40, a pausa at 60; end 70.
    void SetUp() override
    {
        page.m_nLines = 1;
        page.m_lines[0].rcNotes = tagRect{100, -100, 500, -220};
        page.m_lines[0].nCapacity = 400;
        CNotation& n = doc.m_notation;
        n.ClearNotes();
        n.m_nSpacing = 10;
        n.AddNote(0, GLYPH_PUNCTUM, NF_DOT, -2);
        n.AddNote(1, GLYPH_QUILISMA, NF_EPISEMA_UPPER, 1);
        n.AddNote(2, GLYPH_PUNCTUM, 0, 2);
        n.AddNote(3, GLYPH_PUNCTUM, NF_ICTUS, 0);
        n.AddNote(4, GLYPH_PAUSA_MINOR, 0, 0);
        n.m_notes[1].complexPart = CP_FIRST;
        n.m_notes[2].complexPart = CP_INNER;
        n.m_notes[3].complexPart = CP_LAST;
        n.Layout();
        doc.SetModifiedFlag(false);
        original = Records(doc);
        Clipboard().clear();
    }
    // The band over strip x from ... to, the whole height of the staff.
    void Select(int from, int to)
    {
        ASSERT_TRUE(editor.SelectTrackedRect(tagRect{100 + from, -100, 100 + to, -220}));
    }

    CNMADoc doc;
    CChantPage page{&doc};
    PlainHost host{doc};
    CChantEditor editor{&doc, page, &host};
    QByteArray original;
};

} // namespace

TEST_F(ClipboardTest, CopyPutsTheSelectedRecordsRawWithNoHeader)
{
    EXPECT_FALSE(editor.CopySelection()) << "nothing selected";
    Clipboard().setText("kept");
    EXPECT_FALSE(editor.CopySelection());
    EXPECT_EQ(Clipboard().text(), "kept");

    Select(25, 45);
    ASSERT_TRUE(editor.CopySelection());
    const QByteArray block = Block();
    ASSERT_EQ(block.size(), 120);
    // The records as the store holds them, boxes and gaps included, padding zero.
    EXPECT_EQ(block, original.mid(40, 120));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(block[40 * i], doc.m_notation.m_notes[1 + i].glyph);
        EXPECT_EQ(block.mid(40 * i + 1, 3), QByteArray(3, '\0'));
    }
    EXPECT_TRUE(editor.m_bSelection) << "the selection stays";
    EXPECT_EQ(editor.m_lstSelection.size(), 3);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_FALSE(editor.CanUndo());
}

// The band dragged from right to left leaves the insertion point at its right end; the cut puts it
// where the cut notes began, so that a paste there gives the chant back byte for byte.
TEST_F(ClipboardTest, CutThenPasteGivesBackTheSameNotesAndEachIsOneUndoStep)
{
    editor.SetInsertionPoint(45);
    Select(25, 45);
    const tagEditState selected = editor.State();
    ASSERT_TRUE(editor.CutToClipboard());
    const CNotation& n = doc.m_notation;
    ASSERT_EQ(n.m_nCount, 2);
    EXPECT_EQ(n.m_notes[1].glyph, GLYPH_PAUSA_MINOR);
    EXPECT_EQ(editor.m_nInsertPos, 20);
    EXPECT_FALSE(editor.m_bSelection);
    EXPECT_TRUE(doc.IsModified());
    const QByteArray cut = Records(doc);

    EXPECT_EQ(editor.PasteClipboard(), 3);
    EXPECT_EQ(Records(doc), original) << "the neume is back, still joined";
    EXPECT_EQ(editor.m_nInsertPos, 60);

    editor.Undo();
    EXPECT_EQ(Records(doc), cut);
    EXPECT_EQ(editor.m_nInsertPos, 20);
    editor.Undo();
    EXPECT_EQ(Records(doc), original);
    EXPECT_EQ(editor.m_nInsertPos, selected.nInsertPos);
    EXPECT_EQ(editor.m_bSelection, 1);
    EXPECT_EQ(editor.m_lstSelection.size(), 3);
    EXPECT_FALSE(doc.IsModified());
    editor.Redo();
    editor.Redo();
    EXPECT_EQ(Records(doc), original);
    EXPECT_EQ(editor.m_nInsertPos, 60);
}

TEST_F(ClipboardTest, PasteOverASelectionReplacesItWhereItBegan)
{
    Select(0, 5);
    ASSERT_TRUE(editor.CopySelection()); // the dotted punctum
    editor.SetInsertionPoint(45);
    Select(25, 45);
    const tagEditState selected = editor.State();
    ASSERT_EQ(editor.PasteClipboard(), 1);
    const CNotation& n = doc.m_notation;
    ASSERT_EQ(n.m_nCount, 3);
    for (int i : {0, 1}) {
        EXPECT_EQ(n.m_notes[i].flags, NF_DOT);
        EXPECT_EQ(n.m_notes[i].step, -2);
        EXPECT_EQ(n.m_notes[i].rect.left, 20 * i);
    }
    EXPECT_EQ(n.m_notes[2].glyph, GLYPH_PAUSA_MINOR);
    EXPECT_EQ(editor.m_nInsertPos, 40);
    EXPECT_FALSE(editor.m_bSelection);

    editor.Undo();
    EXPECT_EQ(Records(doc), original);
    EXPECT_EQ(editor.m_nInsertPos, selected.nInsertPos);
    ASSERT_EQ(editor.m_lstSelection.size(), 3);
    EXPECT_EQ(std::memcmp(editor.m_lstSelection.constData(), selected.lstSelection.constData(), 120), 0);
    EXPECT_EQ(editor.m_rcSelection, selected.rcSelection);
}

// Another program may leave any block under the format: only whole records count, and only their
// glyph, flags (less the bits the layout sets), place in a neume and step.
TEST_F(ClipboardTest, AnyBlockPastesItsWholeRecordsLaidOutAnew)
{
    tagNoteDef wild{};
    std::memset(static_cast<void*>(&wild), 0xA5, sizeof wild);
    wild.glyph = GLYPH_RHOMBUS;
    wild.flags = NF_DOT | NF_BELOW | NF_LEDGER;
    wild.complexPart = CP_SINGLE;
    wild.step = 1;
    tagNoteDef odd = wild;
    odd.glyph = char(0xFF);
    odd.complexPart = 7;
    odd.step = INT_MIN;
    QByteArray two(reinterpret_cast<const char*>(&wild), 40);
    two += QByteArray(reinterpret_cast<const char*>(&odd), 40);

    const struct {
        const char* name;
        QByteArray block;
        int pasted;
    } cases[] = {
        {"100 bytes", two + QByteArray(20, 'x'), 2},
        {"39 bytes", two.left(39), 0},
        {"empty", QByteArray(), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Select(0, 5);
        PutBlock(c.block);
        const int steps = CDocumentEdits::Of(&doc).Stack().count();
        EXPECT_EQ(editor.PasteClipboard(), c.pasted);
        if (c.pasted == 0) {
            EXPECT_EQ(Records(doc), original);
            EXPECT_TRUE(editor.m_bSelection) << "a paste of nothing keeps the selection";
            EXPECT_EQ(CDocumentEdits::Of(&doc).Stack().count(), steps);
            continue;
        }
        // The same as the two entered by hand where the selected punctum was.
        CNMADoc expected;
        CNotation& e = expected.m_notation;
        e = doc.m_notation;
        e.DeleteNote(1);
        e.DeleteNote(0);
        e.AddNote(0, GLYPH_RHOMBUS, wild.flags, 1);
        e.AddNote(1, odd.glyph, odd.flags, -MAX_STEP); // a step past the range comes in at its end
        e.m_notes[1].complexPart = 7;
        e.Layout();
        EXPECT_EQ(Records(doc), Records(expected));
        EXPECT_EQ(doc.m_notation.m_notes[0].rect.left, 0);
        EXPECT_EQ(doc.m_notation.m_notes[0].reserved, 0);
    }

    // Text alone on the clipboard is no notes.
    Select(0, 5);
    Clipboard().setText("Kyrie");
    EXPECT_FALSE(neumora::SystemNoteClipboard().HasRecords());
    EXPECT_EQ(editor.PasteClipboard(), 0);
    EXPECT_EQ(Records(doc), original);
}

// Records go in from the last to the first, so a store that fills up keeps the last ones of the
// block; a full store takes none and the paste is no step at all.
TEST_F(ClipboardTest, AFullStoreRefusesAndAPartlyFittingPasteKeepsTheLastRecords)
{
    Select(25, 45);
    ASSERT_TRUE(editor.CopySelection()); // first, inner, last
    CNotation& n = doc.m_notation;
    while (n.m_nCount < MAX_NOTES - 2)
        n.AddNote(0, GLYPH_PUNCTUM, 0, 3);
    editor.MoveInsertionPoint(0);
    EXPECT_EQ(editor.PasteClipboard(), 2);
    ASSERT_EQ(n.m_nCount, MAX_NOTES);
    EXPECT_EQ(n.m_notes[0].complexPart, CP_INNER);
    EXPECT_EQ(n.m_notes[1].complexPart, CP_LAST);
    EXPECT_EQ(editor.m_nInsertPos, 30) << "past the two that went in, and the gap after the neume";

    const QByteArray full = Records(doc);
    editor.SetInsertionPoint(100);
    while (editor.CanUndo())
        editor.Undo();
    ASSERT_NE(Records(doc), full);
    editor.Redo();
    EXPECT_EQ(Records(doc), full);
    EXPECT_EQ(editor.PasteClipboard(), 0);
    EXPECT_EQ(Records(doc), full);
    EXPECT_EQ(editor.m_nInsertPos, 30);
    EXPECT_FALSE(editor.CanRedo());
    editor.Undo();
    EXPECT_EQ(n.m_nCount, MAX_NOTES - 2) << "the refused paste left no step of its own";
}

// Another program that takes the clipboard the moment the notes were put there: the copy did not
// reach it, so the cut keeps the notes.
TEST_F(ClipboardTest, ACutWhoseCopyFailsLosesNothing)
{
    Select(25, 45);
    bool taken = false;
    const auto grab = QObject::connect(&Clipboard(), &QClipboard::dataChanged, [&] {
        if (!std::exchange(taken, true))
            Clipboard().setText("another program's");
    });
    EXPECT_FALSE(editor.CutToClipboard());
    QObject::disconnect(grab);
    EXPECT_TRUE(taken);
    EXPECT_EQ(Records(doc), original);
    EXPECT_TRUE(editor.m_bSelection);
    EXPECT_EQ(editor.m_lstSelection.size(), 3);
    EXPECT_FALSE(editor.CanUndo());
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(ClipboardTest, MakeComplexLeavesTheJoinedNeumeOnTheClipboardForAPasteElsewhere)
{
    const CNotation& n = doc.m_notation;
    editor.EndKey();
    for (int step : {0, 1, 2})
        editor.EnterNote(GLYPH_PUNCTUM, 0, step);
    ASSERT_EQ(n.m_nCount, 8);
    Select(n.m_notes[5].rect.left + 5, n.GetEndX() - 5);
    ASSERT_EQ(editor.m_lstSelection.size(), 3);
    editor.ToggleComplex();
    EXPECT_EQ(neumora::SystemNoteClipboard().ReadRecords().size(), 3);

    editor.HomeKey();
    EXPECT_EQ(editor.PasteClipboard(), 3);
    ASSERT_EQ(n.m_nCount, 11);
    EXPECT_EQ(n.m_notes[7].glyph, GLYPH_PAUSA_MINOR) << "the rebuilt neume stays where it was, after the pausa";
    for (int first : {0, 8}) {
        SCOPED_TRACE(first);
        EXPECT_EQ(n.m_notes[first].complexPart, CP_FIRST);
        EXPECT_FALSE(n.m_notes[first].flags & NF_VEPISEMA_FRONT_LONG) << "a rising neume has no leading stem";
        EXPECT_EQ(n.m_notes[first + 1].complexPart, CP_INNER);
        EXPECT_EQ(n.m_notes[first + 2].complexPart, CP_LAST);
        EXPECT_EQ(n.m_notes[first + 2].step, 2);
    }
    EXPECT_EQ(n.m_notes[1].rect.left, 10) << "joined: no gap inside the neume";
}

// The editing core uses the clipboard it is given, never the system's behind it. One that refuses
// every copy loses no notes: the cut keeps them, and Make Complex rebuilds the neume all the same.
TEST_F(ClipboardTest, AGivenClipboardIsTheOnlyOneUsedAndARefusingOneLosesNothing)
{
    FakeClipboard fake;
    CChantEditor own{&doc, page, &host, &fake};
    Clipboard().setText("the system's");
    own.SelectTrackedRect(tagRect{125, -100, 145, -220});
    ASSERT_TRUE(own.CopySelection());
    EXPECT_EQ(fake.records.size(), 3);
    EXPECT_EQ(Clipboard().text(), "the system's");
    own.MoveInsertionPoint(70);
    EXPECT_EQ(own.PasteClipboard(), 3);
    EXPECT_EQ(doc.m_notation.m_nCount, 8);
    own.Undo();
    ASSERT_EQ(Records(doc), original);

    fake.refuse = true;
    own.SelectTrackedRect(tagRect{125, -100, 145, -220});
    EXPECT_FALSE(own.CutToClipboard());
    EXPECT_EQ(Records(doc), original);
    own.SelectTrackedRect(tagRect{125, -100, 145, -220});
    const int copies = fake.copies;
    own.ToggleComplex();
    EXPECT_EQ(fake.copies, copies + 1) << "the rebuilt notes were offered to the clipboard";
    EXPECT_EQ(doc.m_notation.m_nCount, 5) << "and went back in though it refused them";
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(doc.m_notation.m_notes[i].complexPart, CP_SINGLE) << i;
}
