// The texts in the real main window: typing into a chant's title marks it modified, and the undo
// keys in a text editor go through the chant's undo steps.
#include "../app/AppTestSupport.h"
#include "ChantFile.h"
#include "ChantGlyphs.h"
#include "ChildFrame.h"
#include "CommandIds.h"
#include "Commands.h"
#include "DocumentEdits.h"
#include "MetaEdit.h"
#include "NMADoc.h"
#include "NMAView.h"
#include "TextFields.h"

#include <QAction>
#include <QTest>
#include <QUndoStack>
#include <QWindow>
#include <gtest/gtest.h>

using namespace neumora;

namespace {

TEST(TextsInFrame, TypingMarksTheChantModified)
{
    auto app = test::StartApp();
    ASSERT_TRUE(app);
    const QList<CNMAView*> views = app->MainFrame()->findChildren<CNMAView*>();
    ASSERT_EQ(views.size(), 1);
    CNMAView* pView = views.first();
    CNMADoc* pDoc = pView->GetDocument();
    ASSERT_FALSE(pDoc->IsModified());

    CMetaEdit* pTitle = pView->TextFields().Edit(0, TEXT_TITLE);
    ASSERT_NE(pTitle, nullptr);
    const QString title = pTitle->GetText();
    QTest::mouseClick(pTitle, Qt::LeftButton);
    pTitle->end(false);
    QTest::keyClick(pTitle, Qt::Key_S);
    EXPECT_EQ(pDoc->m_notation.m_strTitle, title + "s");
    EXPECT_TRUE(pDoc->IsModified());
}

// Ctrl+Z in a text editor undoes through the chant's undo steps, typing in one text being one step.
TEST(TextsInFrame, UndoKeysInATextEditorUndoTheChantsSteps)
{
    auto app = test::StartApp();
    ASSERT_TRUE(app);
    CNMAView* pView = app->MainFrame()->findChildren<CNMAView*>().value(0);
    ASSERT_NE(pView, nullptr);
    CNMADoc* pDoc = pView->GetDocument();
    CMetaEdit* pTitle = pView->TextFields().Edit(0, TEXT_TITLE);
    ASSERT_NE(pTitle, nullptr);
    const QString title = pTitle->GetText();
    QTest::mouseClick(pTitle, Qt::LeftButton);
    pTitle->end(false);
    QTest::keyClicks(pTitle, "ab");
    ASSERT_EQ(pDoc->m_notation.m_strTitle, title + "ab");

    QTest::keySequence(pTitle, QKeySequence("Ctrl+Z"));
    test::Settle();
    EXPECT_EQ(pDoc->m_notation.m_strTitle, title);
    EXPECT_EQ(pTitle->GetText(), title);
    EXPECT_FALSE(pDoc->IsModified()) << "back at the state it was opened in";

    QTest::keySequence(pTitle, QKeySequence("Ctrl+Y"));
    test::Settle();
    EXPECT_EQ(pTitle->GetText(), title + "ab");
    EXPECT_TRUE(pDoc->IsModified());
}


// Esc in a text on the page keeps what was typed and gives the keys back to the notes, as a click
// on the staff does: the keys go through the window, as a user's do, to whatever has the focus.
TEST(TextsInFrame, EscLeavesATextAndNoteLettersEnterNotesAgain)
{
    auto app = test::StartApp();
    ASSERT_TRUE(app);
    CNMAView* pView = app->MainFrame()->findChildren<CNMAView*>().value(0);
    ASSERT_NE(pView, nullptr);
    CNMADoc* pDoc = pView->GetDocument();
    QWindow* pWindow = pView->window()->windowHandle();
    ASSERT_NE(pWindow, nullptr);
    for (TextElement element : {TEXT_TITLE, TEXT_MODE, TEXT_INITIAL, TEXT_LYRIC}) {
        SCOPED_TRACE(int(element));
        CMetaEdit* pEdit = pView->TextFields().Edit(0, element);
        ASSERT_NE(pEdit, nullptr);
        QTest::mouseClick(pEdit, Qt::LeftButton);
        ASSERT_TRUE(pEdit->hasFocus());
        pEdit->selectAll();
        const int nNotes = pDoc->m_notation.m_nCount;
        QTest::keyClick(pWindow, 'a');
        QTest::keyClick(pWindow, Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([&] { return pView->hasFocus(); }));
        EXPECT_EQ(pView->Page().LineText(0, element).trimmed().toLower(), "a") << "what was typed stays";
        EXPECT_EQ(pDoc->m_notation.m_nCount, nNotes);
        QTest::keyClick(pWindow, 'a');
        EXPECT_EQ(pDoc->m_notation.m_nCount, nNotes + 1) << "a note letter enters a note";
        // (A low note may move the line's texts: their editors are made again.)
        EXPECT_EQ(pView->TextFields().Edit(0, element)->GetText().trimmed().toLower(), "a");
    }
    // Enter Lyrics' own field ends on Esc in the same way.
    QTest::keyClick(pWindow, Qt::Key_L, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !pView->hasFocus(); }));
    const int nNotes = pDoc->m_notation.m_nCount;
    QTest::keyClick(pWindow, 'a');
    QTest::keyClick(pWindow, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return pView->hasFocus(); }));
    QTest::keyClick(pWindow, 'a');
    EXPECT_EQ(pDoc->m_notation.m_nCount, nNotes + 1);
}

