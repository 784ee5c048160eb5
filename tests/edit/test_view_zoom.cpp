// The view's zoom and the desk around its page: steps from 25 % to 400 %, Ctrl + wheel, the page
// at its zoomed size in grey surroundings, the editors following, the chant untouched.
#include "CommandIds.h"
#include "DeviceContext.h"
#include "ViewTextFixture.h"
#include "ViewZoom.h"

#include <QAction>
#include <QImage>
#include <QScrollBar>
#include <QWheelEvent>

using neumora::FitWidthZoom;
using neumora::NextZoomStep;

namespace {

// Checks the view's zoom from the bare step arithmetic up to painted pixels. The first test calls
// the two free functions with plain numbers; the others open a chant in a shown view, change the
// zoom by method, wheel event or command, and read back the percentage, page size, scroll
// position, caret or a grabbed image. The zoom is state of the view alone, so the document must
// remain unmodified. A percentage between two steps moves to the neighbour in the direction asked,
// and one outside 25 to 400 lands on the nearer end.
TEST(ViewZoom, StepsAndFit)
{
    const struct {
        int from, direction, to;
    } steps[] = {
        {100, +1, 125}, {100, -1, 75}, {25, -1, 25}, {400, +1, 400}, {30, +1, 33}, {30, -1, 25},
        {333, +1, 400}, {333, -1, 300}, {10, -1, 25}, {900, +1, 400},
    };
    for (const auto& c : steps)
        EXPECT_EQ(NextZoomStep(c.from, c.direction), c.to) << c.from << " " << c.direction;
    EXPECT_EQ(FitWidthZoom(816, 816), 100);
    // Window width comes first, then page width: 1224 / 816 is 1.5, hence 150.
    EXPECT_EQ(FitWidthZoom(1224, 816), 150);
    // The bare ratios here, about 12 % and 1102 %, are held to the range's ends.
    EXPECT_EQ(FitWidthZoom(100, 816), 25);
    EXPECT_EQ(FitWidthZoom(9000, 816), 400);
    // A page without width has no ratio to take, so the answer is 100 and nothing is divided by
    // zero.
    EXPECT_EQ(FitWidthZoom(500, 0), 100);
}

class ViewZoomTest : public ViewTextTest {};

TEST_F(ViewZoomTest, ThePageGrowsWithTheZoomAndTheChantStaysAsItWas)
{
    Open();
    Show();
    const QSize actual = view->GetTotalSize();
    const QRect titleAt100 = view->TextFields().Edit(0, TEXT_TITLE)->geometry();
    view->SetZoomPercent(200);
    EXPECT_EQ(view->ZoomPercent(), 200);
    // Sizes are rounded to whole pixels at each zoom, so doubling may miss by a pixel or two.
    EXPECT_NEAR(view->GetTotalSize().width(), 2 * actual.width(), 2);
    EXPECT_NEAR(view->GetTotalSize().height(), 2 * actual.height(), 2);
    Paint();
    // The editors follow: the title's editor is twice as wide.
    const QRect titleAt200 = view->TextFields().Edit(0, TEXT_TITLE)->geometry();
    EXPECT_NEAR(titleAt200.width(), 2 * titleAt100.width(), 4);
    EXPECT_FALSE(doc.IsModified());

    // Out-of-range requests are not refused: 1000 becomes 400 and 1 becomes 25.
    view->SetZoomPercent(1000);
    EXPECT_EQ(view->ZoomPercent(), 400);
    view->SetZoomPercent(1);
    EXPECT_EQ(view->ZoomPercent(), 25);
    view->OnZoomActual();
    // Compared exactly, unlike the doubling above: after trips to both ends the size must come
    // back without accumulated rounding.
    EXPECT_EQ(view->GetTotalSize(), actual);
    // Fit Width: the page and its shadow just fit the window.
    view->OnZoomFitWidth();
    EXPECT_LE(view->GetTotalSize().width(), view->viewport()->width());
    // The lower bound keeps a far too small page from passing: in a viewport 800 wide the page
    // must be wider than 720.
    EXPECT_GT(view->GetTotalSize().width(), view->viewport()->width() * 9 / 10);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(ViewZoomTest, CtrlWheelZoomsAndTheWheelAloneScrolls)
{
    Open();
    Show();
    // Sends one wheel turn straight to the viewport. Qt counts a usual notch as 120, and the pixel
    // delta is left null so that only the angle speaks. sendEvent returns after delivery, so the
    // zoom can be read at once.
    const auto wheel = [this](int angle, Qt::KeyboardModifiers modifiers) {
        const QPointF at(100, 100);
        QWheelEvent event(at, view->viewport()->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(view->viewport(), &event);
    };
    wheel(120, Qt::ControlModifier);
    EXPECT_EQ(view->ZoomPercent(), 125);
    // Two notches in one event count as two steps: 125 to 100 to 75.
    wheel(-240, Qt::ControlModifier);
    EXPECT_EQ(view->ZoomPercent(), 75);
    // A touchpad's small turns add up to one step.
    wheel(60, Qt::ControlModifier);
    EXPECT_EQ(view->ZoomPercent(), 75);
    wheel(60, Qt::ControlModifier);
    EXPECT_EQ(view->ZoomPercent(), 100);

    const int scrolled = view->verticalScrollBar()->value();
    wheel(-120, Qt::NoModifier);
    EXPECT_EQ(view->ZoomPercent(), 100);
    EXPECT_GT(view->verticalScrollBar()->value(), scrolled);
}

TEST_F(ViewZoomTest, TheCaretsPointOrThePointersStaysWhereItIsOnTheScreen)
{
    OpenWithLines(2);
    Show();
    view->setFocus();
    // Focus arrives through the event loop, and the caret with it, so its rectangle is not read
    // before then.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->HasCaret(); }));
    // The caret well below the window's centre: in the middle of the second line, where the page
    // can scroll whichever way the zoom needs.
    const tagLineDef& line = view->Page().m_lines[1];
    view->MoveInsertionPoint(doc.m_notation.m_notes[(line.nFirstNote + line.nEndNote) / 2].rect.left);
    const QPoint caret = view->CaretRect().topLeft();
    ASSERT_TRUE(view->viewport()->rect().contains(caret));
    // Distance from the centre gives the test its force: a zoom about the centre would shift a
    // caret this far off by many pixels, well beyond the tolerance of 2.
    ASSERT_GT((caret - view->viewport()->rect().center()).manhattanLength(), 100);
    // Each step is compared with the caret's first position, not the previous one, so small errors
    // may not add up over the three steps.
    for (int step = 0; step < 3; ++step) {
        view->OnZoomIn();
        EXPECT_NEAR(view->CaretRect().left(), caret.x(), 2) << view->ZoomPercent();
        EXPECT_NEAR(view->CaretRect().top(), caret.y(), 2) << view->ZoomPercent();
    }
    // The size is converted by the mapping of the new zoom; abs drops the sign, which depends on
    // the direction of the vertical axis.
    EXPECT_EQ(view->CaretRect().height(), std::abs(view->GetPreparedDC()->LPtoDP(QSize(0, 120)).height()))
        << "as tall as the staff band at the new zoom";

    // Ctrl+wheel keeps the page's point under the pointer.
    const QPointF at(300, 150);
    // The page's point is kept in logical units, which the zoom leaves alone. Converting it back
    // with a freshly prepared context afterwards shows where it now lies on the screen.
    const QPoint before = view->GetPreparedDC()->DPtoLP(at.toPoint());
    QWheelEvent event(at, view->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(view->viewport(), &event);
    const QPoint after = view->GetPreparedDC()->LPtoDP(before);
    EXPECT_NEAR(after.x(), at.x(), 2);
    EXPECT_NEAR(after.y(), at.y(), 2);
}

TEST_F(ViewZoomTest, TheDeskAroundThePageIsGrey)
{
    Open();
    view->resize(1200, 900);
    Show();
    // At half size the page leaves part of the 1200 pixel window free, so there is desk to sample.
    view->SetZoomPercent(50);
    const QImage shown = view->viewport()->grab().toImage();
    const QSize page = view->GetTotalSize();
    // The sample is taken 20 pixels right of the page; this makes sure that the point lies inside
    // the image.
    ASSERT_LT(page.width() + 20, shown.width());
    const QColor desk = shown.pixelColor(page.width() + 20, page.height() / 2);
    EXPECT_EQ(desk.red(), desk.green());
    EXPECT_EQ(desk.green(), desk.blue());
    // Equal channels also fit white and black, so the lightness bounds rule those out.
    EXPECT_LT(desk.lightness(), 220);
    EXPECT_GT(desk.lightness(), 100);
    // The page itself stays white (its bottom margin holds nothing).
    EXPECT_EQ(shown.pixelColor(page.width() / 2, page.height() - 10), QColor(Qt::white));
}

TEST_F(ViewZoomTest, ZoomCommandsFollowTheRange)
{
    Open();
    CCommandTable& table = view->CommandTable();
    QAction in, out;
    for (int percent : {25, 100, 400}) {
        // The updates are called by hand after each change, so the actions show the state for this
        // very percentage.
        view->SetZoomPercent(percent);
        table.Find(ID_VIEW_ZOOM_IN)->update(&in);
        table.Find(ID_VIEW_ZOOM_OUT)->update(&out);
        EXPECT_EQ(in.isEnabled(), percent != 400) << percent;
        EXPECT_EQ(out.isEnabled(), percent != 25) << percent;
    }
    // The loop ended at 400, so one step out gives 300.
    table.Find(ID_VIEW_ZOOM_OUT)->handler();
    EXPECT_EQ(view->ZoomPercent(), 300);
}

} // namespace
