// The view as a real widget under the offscreen platform: scroll range, painting, overlays, the
// selection band and the text editors.
#include "ChantGlyphs.h"
#include "NMADoc.h"
#include "NMAView.h"
#include "MetaEdit.h"
#include "PagePainting.h"
#include "RecordingDC.h"

#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Twelve puncta on steps -2 to 2, over and over, in a document each test gets afresh. The tests
// make their views as locals, so the document a view points to outlives it.
class ViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int i = 0; i < 12; ++i)
            doc.m_notation.AddNote(i, GLYPH_PUNCTUM, 0, i % 5 - 2);
    }
    std::unique_ptr<CNMAView> MakeView(QSize size = {500, 400})
    {
        auto view = std::make_unique<CNMAView>(&doc);
        view->resize(size);
        view->show();
        // EXPECT, because gtest's ASSERT macros return without a value and can't be used in a
        // function that returns one.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        return view;
    }
    // The viewport is grabbed, not the whole view, so that image pixels and the points from Device
    // share one origin. RGB32 makes every pixel opaque, which lets it be compared with a qRgb
    // value.
    static QImage Grab(CNMAView& view) { return view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // Where a layout point lands in the viewport.
    static QPoint Device(CNMAView& view, int x, int y) { return view.GetPreparedDC()->LPtoDP(QPoint(x, y)); }

    CNMADoc doc;
};

bool Dark(const QImage& image, QPoint p) { return qGray(image.pixel(p)) < 100; }

} // namespace

TEST_F(ViewTest, ScrollRangeIsThePageWhateverTheNoteFont)
{
    auto view = MakeView();
    EXPECT_EQ(view->GetTotalSize(), QSize(816, 1056));
    // A scroll bar's maximum is the page less what the viewport shows, so adding the viewport
    // gives the page back whatever room the scroll bars take.
    EXPECT_EQ(view->horizontalScrollBar()->maximum() + view->viewport()->width(), 816);
    EXPECT_EQ(view->verticalScrollBar()->maximum() + view->viewport()->height(), 1056);
    EXPECT_EQ(view->verticalScrollBar()->pageStep(), 105);
    EXPECT_EQ(view->verticalScrollBar()->singleStep(), 10);

    // The setting is written straight into the document, so the view has to be told to lay out
    // again. The notes then change scale, but the page they stand on does not.
    doc.m_settings.m_nNoteSize = 600;
    view->RebuildLayout();
    EXPECT_EQ(view->Page().NoteScale(), 20);
    EXPECT_EQ(view->GetTotalSize(), QSize(816, 1056));

    // 200 over 100 doubles both directions: 816 by 1056 becomes 1632 by 2112.
    view->Page().SetZoom(200, 200, 100, 100);
    view->UpdateScrollSizes();
    EXPECT_EQ(view->GetTotalSize(), QSize(1632, 2112));
}

TEST_F(ViewTest, ResizingChangesOnlyTheScrollBars)
{
    auto view = MakeView();
    // A copy, not a reference: a reference would compare the line with itself after the resize.
    const tagLineDef before = view->Page().m_lines[0];
    const int lines = view->Page().m_nLines;
    view->resize(300, 200);
    QTest::qWait(10);
    EXPECT_EQ(view->Page().m_nLines, lines);
    EXPECT_EQ(view->Page().m_lines[0].rcStaff, before.rcStaff);
    EXPECT_EQ(view->Page().m_lines[0].nCapacity, before.nCapacity);
    EXPECT_EQ(view->verticalScrollBar()->maximum(), 1056 - view->viewport()->height());
}

TEST_F(ViewTest, PaintsTheStaffWhereTheMappingPutsItAndFollowsScrolling)
{
    auto view = MakeView();
    const tagLineDef& l = view->Page().m_lines[0];
    const int midX = (l.rcNotes.left + l.rcNotes.right) / 2 + 3;
    QImage image = Grab(*view);
    // The four staff lines lie 20 units apart, the first 25 below the top of the staff. The check
    // at 35 falls midway between the first two, where the page must stay light.
    for (int y : {-25, -45, -65, -85})
        EXPECT_TRUE(Dark(image, Device(*view, midX, l.rcStaff.top + y))) << y;
    EXPECT_FALSE(Dark(image, Device(*view, midX, l.rcStaff.top - 35)));

    const QPoint before = Device(*view, midX, l.rcStaff.top - 25);
    view->verticalScrollBar()->setValue(40);
    QTest::qWait(10);
    image = Grab(*view);
    // Device reads the view's current mapping, so the same layout point is asked for again after
    // scrolling; it must land 40 pixels higher.
    const QPoint after = Device(*view, midX, l.rcStaff.top - 25);
    EXPECT_EQ(after, before - QPoint(0, 40));
    EXPECT_TRUE(Dark(image, after));
}

