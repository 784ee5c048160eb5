// The status bar's page panes in the program's own window: "Page 2 of 3" for the caret's page, and
// the count of notes a page too short for one staff line cannot hold; both follow edits, undo, a new
// page and the active window.
#include "../app/AppTestSupport.h"
#include "ChantFile.h"
#include "ChantGlyphs.h"
#include "ChildFrame.h"
#include "CommandIds.h"
#include "Commands.h"
#include "NMADoc.h"
#include "NMAView.h"
#include "PageFitPane.h"

#include <QAction>
#include <QMdiArea>
#include <QTest>
#include <gtest/gtest.h>

using namespace neumora;

namespace {

class PageFitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CNMADoc chant;
        for (int i = 0; i < 400; ++i)
            chant.m_notation.AddNote(i, GLYPH_PUNCTUM, NF_DOT, i % 7 - 3);
        chant.m_notation.Layout();
        const QString path = files.Path("long.nma");
        ASSERT_TRUE(WriteChantFile(path, chant).ok);
        app = test::StartApp({path});
        ASSERT_TRUE(app);
        frame = app->MainFrame();
        frame->ActiveChild()->showMaximized();
        view = frame->ActiveChild()->View();
        ASSERT_TRUE(view);
        doc = view->GetDocument();
        test::Settle();
    }
    QString Count() const { return frame->PageFitPane()->isVisible() ? frame->PageFitPane()->text() : QString(); }
    QString PageText() const { return frame->PagePane()->text(); }
    // The page setup's edit of the page's size, as the command makes it.
    void SetPageSize(int width, int height)
    {
        CEditScope* scope = view->Editor().BeginEdit(QStringLiteral("Page Setup"));
        doc->SetPageSize(width, height);
        view->ApplySettings();
        view->Editor().EndEdit(scope);
    }

    test::TempFiles files;
    std::unique_ptr<CNMAApp> app;
    CMainFrame* frame = nullptr;
    CNMAView* view = nullptr;
    CNMADoc* doc = nullptr;
};

TEST_F(PageFitTest, ThePagePaneFollowsTheCaretEditsAndUndo)
{
    EXPECT_EQ(PageText(), QStringLiteral("Page 1 of 3"));
    EXPECT_EQ(Count(), QString()) << "every note is on a page";
    view->setFocus();
    QTest::keyClick(view, Qt::Key_End);
    EXPECT_EQ(PageText(), QStringLiteral("Page 3 of 3"));
    // Deleting page 3's notes takes the page away; undo brings it back.
    const int onPage3 = doc->m_notation.m_nCount - view->Page().m_lines[10].nFirstNote;
    for (int i = 0; i < onPage3; ++i)
        QTest::keyClick(view, Qt::Key_Backspace);
    EXPECT_EQ(PageText(), QStringLiteral("Page 2 of 2"));
    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(view->Page().PageCount(), 3);
    EXPECT_EQ(PageText().right(4), QStringLiteral("of 3"));
    QTest::keyClick(view, Qt::Key_Home);
    EXPECT_EQ(PageText(), QStringLiteral("Page 1 of 3"));

    // A taller page holds it all.
    SetPageSize(850, 3400);
    EXPECT_EQ(PageText(), QStringLiteral("Page 1 of 1"));
}

TEST_F(PageFitTest, APageTooShortForOneStaffLineIsCountedInTheActiveWindow)
{
    SetPageSize(850, 200);
    const QString all = QStringLiteral("400 of 400 notes do not fit on the page");
    EXPECT_EQ(Count(), all);
    EXPECT_EQ(PageText(), QStringLiteral("Page 1 of 1"));
    CChildFrame* first = frame->ActiveChild();
    frame->Commands().Action(ID_FILE_NEW)->trigger();
    test::Settle();
    EXPECT_EQ(Count(), QString()) << "a new chant fits";
    EXPECT_EQ(PageText(), QStringLiteral("Page 1 of 1"));
    frame->MdiArea()->setActiveSubWindow(first);
    EXPECT_EQ(Count(), all);
    SetPageSize(850, 1100);
    EXPECT_EQ(Count(), QString());
    EXPECT_EQ(PageText(), QStringLiteral("Page 1 of 3"));
}

} // namespace
