// Cut, Copy and Paste in the program's main window, with real keys and toolbar clicks: on the text
// of the page's text editor that has the focus, otherwise on the notes.
#include "../app/AppTestSupport.h"
#include "CommandIds.h"
#include "CommandRouter.h"
#include "Commands.h"
#include "MainFrame.h"
#include "MetaEdit.h"
#include "NMADoc.h"
#include "NMAView.h"
#include "NoteClipboard.h"
#include "TextFields.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

using namespace neumora;

namespace {

// Sends mouse clicks and key sequences to a running main window and checks that command states,
// clipboard and document agree after each. Every test starts its own application, with three notes
// added and the clipboard emptied. One test puts the focus in the title's editor, the other in the
// view, and then both run copy, cut and paste through a mix of shortcuts and toolbar buttons. Each
// also checks that the side without the focus, notes or title, stays as it was.
class ClipboardInFrame : public ::testing::Test {
protected:
    void SetUp() override
    {
        app = test::StartApp();
        ASSERT_TRUE(app);
        view = app->MainFrame()->findChildren<CNMAView*>().value(0);
        ASSERT_NE(view, nullptr);
        CNotation& n = view->GetDocument()->m_notation;
        // The steps differ so that a note can be told by its step after a cut or paste has moved
        // it to another index.
        for (int step : {0, 2, 4})
            n.AddNote(n.m_nCount, GLYPH_PUNCTUM, 0, step);
        view->UpdateLineCount();
        // The clipboard is shared beyond one test, and content left on it could enable Paste where
        // the tests expect it disabled.
        QGuiApplication::clipboard()->clear();
        test::Settle();
    }
    QAction* Command(int id) const { return app->MainFrame()->Commands().Action(id); }
    void ClickTool(int id) const
    {
        QTest::mouseClick(app->MainFrame()->ToolBar()->widgetForAction(Command(id)), Qt::LeftButton);
        test::Settle();
    }
    // A key as the user presses it, to whichever widget has the focus.
    static void Press(const char* keys)
    {
        // The focus is looked up at each press, so some widget must hold it by then.
        QTest::keySequence(QApplication::focusWidget(), QKeySequence(keys));
        test::Settle();
    }
    const CNotation& Notes() const { return view->GetDocument()->m_notation; }

    std::unique_ptr<CNMAApp> app;
    CNMAView* view = nullptr;
};

} // namespace

TEST_F(ClipboardInFrame, KeysAndToolbarActOnTheFocusedTextEditor)
{
    CMetaEdit* title = view->TextFields().Edit(0, TEXT_TITLE);
    ASSERT_NE(title, nullptr);
    QTest::mouseClick(title, Qt::LeftButton);
    test::Settle();
    ASSERT_EQ(view->Controller().FocusedTextEditor(), title);
    const QString text = title->GetText();
    title->deselect();
    EXPECT_FALSE(Command(ID_EDIT_COPY)->isEnabled()) << "no text selected";
    EXPECT_FALSE(Command(ID_EDIT_CUT)->isEnabled());
    EXPECT_FALSE(Command(ID_EDIT_PASTE)->isEnabled()) << "no text on the clipboard";

    title->selectAll();
    // Polled, as the command's state need not follow the selection at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Command(ID_EDIT_COPY)->isEnabled(); }));
    Press("Ctrl+C");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), text);
    EXPECT_TRUE(Command(ID_EDIT_PASTE)->isEnabled());

    ClickTool(ID_EDIT_CUT);
    EXPECT_EQ(title->GetText(), QString());
    EXPECT_EQ(Notes().m_strTitle, QString()) << "the cut is committed to the chant";
    EXPECT_EQ(QApplication::focusWidget(), title) << "the toolbar leaves the focus where it was";

    // Each shortcut pastes once into the emptied title, so the doubled text proves that both work.
    Press("Shift+Ins");
    Press("Ctrl+V");
    EXPECT_EQ(title->GetText(), text + text);
    EXPECT_EQ(Notes().m_nCount, 3) << "the notes are not touched";
    EXPECT_FALSE(SystemNoteClipboard().HasRecords());
}

TEST_F(ClipboardInFrame, KeysAndToolbarActOnTheNotesWhenTheViewHasTheFocus)
{
    view->setFocus(Qt::MouseFocusReason);
    test::Settle();
    ASSERT_EQ(view->Controller().FocusedTextEditor(), nullptr);
    EXPECT_FALSE(Command(ID_EDIT_COPY)->isEnabled()) << "no notes selected";
    EXPECT_FALSE(Command(ID_EDIT_PASTE)->isEnabled());

    // The band reaches 25 units from the left edge of the notes, enough for two of the three; the
    // record count after the copy confirms it.
    const tagLineDef& line = view->Page().m_lines[0];
    // The first two notes, as a drag over them leaves them.
    ASSERT_TRUE(view->Editor().SelectTrackedRect(
        tagRect{line.rcNotes.left, line.rcStaff.top, line.rcNotes.left + 25, line.rcStaff.bottom}));
    // The selection was made directly on the editor, without mouse input, so the commands are
    // refreshed by hand before their state is read.
    app->MainFrame()->Router().UpdateCommands();
    ASSERT_TRUE(Command(ID_EDIT_COPY)->isEnabled());
    const QString title = Notes().m_strTitle;

    Press("Ctrl+Ins");
    ASSERT_EQ(SystemNoteClipboard().ReadRecords().size(), 2);
    EXPECT_TRUE(Command(ID_EDIT_PASTE)->isEnabled());

    Press("Shift+Del");
    ASSERT_EQ(Notes().m_nCount, 1);
    EXPECT_EQ(Notes().m_notes[0].step, 4);
    EXPECT_FALSE(Command(ID_EDIT_CUT)->isEnabled()) << "the selection went with the cut";

    // End puts the insertion point after the remaining note, so the pasted steps 0 and 2 land at
    // indexes 1 and 2, behind step 4.
    QTest::keyClick(view, Qt::Key_End);
    ClickTool(ID_EDIT_PASTE);
    ASSERT_EQ(Notes().m_nCount, 3);
    EXPECT_EQ(Notes().m_notes[1].step, 0);
    EXPECT_EQ(Notes().m_notes[2].step, 2);
    EXPECT_EQ(Notes().m_strTitle, title) << "the texts are not touched";

    // Two notes went in together; undo by single notes would leave 2 here, not 1.
    Press("Ctrl+Z");
    EXPECT_EQ(Notes().m_nCount, 1) << "the paste was one step";
}
