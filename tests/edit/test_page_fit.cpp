// A chant longer than its page, in the program's own window: the sign at the last staff line's end
// and the count in the status bar, kept up to date by edits, undo, a new page and the active window;
// neither reaches what prints.
#include "../app/AppTestSupport.h"
#include "ChantFile.h"
#include "ChantGlyphs.h"
#include "ChildFrame.h"
#include "CommandIds.h"
#include "Commands.h"
#include "DeviceContext.h"
#include "NMADoc.h"
#include "NMAView.h"
#include "PageFitPane.h"

#include <QAction>
#include <QImage>
#include <QMdiArea>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

using namespace neumora;

namespace {

// Pixels of the sign's warning colour; the page itself is black, white and grey.
int WarningPixels(const QImage& image, const QRect& area)
{
    int n = 0;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            n += c.red() > 150 && c.green() < 100 && c.blue() < 100;
        }
    return n;
}

QImage Grab(CNMAView& view)
{
    return view.viewport()->grab().toImage();
}

QString Expected(int cut, int total)
{
    return QStringLiteral("%1 of %2 notes do not fit on the page").arg(cut).arg(total);
}

class PageFitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CNMADoc chant;
        for (int i = 0; i < 400; ++i)
            chant.m_notation.AddNote(i, GLYPH_PUNCTUM, 0, i % 7 - 3);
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
        // The last staff line's end in sight.
        view->SetZoomPercent(50);
        test::Settle();
        ASSERT_TRUE(view->viewport()->rect().contains(view->PageFitMarkRect()));
    }
    QString Status() const { return frame->PageFitPane()->isVisible() ? frame->PageFitPane()->text() : QString(); }
    int Cut() const { return view->Page().NotesBeyondPage(); }

    test::TempFiles files;
    std::unique_ptr<CNMAApp> app;
    CMainFrame* frame = nullptr;
    CNMAView* view = nullptr;
    CNMADoc* doc = nullptr;
};

TEST_F(PageFitTest, SignAndCountShowWhileNotesAreBeyondThePage)
{
    const int cut = Cut();
    ASSERT_GT(cut, 0);
    EXPECT_EQ(Status(), Expected(cut, 400));
    const QRect mark = view->PageFitMarkRect();
    const QImage shown = Grab(*view);
    EXPECT_GT(WarningPixels(shown, mark), 40) << "the sign at the last staff line's end";
    // It sits in the right margin, past the staff's end.
    const tagLineDef& last = view->Page().m_lines[view->Page().m_nLines - 1];
    EXPECT_GE(mark.left(), view->GetPreparedDC()->LPtoDP(QPoint(last.rcStaff.right, 0)).x());
    EXPECT_EQ(WarningPixels(shown, shown.rect()), WarningPixels(shown, mark)) << "and nowhere else";

    // What prints is the page without the sign.
    QImage printed(view->Page().PageSizeOnDevice(96, 96), QImage::Format_RGB32);
    printed.fill(Qt::white);
    {
        QPainter painter(&printed);
        view->Page().PaintOn(painter);
    }
    EXPECT_EQ(WarningPixels(printed, printed.rect()), 0);
}

TEST_F(PageFitTest, EditsUndoAndANewPageKeepItUpToDate)
{
    // Deleting notes until everything fits takes both away.
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Home);
    for (int keys = 0; Cut() > 1 && keys < 400; ++keys)
        QTest::keyClick(view, Qt::Key_Delete);
    EXPECT_EQ(Status(), Expected(1, doc->m_notation.m_nCount)) << "one note beyond the page";
    const QRect mark = view->PageFitMarkRect();
    QTest::keyClick(view, Qt::Key_Delete);
    test::Settle();
    ASSERT_EQ(view->Page().NotesBeyondPage(), 0);
    EXPECT_EQ(Status(), QString());
    EXPECT_TRUE(view->PageFitMarkRect().isEmpty());
    EXPECT_EQ(WarningPixels(Grab(*view), mark.adjusted(-4, -4, 4, 4)), 0) << "no sign left";

    // Undo brings the note back, and the word with it.
    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    test::Settle();
    EXPECT_EQ(Status(), Expected(1, doc->m_notation.m_nCount));
    EXPECT_GT(WarningPixels(Grab(*view), view->PageFitMarkRect()), 40);

    // A taller page holds it: the page setup's edit, as the command makes it.
    CEditScope* scope = view->Editor().BeginEdit(QStringLiteral("Page Setup"));
    doc->SetPageSize(850, 1400);
    view->ApplySettings();
    view->Editor().EndEdit(scope);
    EXPECT_EQ(Status(), QString());
}

TEST_F(PageFitTest, TheCountIsTheActiveWindowsAndFollowsAnyWindowOfTheChant)
{
    const QString long400 = Expected(Cut(), 400);
    CChildFrame* first = frame->ActiveChild();
    frame->Commands().Action(ID_FILE_NEW)->trigger();
    test::Settle();
    EXPECT_EQ(Status(), QString()) << "a new chant fits";
    frame->MdiArea()->setActiveSubWindow(first);
    EXPECT_EQ(Status(), long400);

    // A second window onto the long chant: an edit there is counted in the active first one too.
    frame->Commands().Action(ID_WINDOW_NEW)->trigger();
    test::Settle();
    auto* second = frame->ActiveChild()->View();
    ASSERT_NE(second, view);
    EXPECT_EQ(Status(), long400);
    frame->MdiArea()->setActiveSubWindow(first);
    second->Editor().EndKey();
    second->Editor().BackspaceKey();
    EXPECT_EQ(Status(), Expected(Cut(), 399));
}

} // namespace