// Two windows onto one chant (Window > New Window): what is typed in one shows in the other, and
// neither writes its older texts over the other's.
class TwoWindowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A chant of three staff lines, with a lyric line for each of the first two.
        CNMADoc chant;
        chant.m_notation.m_strTitle = "Ad te levavi";
        chant.m_notation.m_strLyrics = "Ad te\nlevavi\n";
        for (int i = 0; i < 60; ++i)
            chant.m_notation.AddNote(i, GLYPH_PUNCTUM, 0, i % 5);
        chant.m_notation.Layout();
        path = files.Path("chant.nma");
        ASSERT_TRUE(WriteChantFile(path, chant).ok);

        app = test::StartApp({path});
        ASSERT_TRUE(app);
        CMainFrame* frame = app->MainFrame();
        frame->Commands().Action(ID_WINDOW_NEW)->trigger();
        frame->Commands().Action(ID_WINDOW_TILE_HORZ)->trigger();
        test::Settle();
        const QList<CChildFrame*> windows = frame->Children();
        ASSERT_EQ(windows.size(), 2);
        for (int i = 0; i < 2; ++i)
            views[i] = windows[i]->View();
        ASSERT_TRUE(views[0] && views[1]);
        doc = views[0]->GetDocument();
        ASSERT_EQ(views[1]->GetDocument(), doc);
        ASSERT_GE(views[0]->Page().m_nLines, 2);
    }

    CMetaEdit* Edit(int view, int line, TextElement element) const
    {
        return views[view]->TextFields().Edit(line, element);
    }
    // Clicks into the editor (its window becomes the active one), puts the caret at pos (the end
    // when -1) and types keys.
    void TypeAt(int view, int line, TextElement element, int pos, const QString& keys)
    {
        CMetaEdit* pEdit = Edit(view, line, element);
        ASSERT_NE(pEdit, nullptr);
        QTest::mouseClick(pEdit, Qt::LeftButton);
        ASSERT_TRUE(pEdit->hasFocus());
        pEdit->setCursorPosition(pos < 0 ? int(pEdit->text().size()) : pos);
        QTest::keyClicks(pEdit, keys);
    }
    // The texts as both windows show them.
    void ExpectShown(TextElement element, int line, const QString& text)
    {
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(Edit(i, line, element)->GetText(), text) << "window " << i + 1;
    }

    test::TempFiles files;
    QString path;
    std::unique_ptr<CNMAApp> app;
    CNMAView* views[2] = {};
    CNMADoc* doc = nullptr;
};

