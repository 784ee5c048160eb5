// A chant of three pages in the real view: the pages one below another on the desk, and the caret,
// hit testing, the rubber band, typing and Fit Page on the later pages.
#include "ChantFont.h"
#include "CommandIds.h"
#include "DeviceContext.h"
#include "MetaEdit.h"
#include "NMADoc.h"
#include "NMAView.h"

#include <QAction>
#include <QMainWindow>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class ViewPagesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        QString error;
        ASSERT_TRUE(neumora::LoadChantFontFile(QStringLiteral(NEUMORA_BUILD_FONT_FILE), &error));
    }
    void SetUp() override
    {
        for (int i = 0; i < 400; ++i)
            doc.m_notation.AddNote(i, GLYPH_PUNCTUM, NF_DOT, i % 7 - 3);
        view = new CNMAView(&doc);
        frame.setCentralWidget(view);
        frame.statusBar();
        frame.resize(900, 700);
        frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
        ASSERT_EQ(view->Page().PageCount(), 3);
    }
    CChantPage& Page() { return view->Page(); }
    // The first staff line of a page.
    const tagLineDef& FirstLineOf(int page)
    {
        int first = 0, end = 0;
        Page().LinesOfPage(page, first, end);
        return Page().m_lines[first];
    }
    // Scrolls the top of a line's band into the window and answers the window point of record k on
    // it, dy below the band's top.
    QPoint OnRecord(const tagLineDef& l, int k, int dy = -60)
    {
        const int top = view->GetPreparedDC()->LPtoDP(QPoint(0, l.rcLine.top)).y();
        view->verticalScrollBar()->setValue(view->verticalScrollBar()->value() + top - 20);
        const int x = doc.m_notation.m_notes[k].rect.left + 5;
        return view->GetPreparedDC()->LPtoDP(QPoint(l.rcNotes.left + x - l.nStripStart, l.rcNotes.top + dy));
    }
    QWidget* Port() const { return view->viewport(); }

    CNMADoc doc;
    QMainWindow frame;
    CNMAView* view = nullptr;
};

} // namespace

TEST_F(ViewPagesTest, PagesLieOneBelowAnotherOnTheDeskAndScrollToTheLast)
{
    const QRect first = view->PageRect(0), second = view->PageRect(1), third = view->PageRect(2);
    EXPECT_EQ(first.size(), QSize(816, 1056)); // Letter at 96 dpi
    EXPECT_EQ(second.size(), first.size());
    EXPECT_EQ(second.left(), first.left());
    // A quarter inch of desk between them.
    EXPECT_NEAR(second.top() - first.bottom() - 1, 24, 1);
    EXPECT_EQ(third.top() - second.top(), second.top() - first.top());
    EXPECT_EQ(view->GetTotalSize().height(), third.bottom() + 1);
    EXPECT_EQ(view->verticalScrollBar()->maximum(), third.bottom() + 1 - Port()->height());

    // The desk shows between the pages, the page white, page 3's notes drawn.
    view->verticalScrollBar()->setValue(second.bottom() - 100);
    const QImage shown = Port()->grab().toImage();
    const int gapY = view->PageRect(1).bottom() + 12, marginY = view->PageRect(2).top() + 20;
    EXPECT_NE(shown.pixel(100, gapY), qRgb(255, 255, 255));
    EXPECT_EQ(shown.pixel(100, marginY), qRgb(255, 255, 255));
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    const QRect lastPage = view->PageRect(2).intersected(Port()->rect());
    const QImage end = Port()->grab().toImage().copy(lastPage);
    int ink = 0;
    for (int y = 0; y < end.height(); ++y)
        for (int x = 0; x < end.width(); ++x)
            ink += qGray(end.pixel(x, y)) < 100;
    EXPECT_GT(ink, 500);
}

