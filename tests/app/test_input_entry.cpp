// Entering chant from the input bar and from MIDI keys, through the real main window and view.
#include "AppTestSupport.h"
#include "BtnWnd.h"
#include "NMAView.h"
#include "ChildFrame.h"
#include "CommandIds.h"
#include "CommandRouter.h"
#include "Commands.h"
#include "InputNote.h"
#include "MidiInput.h"
#include "NMADoc.h"
#include "NMAView.h"
#include "PaletteBar.h"
#include "Palettes.h"
#include "PreviewStaff.h"

#include <QMouseEvent>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace neumora;
using namespace neumora::test;

namespace {

// The parts of a note these tests compare; the defaulted equality lets whole vectors be matched in
// one EXPECT_EQ.
struct Entered {
    char glyph;
    int flags;
    int step;
    bool operator==(const Entered&) const = default;
};

// GoogleTest finds this through the type's namespace and prints readable notes on a mismatch
// instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Entered& e)
{
    return os << "{'" << e.glyph << "', " << e.flags << ", " << e.step << "}";
}

// Flags under NF_LAYOUT_MASK are stripped, so the expected lists needn't know how the notes were
// laid out.
std::vector<Entered> Notes(const CNMADoc* doc)
{
    std::vector<Entered> notes;
    const CNotation& n = doc->m_notation;
    for (int i = 0; i < n.m_nCount; ++i)
        notes.push_back({n.m_notes[i].glyph, n.m_notes[i].flags & ~NF_LAYOUT_MASK, n.m_notes[i].step});
    return notes;
}

class InputEntryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        app = StartApp();
        ASSERT_TRUE(app);
        bar = dynamic_cast<CInputNote*>(app->MainFrame()->InputBarWindow());
        ASSERT_TRUE(bar);
        doc = ActiveDoc(*app);
        ASSERT_TRUE(doc);
        // The chant starts on a Do clef on line 3, which the new view announced to the bar.
        doc->m_notation.m_bDoClef = 1;
        doc->m_notation.m_nClefLine = 3;
        Settle();
        ASSERT_EQ(bar->m_wndPreview->View(), static_cast<QObject*>(app->MainFrame()->ActiveChild()->View()));
    }

    // Rows are 15 pixels high and the click lands mid-row: row 4 is y = 67. The move goes first so
    // that the preview knows the pointer's place before the press.
    void Click(int row, int x = 75)
    {
        CPreviewStaff* preview = bar->m_wndPreview;
        const QPoint at(x, row * 15 + 7);
        QMouseEvent move(QEvent::MouseMove, at, preview->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(preview, &move);
        QTest::mouseClick(preview, Qt::LeftButton, {}, at);
    }
    // The index counts the palette's actions from 0 and must be in range.
    void Press(CPaletteBar* palette, int index)
    {
        QTest::mouseClick(palette->Button(palette->actions().at(index)), Qt::LeftButton);
    }
    // Skips the MIDI device and hands the main window a packed message: Key(62, 0x99) sends
    // 0x643E99.
    void Key(int key, unsigned char status = 0x90, int velocity = 100)
    {
        app->MainFrame()->OnMidiData(status | (uint32_t(key) << 8) | (uint32_t(velocity) << 16));
    }

    std::unique_ptr<CNMAApp> app;
    CInputNote* bar = nullptr;
    CNMADoc* doc = nullptr;
};

} // namespace