TEST_F(TwoWindowsTest, TypingInEitherIsShownInBothAndSaved)
{
    // The title typed on in the second window, then in the first.
    TypeAt(1, 0, TEXT_TITLE, -1, " II");
    ExpectShown(TEXT_TITLE, 0, "Ad te levavi II");
    TypeAt(0, 0, TEXT_TITLE, -1, "!");
    ExpectShown(TEXT_TITLE, 0, "Ad te levavi II!");
    // In the middle of the text: each key goes where the caret is, the caret moving on with it.
    TypeAt(0, 0, TEXT_TITLE, 5, "xy");
    EXPECT_EQ(Edit(0, 0, TEXT_TITLE)->cursorPosition(), 7);
    ExpectShown(TEXT_TITLE, 0, "Ad texy levavi II!");

    // A lyric line in each window, on different lines; and a line past the stored ones.
    TypeAt(0, 0, TEXT_LYRIC, -1, " Domine");
    TypeAt(1, 1, TEXT_LYRIC, -1, " animam");
    TypeAt(1, 2, TEXT_LYRIC, 0, "meam ");
    ExpectShown(TEXT_LYRIC, 0, "Ad te Domine");
    ExpectShown(TEXT_LYRIC, 1, "levavi animam");
    ExpectShown(TEXT_LYRIC, 2, "meam Lyric");

    QTest::keyClick(app->MainFrame(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_FALSE(doc->IsModified());
    CNMADoc saved;
    ASSERT_TRUE(ReadChantFile(path, saved).ok);
    EXPECT_EQ(saved.m_notation.m_strTitle, "Ad texy levavi II!");
    EXPECT_EQ(saved.m_notation.m_strLyrics, "Ad te Domine\nlevavi animam\nmeam Lyric\n");
}

TEST_F(TwoWindowsTest, UndoInOneIsShownInTheOther)
{
    TypeAt(1, 0, TEXT_TITLE, -1, "ab");
    TypeAt(0, 0, TEXT_TITLE, -1, "cd");
    TypeAt(0, 1, TEXT_LYRIC, -1, "e");
    QUndoStack& stack = CDocumentEdits::Of(doc).Stack();
    EXPECT_EQ(stack.count(), 3) << "each window's typing in each text is a step of its own";

    CMetaEdit* pTitle = Edit(0, 0, TEXT_TITLE);
    QTest::mouseClick(pTitle, Qt::LeftButton);
    pTitle->end(false);
    QTest::keySequence(pTitle, QKeySequence("Ctrl+Z"));
    test::Settle();
    ExpectShown(TEXT_LYRIC, 1, "levavi");
    QTest::keySequence(pTitle, QKeySequence("Ctrl+Z"));
    test::Settle();
    ExpectShown(TEXT_TITLE, 0, "Ad te levaviab");
    EXPECT_EQ(pTitle->cursorPosition(), pTitle->text().size()) << "the caret stays at the end";
    // Undone in the other window.
    QTest::mouseClick(Edit(1, 0, TEXT_TITLE), Qt::LeftButton);
    QTest::keySequence(Edit(1, 0, TEXT_TITLE), QKeySequence("Ctrl+Z"));
    test::Settle();
    ExpectShown(TEXT_TITLE, 0, "Ad te levavi");
    EXPECT_FALSE(doc->IsModified());
    QTest::keySequence(Edit(1, 0, TEXT_TITLE), QKeySequence("Ctrl+Y"));
    test::Settle();
    ExpectShown(TEXT_TITLE, 0, "Ad te levaviab");
}

// An edit of the notes in one window lays the other out again: its staff lines follow and its
// selection, copies of records that moved, goes.
TEST_F(TwoWindowsTest, AnEditOfTheNotesLaysOutTheOther)
{
    CNMAView& other = *views[1];
    ASSERT_EQ(other.Page().m_nLines, 3);
    other.Editor().SetInsertionPoint(0);
    ASSERT_TRUE(other.Editor().SelectTrackedRect(other.Page().m_lines[2].rcNotes));
    QTest::mouseClick(views[0]->viewport(), Qt::LeftButton, {}, QPoint(2, 2));
    ASSERT_TRUE(views[0]->hasFocus());
    QTest::keyClick(views[0], Qt::Key_End);
    while (views[0]->Page().m_nLines > 2)
        QTest::keyClick(views[0], Qt::Key_Backspace);
    EXPECT_EQ(other.Page().m_nLines, 2);
    EXPECT_EQ(other.Page().NotesOnPage(), doc->m_notation.m_nCount);
    EXPECT_FALSE(other.Editor().m_bSelection);
    EXPECT_EQ(other.TextFields().Edit(2, TEXT_LYRIC), nullptr);
}

} // namespace