TEST_F(ViewPagesTest, AClickOnPage2PlacesTheCaretThereAndATypedNoteGoesIn)
{
    const tagLineDef& l = FirstLineOf(1);
    const int k = l.nFirstNote + 2;
    const QPoint at = OnRecord(l, k);
    QTest::mouseClick(Port(), Qt::LeftButton, {}, at);
    EXPECT_EQ(view->Editor().m_nInsertPos, doc.m_notation.m_notes[k].rect.left);
    EXPECT_EQ(view->CaretPage(), 1);
    EXPECT_EQ(view->PageIndicatorText(), QStringLiteral("Page 2 of 3"));
    // The caret stands at the note, on the line's staff band, in the window.
    ASSERT_TRUE(view->IsCaretShown());
    const QRect caret = view->CaretRect();
    EXPECT_NEAR(caret.left(), at.x() - 5, 2);
    EXPECT_TRUE(Port()->rect().contains(caret));
    EXPECT_NEAR(caret.top(), view->GetPreparedDC()->LPtoDP(QPoint(0, l.rcStaff.top)).y(), 1);

    const int next = doc.m_notation.m_notes[k + 1].step;
    QTest::keyClick(view, Qt::Key_Delete);
    EXPECT_EQ(doc.m_notation.m_nCount, 399);
    EXPECT_EQ(doc.m_notation.m_notes[k].step, next) << "the note at the caret went";
}

TEST_F(ViewPagesTest, ARubberBandOnPage3SelectsThatLinesNotes)
{
    const tagLineDef& l = FirstLineOf(2);
    const QPoint from = OnRecord(l, l.nFirstNote + 1);
    const QPoint to = view->GetPreparedDC()->LPtoDP(
        QPoint(l.rcNotes.left + doc.m_notation.m_notes[l.nFirstNote + 3].rect.left + 5 - l.nStripStart, l.rcNotes.top - 60));
    QTest::mousePress(Port(), Qt::LeftButton, {}, from);
    QTest::mouseMove(Port(), to);
    // Dragged down past the line, the band stays on the line it began on.
    QTest::mouseMove(Port(), to + QPoint(0, 200));
    QTest::mouseRelease(Port(), Qt::LeftButton, {}, to + QPoint(0, 200));
    ASSERT_TRUE(view->Editor().m_bSelection);
    ASSERT_EQ(view->Editor().m_lstSelection.size(), 3u);
    EXPECT_EQ(view->Editor().m_lstSelection[0].rect.left, doc.m_notation.m_notes[l.nFirstNote + 1].rect.left);
    EXPECT_EQ(view->Editor().m_rcSelection.top, l.rcStaff.top);
    QTest::keyClick(view, Qt::Key_Delete);
    EXPECT_EQ(doc.m_notation.m_nCount, 397);
}

TEST_F(ViewPagesTest, TheEndKeyTakesTheWindowToTheLastPageAndFitPageShowsIt)
{
    frame.activateWindow();
    view->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->HasCaret(); })); // QTRY_* would not fail a gtest test
    ASSERT_EQ(view->verticalScrollBar()->value(), 0);
    QTest::keyClick(view, Qt::Key_End);
    EXPECT_EQ(view->CaretPage(), 2);
    EXPECT_TRUE(Port()->rect().contains(view->CaretRect())) << "scrolled to the caret";
    // The last line's lyric editor is there under its staff, in the window too.
    Port()->repaint();
    const CMetaEdit* lyric = view->TextFields().Edit(Page().LinesShown() - 1, TEXT_LYRIC);
    ASSERT_TRUE(lyric);
    EXPECT_TRUE(lyric->isVisible());
    EXPECT_TRUE(Port()->rect().contains(lyric->geometry())) << "in sight with its staff";
    QTest::keyClick(view, Qt::Key_Backspace);
    EXPECT_EQ(doc.m_notation.m_nCount, 399);
    EXPECT_TRUE(Port()->rect().contains(view->CaretRect()));
    view->CommandTable().Find(ID_VIEW_ZOOM_FIT_PAGE)->handler();
    EXPECT_LT(view->ZoomPercent(), 100);
    EXPECT_TRUE(Port()->rect().contains(view->PageRect(2))) << "the caret's whole page in the window";
    QTest::keyClick(view, Qt::Key_Home);
    EXPECT_TRUE(Port()->rect().contains(view->CaretRect())) << "and back on page 1";
}