TEST_F(InputEntryTest, ClicksOnThePreviewEnterNotesClefsAndPausas)
{
    Click(4);
    Press(bar->m_wndButtons->m_wndModifierBar, 0);
    Click(0);
    Press(bar->m_wndButtons->m_wndGlyphBar, 8);
    Click(7);
    EXPECT_EQ(Notes(doc), (std::vector<Entered>{{'M', 0, 0}, {'M', NF_DOT, 4}, {'D', 0, -1}}));

    // A clef with the caret at the start is the opening clef; after the first note, a change of clef.
    auto* view = qobject_cast<CNMAView*>(app->MainFrame()->ActiveChild()->View());
    ASSERT_TRUE(view);
    const int end = view->Editor().m_nInsertPos;
    view->MoveInsertionPoint(0);
    bar->m_wndButtons->OnCommand(ID_MODE_CLEFS);
    Press(bar->m_wndButtons->m_wndGlyphBar, 1);
    Click(0, 20);
    EXPECT_EQ(doc->m_notation.m_bDoClef, 0);
    EXPECT_EQ(doc->m_notation.m_nClefLine, 4);
    EXPECT_EQ(Notes(doc).size(), 3u);
    view->MoveInsertionPoint(end);
    Click(0, 20);
    EXPECT_EQ(Notes(doc).back(), (Entered{'C', 0, 4}));
    EXPECT_EQ(doc->m_notation.m_bDoClef, 0);

    // A letter typed meanwhile is a note with the Notes palette's glyph, never a clef at a pitch.
    QTest::keyClick(view, Qt::Key_C);
    EXPECT_EQ(Notes(doc).back().glyph, 'D') << "the flat chosen last in the Notes palette";

    bar->m_wndButtons->OnCommand(ID_MODE_PAUSAS);
    Press(bar->m_wndButtons->m_wndGlyphBar, 2);
    Click(11);
    EXPECT_EQ(Notes(doc).back(), (Entered{'H', 0, 0}));
    EXPECT_EQ(Notes(doc).size(), 6u);
    QTest::keyClick(view, Qt::Key_E);
    EXPECT_EQ(Notes(doc).back().glyph, 'D');
}

TEST_F(InputEntryTest, MidiKeysEnterWhiteKeysWithTheBarsGlyph)
{
    Key(60);
    Key(62, 0x99);
    Key(64);
    Key(61);      // black
    Key(0);
    Key(127);
    Press(bar->m_wndButtons->m_wndModifierBar, 0);
    Key(59);
    Press(bar->m_wndButtons->m_wndGlyphBar, 5);
    Key(72);
    // Key 60 is step 0 and twelve keys make seven steps: key 0 is five octaves down, -35, and key
    // 127 five octaves and a fifth up, 35 + 4 = 39. Eight keys give seven entries, as black key 61
    // enters nothing.
    EXPECT_EQ(Notes(doc), (std::vector<Entered>{{'M', 0, 0}, {'M', 0, 1}, {'M', 0, 2}, {'M', 0, -35},
                              {'M', 0, 39}, {'M', NF_DOT, -1}, {'Z', 0, 7}}));

    // With no chant window open, keys go nowhere.
    app->MainFrame()->ActiveChild()->CloseWithoutAsking();
    Settle();
    ASSERT_EQ(ActiveDoc(*app), nullptr);
    // There is nothing left to compare: the test passes if the key is dropped without a crash. The
    // fixture's doc must not be used after the close.
    Key(60);
}

// Undo and Redo of a clef change tell the bar: its staff shows the chant's clef again, and a click on
// it enters the step of the line clicked under that clef.
TEST_F(InputEntryTest, TheBarFollowsTheClefThroughUndoAndRedo)
{
    auto* view = qobject_cast<CNMAView*>(app->MainFrame()->ActiveChild()->View());
    ASSERT_TRUE(view);
    bar->m_wndButtons->OnCommand(ID_MODE_CLEFS);
    Press(bar->m_wndButtons->m_wndGlyphBar, 1);
    Click(0, 20);
    ASSERT_EQ(doc->m_notation.m_bDoClef, 0);
    ASSERT_EQ(doc->m_notation.m_nClefLine, 4);
    EXPECT_FALSE(bar->m_wndPreview->m_bClefDo);

    QAction* undo = app->MainFrame()->Commands().Action(ID_EDIT_UNDO);
    QAction* redo = app->MainFrame()->Commands().Action(ID_EDIT_REDO);
    // The commands are enabled for what the chant can undo once the events are handled.
    Settle();
    undo->trigger();
    ASSERT_EQ(doc->m_notation.m_nClefLine, 3);
    EXPECT_TRUE(bar->m_wndPreview->m_bClefDo);
    EXPECT_EQ(bar->m_wndPreview->m_nClefRow, 5);
    Settle();
    redo->trigger();
    EXPECT_FALSE(bar->m_wndPreview->m_bClefDo);
    EXPECT_EQ(bar->m_wndPreview->m_nClefRow, 3);
    Settle();
    undo->trigger();

    // Row 4 is the Do clef's line 3: middle C.
    bar->m_wndButtons->OnCommand(ID_MODE_NOTES);
    Click(4);
    EXPECT_EQ(Notes(doc), (std::vector<Entered>{{'M', 0, 0}}));
}