TEST_F(ViewTest, OverlaysShowOnTheScreenOnlyAndNoteRectanglesEverywhere)
{
    auto view = MakeView();
    view->Page().m_bShowGrid = 1;
    view->viewport()->update();
    QTest::qWait(10);
    const QImage screen = Grab(*view);
    // Counts the pure green pixels along one row. A view 500 wide has room for about fifty grid
    // lines, so 30 leaves some slack.
    int green = 0;
    for (int x = 0; x < screen.width(); ++x)
        green += screen.pixel(x, 3) == qRgb(0, 255, 0);
    EXPECT_GT(green, 30); // a grid line every ten units

    // Off the screen: no grid, no frame, but the notes.
    QImage paper(view->GetTotalSize(), QImage::Format_RGB32);
    paper.fill(Qt::white);
    {
        QPainter painter(&paper);
        // The same page object, with its grid flag still set: what keeps the grid off the paper is
        // the way of painting, not the flag.
        PaintChantPage(view->Page(), painter);
    }
    int coloured = 0, dark = 0;
    for (int y = 0; y < paper.height(); ++y)
        for (int x = 0; x < paper.width(); ++x) {
            const QRgb p = paper.pixel(x, y);
            // Unequal channels mean a colour. The dark count beside it proves that something was
            // drawn, as a blank sheet would have no coloured pixels either.
            coloured += qRed(p) != qGreen(p) || qGreen(p) != qBlue(p);
            dark += qGray(p) < 100;
        }
    EXPECT_EQ(coloured, 0);
    EXPECT_GT(dark, 500);
    EXPECT_EQ(paper.pixel(paper.width() - 1, 10), qRgb(255, 255, 255)); // no frame along the right edge
}

TEST_F(ViewTest, SelectionBandIsInvertedOnScreenAndOnPaper)
{
    auto view = MakeView();
    const tagLineDef& l = view->Page().m_lines[0];
    view->Editor().m_bSelection = 1;
    // The band is 60 units wide, so the checks at 55 fall inside it and the one at 75 outside. At
    // 35 below the top lies a gap, at 85 a staff line, and inverting swaps their shades.
    view->Editor().m_rcSelection = tagRect{l.rcNotes.left, l.rcStaff.top, l.rcNotes.left + 60, l.rcStaff.bottom};
    view->viewport()->update();
    QTest::qWait(10);
    const QImage image = Grab(*view);
    // Inside the band the page is black and the staff lines white.
    EXPECT_TRUE(Dark(image, Device(*view, l.rcNotes.left + 55, l.rcStaff.top - 35)));
    EXPECT_FALSE(Dark(image, Device(*view, l.rcNotes.left + 55, l.rcStaff.top - 85)));
    // Outside it, in the gap between two notes: heads reach a little past their boxes.
    EXPECT_FALSE(Dark(image, Device(*view, l.rcNotes.left + 75, l.rcStaff.top - 35)));

    CRecordingDC print(600, false);
    view->OnPrepareDC(print, true);
    view->OnDraw(print);
    ASSERT_EQ(print.CallsOf(tagDcCall::Invert).size(), 1u);
    view->Editor().m_bSelection = 0;
    // Forgets the calls of the first drawing; its Invert would otherwise still be found below.
    print.Clear();
    view->OnDraw(print);
    EXPECT_TRUE(print.CallsOf(tagDcCall::Invert).empty());
}