// The Edit and Insert menus as a user meets them: Make Complex is offered only for a selection
// (Ctrl+J without one changes nothing), and Insert > Whitespace enters a spacer at the insertion
// point, the next letter going in after it.
TEST_F(InputEntryTest, MakeComplexWantsASelectionAndWhitespaceEntersASpacer)
{
    QWidget* view = app->MainFrame()->ActiveChild()->View();
    QAction* complex = app->MainFrame()->Commands().Action(ID_MAKE_COMPLEX);
    QAction* whitespace = app->MainFrame()->Commands().Action(ID_INSERT_WHITESPACE);
    QTest::keyClicks(view, "CDE");
    ASSERT_EQ(Notes(doc).size(), 3u);
    app->MainFrame()->Router().UpdateCommands(); // what opening a menu does
    EXPECT_FALSE(complex->isEnabled());
    QTest::keyClick(view, Qt::Key_J, Qt::ControlModifier);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(doc->m_notation.m_notes[i].complexPart, CP_SINGLE);

    QTest::keyClick(view, Qt::Key_Home, Qt::ShiftModifier);
    app->MainFrame()->Router().UpdateCommands();
    EXPECT_TRUE(complex->isEnabled());
    QTest::keyClick(view, Qt::Key_J, Qt::ControlModifier);
    EXPECT_EQ(doc->m_notation.m_notes[0].complexPart, CP_FIRST);

    QTest::keyClick(view, Qt::Key_End);
    QTest::keyClick(view, Qt::Key_Left);
    app->MainFrame()->Router().UpdateCommands();
    ASSERT_TRUE(whitespace->isEnabled());
    whitespace->trigger();
    QTest::keyClicks(view, "F");
    EXPECT_EQ(Notes(doc), (std::vector<Entered>{{'M', 0, 0}, {'M', 0, 1}, {GLYPH_SPACER, 0, 0}, {'M', 0, 3},
                              {'M', 0, 2}}));
}

// A full chant takes no more notes, from a key, a click on the bar's staff, a MIDI key or a paste,
// and the status bar says why instead of the entry seeming lost.
TEST_F(InputEntryTest, AFullChantSaysSoWhenANoteIsEnteredOrPasted)
{
    CNotation& n = doc->m_notation;
    for (int i = 0; i < MAX_NOTES; ++i)
        n.m_notes[i].glyph = GLYPH_PUNCTUM;
    n.m_nCount = MAX_NOTES;
    n.Layout();
    QWidget* view = app->MainFrame()->ActiveChild()->View();
    QTest::keyClick(view, Qt::Key_End);
    const QByteArray before(reinterpret_cast<const char*>(n.m_notes), sizeof(n.m_notes));
    const auto entries = {std::function<void()>([&] { QTest::keyClicks(view, "C"); }),
        std::function<void()>([&] { Click(4); }), std::function<void()>([&] { Key(60); })};
    for (const auto& enter : entries) {
        app->MainFrame()->statusBar()->clearMessage();
        enter();
        Settle();
        EXPECT_EQ(n.m_nCount, MAX_NOTES);
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(n.m_notes), sizeof(n.m_notes)), before);
        EXPECT_EQ(app->MainFrame()->statusBar()->currentMessage(),
            "The chant is full: Neumora holds at most 3276 notes, clefs and bars.");
    }

    // A paste at the end puts none of the clipboard's notes in, and says so too.
    QTest::keyClick(view, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(view, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(view, Qt::Key_End);
    QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(n.m_nCount, MAX_NOTES);
    EXPECT_EQ(app->MainFrame()->statusBar()->currentMessage(),
        "The chant is full (0 of the 2 notes pasted): Neumora holds at most 3276 notes, clefs and bars.");
    EXPECT_FALSE(doc->IsModified());
}