TEST_F(ViewTest, AChangeFromAnotherViewRepaintsWithoutANewLayout)
{
    auto view = MakeView();
    ASSERT_EQ(view->Page().m_nLines, 1);
    // Enough notes to overrun the single line, added behind the view's back. A new layout would
    // give more lines, so the count staying at 1 shows that OnUpdate made none.
    for (int i = 0; i < 80; ++i)
        doc.m_notation.AddNote(doc.m_notation.m_nCount, GLYPH_PUNCTUM, 0, 0);
    view->OnUpdate();
    QTest::qWait(10);
    EXPECT_EQ(view->Page().m_nLines, 1);
    // The repaint cut the strip at the one line it has: it ends where the first record that does not
    // fit begins.
    int first = 0;
    // Stops at the first record whose right edge passes the line's capacity; a record ending
    // exactly on it still fits.
    while (doc.m_notation.m_notes[first].rect.right <= view->Page().m_lines[0].nCapacity)
        ++first;
    EXPECT_EQ(view->Page().m_lines[0].nStripEnd, doc.m_notation.m_notes[first].rect.left);
}

TEST_F(ViewTest, TextEditorsComeAndGoWithTheLines)
{
    // Not shown yet: the editors must be there as soon as the view is built.
    auto view = std::make_unique<CNMAView>(&doc);
    CTextFields& fields = view->TextFields();
    const struct {
        TextElement element;
        const char* text;
    } first[] = {{TEXT_TITLE, "Title"}, {TEXT_MODE, "VIII a"}, {TEXT_INITIAL, "A"}, {TEXT_LYRIC, "Lyric"}};
    for (const auto& c : first) {
        ASSERT_TRUE(fields.Edit(0, c.element)) << c.element;
        EXPECT_EQ(fields.Edit(0, c.element)->GetText(), c.text);
    }

    // The screen paint shows them, or hides them all with "Show Controls" off.
    view->resize(400, 300);
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    // repaint() paints before it returns, where update() would only queue it. The editors'
    // visibility is set during the paint, so it can be checked straight after.
    view->viewport()->repaint();
    EXPECT_TRUE(fields.Edit(0, TEXT_TITLE)->isVisible());
    view->Page().m_bShowControls = 0;
    view->viewport()->repaint();
    for (const auto& c : first)
        EXPECT_FALSE(fields.Edit(0, c.element)->isVisible()) << c.element;

    // A rebuild commits the texts first, then gives every new line its lyric editor.
    {
        // Typed, and not yet committed (typing commits at once).
        const QSignalBlocker quiet(fields.Edit(0, TEXT_TITLE));
        fields.Edit(0, TEXT_TITLE)->setText("Kyrie");
    }
    // Each note goes in at index 0, pushing the others on, and the 112 records need more than one
    // line.
    for (int i = 0; i < 100; ++i)
        doc.m_notation.AddNote(0, GLYPH_PUNCTUM, 0, 0);
    view->RebuildLayout();
    EXPECT_EQ(doc.m_notation.m_strTitle, "Kyrie");
    ASSERT_GT(view->Page().m_nLines, 1);
    for (int i = 0; i < view->Page().m_nLines; ++i)
        EXPECT_TRUE(fields.Edit(i, TEXT_LYRIC)) << i;
    EXPECT_FALSE(fields.Edit(1, TEXT_TITLE));
    EXPECT_FALSE(fields.Edit(view->Page().m_nLines, TEXT_LYRIC));
}

TEST_F(ViewTest, ActivatingItsChildWindowAnnouncesTheView)
{
    QMdiArea area;
    QList<CNMAView*> announced;
    CNMAView* views[2] = {};
    for (CNMAView*& view : views) {
        auto* frame = new QMdiSubWindow;
        view = new CNMAView(&doc, frame);
        frame->setWidget(view);
        area.addSubWindow(frame);
        QObject::connect(view, &CNMAView::viewActivated, [&](CNMAView* v) { announced << v; });
    }
    area.resize(800, 600);
    area.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    // The order 0, 1, 0 makes the last two steps real changes of window, even if showing the area
    // had already activated one.
    area.setActiveSubWindow(area.subWindowList()[0]);
    area.setActiveSubWindow(area.subWindowList()[1]);
    area.setActiveSubWindow(area.subWindowList()[0]);
    ASSERT_GE(announced.size(), 3);
    // Showing the area may announce views too, so only the last two announcements are compared.
    // The list of child windows is in creation order, which makes its indexes match those of
    // views.
    EXPECT_EQ(announced.mid(announced.size() - 2), (QList<CNMAView*>{views[1], views[0]}));
}
