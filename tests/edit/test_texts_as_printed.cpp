// The page's texts on the screen as they print: each lyric line drawn where the printed page puts
// it at every zoom, the mode marking clear of the clef with the room of its whole column, and a line longer than its
// staff shown whole with what reaches past the staff in a warning colour, printed unchanged.
#include "DeviceContext.h"
#include "PagePainting.h"
#include "ViewTextFixture.h"

#include <QImage>
#include <QPainter>
#include <QScrollBar>

namespace {

class TextsAsPrintedTest : public ViewTextTest
{
protected:
    // A chant of two staff lines with these lyric lines, on the screen at that zoom.
    void OpenWithLyrics(const QString& strLyrics, int nZoom = 100)
    {
        OpenWithLines(2);
        doc.m_notation.m_strLyrics = strLyrics;
        view->DistributeLyrics();
        view->SetZoomPercent(nZoom);
        Show();
        Paint();
    }

    QImage Screen() const { return view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    // The page as printing draws it, at the view's zoom and scroll, on a device of that resolution.
    QImage Printed(int nDpi) const
    {
        const QSize size = view->viewport()->size() * nDpi / view->viewport()->logicalDpiX();
        QImage image(size, QImage::Format_RGB32);
        image.setDotsPerMeterX(qRound(nDpi / 0.0254));
        image.setDotsPerMeterY(qRound(nDpi / 0.0254));
        image.fill(Qt::white);
        QPainter painter(&image);
        const QPoint scroll(view->horizontalScrollBar()->value(), view->verticalScrollBar()->value());
        PaintChantPage(view->Page(), painter, -scroll * nDpi / view->viewport()->logicalDpiX());
        return image;
    }

    // A layout rectangle on the screen, in the viewport's pixels (its right and bottom edges
    // excluded, as the editors' are).
    QRect OnScreen(const tagRect& rc) const
    {
        const auto dc = view->GetPreparedDC();
        const QPoint a = dc->LPtoDP(QPoint(rc.left, rc.top)), b = dc->LPtoDP(QPoint(rc.right, rc.bottom));
        return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                     QSize(std::abs(b.x() - a.x()), std::abs(b.y() - a.y())));
    }

    // The band a lyric line is drawn in, from the page's left margin to just short of its edge
    // (where the screen draws the page's frame and the printer nothing).
    QRect LyricBand(int nLine) const
    {
        const tagLineDef& line = view->Page().m_lines[nLine];
        const QRect rc = OnScreen(line.rcLyric);
        const int nLeft = OnScreen(line.rcLine).left() - 10;
        const int nRight = std::min(view->GetTotalSize().width() - view->horizontalScrollBar()->value(),
                                    view->viewport()->width()) - 5;
        return QRect(QPoint(nLeft, rc.top()), QPoint(nRight, rc.bottom()));
    }

    static bool IsInk(QRgb c) { return qGray(c) < 128; }
    // Red or tinted with red, as the anti-aliased edges of red letters are.
    static bool IsWarning(QRgb c) { return qRed(c) - qGreen(c) > 40 && qRed(c) - qBlue(c) > 40; }

    // The first and last columns with ink in the band of image (scaled by nScale from the screen).
    static std::pair<int, int> InkColumns(const QImage& image, const QRect& band, int nScale = 1)
    {
        int nFirst = -1, nLast = -1;
        const QRect rc(band.topLeft() * nScale, band.size() * nScale);
        for (int x = rc.left(); x <= rc.right() && x < image.width(); ++x)
            for (int y = rc.top(); y <= rc.bottom() && y < image.height(); ++y)
                if (IsInk(image.pixel(x, y))) {
                    if (nFirst < 0)
                        nFirst = x;
                    nLast = x;
                    break;
                }
        return {nFirst, nLast};
    }
};

const QString kLine = QStringLiteral("Ad te su-spi-rá-mus, ge-mén-tes et flen-tes in hac la-cri-má-rum");

TEST_F(TextsAsPrintedTest, EachLyricLineLiesWhereThePrinterPutsItAtEveryZoom)
{
    for (int nZoom : {100, 200}) {
        SCOPED_TRACE(nZoom);
        OpenWithLyrics(kLine + "\nEt Je-sum\n", nZoom);
        CMetaEdit* pLyric = Lyric(0);
        ASSERT_TRUE(pLyric->TextFits(kLine));
        EXPECT_EQ(pLyric->GetText(), kLine);

        // The editor's text is as wide as the layout measures it, at the view's scale.
        const QVector<double> edges = pLyric->CharacterEdges();
        EXPECT_NEAR(edges.back() - edges.front(), pLyric->TextWidth(kLine) * view->GetPreparedDC()->ScaleY(), 1);

        // Pixel for pixel the page painted for print at the same zoom and resolution...
        const QImage screen = Screen();
        const QImage page = Printed(view->viewport()->logicalDpiX());
        for (int nLine : {0, 1}) {
            const QRect band = LyricBand(nLine).intersected(screen.rect());
            ASSERT_FALSE(band.isEmpty());
            int nInk = 0, nDiffer = 0;
            for (int y = band.top(); y <= band.bottom(); ++y)
                for (int x = band.left(); x <= band.right(); ++x) {
                    nInk += IsInk(page.pixel(x, y));
                    nDiffer += IsInk(page.pixel(x, y)) != IsInk(screen.pixel(x, y));
                }
            EXPECT_GT(nInk, 50) << nLine;
            EXPECT_LE(nDiffer, nInk / 100) << nLine;
        }
        // ...and within a pixel of a printer's page, at six times the resolution.
        const auto [nFirst, nLast] = InkColumns(screen, LyricBand(0));
        const auto [nFirst6, nLast6] = InkColumns(Printed(6 * view->viewport()->logicalDpiX()), LyricBand(0), 6);
        EXPECT_NEAR(nFirst, nFirst6 / 6.0, 2);
        EXPECT_NEAR(nLast, nLast6 / 6.0, 2);
    }
}

// The columns of ink between the mode marking and the staff's left edge, on a picture of the page.
int RoomBeforeStaff(const QImage& image, const QRect& mode, int staffLeft, int lineLeft)
{
    for (int x = staffLeft - 1; x >= lineLeft; --x)
        for (int y = mode.top(); y <= mode.bottom(); ++y)
            if (qGray(image.pixel(x, y)) < 128)
                return staffLeft - 1 - x;
    return -1;
}

TEST_F(TextsAsPrintedTest, ModeMarkingStandsClearOfTheClefOnScreenAndInPrint)
{
    Open();
    Show();
    Paint();
    const QRect mode = OnScreen(First().rcMode);
    const int staffLeft = OnScreen(First().rcStaff).left(), lineLeft = OnScreen(First().rcLine).left();
    const int room = OnScreen(tagRect{0, 0, CChantPage::kModeRoom, 0}).width();
    const int onScreen = RoomBeforeStaff(Screen(), mode, staffLeft, lineLeft);
    const int printed = RoomBeforeStaff(Printed(view->viewport()->logicalDpiX()), mode, staffLeft, lineLeft);
    EXPECT_GE(printed, room * 3 / 4);
    EXPECT_NEAR(onScreen, printed, 1);
}

TEST_F(TextsAsPrintedTest, ModeMarkingTakesTheWholeColumn)
{
    Open();
    Show();
    CMetaEdit* pMode = Text(TEXT_MODE);
    ASSERT_NE(pMode, nullptr);
    QTest::mouseClick(pMode, Qt::LeftButton, {}, QPoint(pMode->width() - 2, pMode->height() / 2));
    ASSERT_TRUE(pMode->hasFocus());
    QTest::keyClick(pMode, Qt::Key_End);
    QTest::keyClick(pMode, Qt::Key_Home, Qt::ShiftModifier);
    QTest::keyClicks(pMode, "Mode VIII");
    EXPECT_EQ(doc.m_notation.m_strMode, "Mode VIII");
    // Drawn inside the column, right-aligned: the room kept from the clef gives way to the text.
    const QVector<double> edges = pMode->CharacterEdges();
    const QRect area = pMode->GetDeviceRect().translated(-pMode->pos());
    EXPECT_GE(edges.front(), area.left());
    EXPECT_LE(edges.back(), area.right() + 1.5);
    EXPECT_LT(edges.front() - area.left(), OnScreen(tagRect{0, 0, CChantPage::kModeRoom, 0}).width());
    // The column holds only so much.
    QTest::keyClicks(pMode, " a b c d e f");
    EXPECT_TRUE(doc.m_notation.m_strMode.startsWith("Mode VIII"));
    EXPECT_TRUE(pMode->TextFits(doc.m_notation.m_strMode));
    EXPECT_FALSE(pMode->TextFits(doc.m_notation.m_strMode + " f"));
}

TEST_F(TextsAsPrintedTest, LineLongerThanItsStaffShowsTheRestInWarningColourAndPrintsWhole)
{
    const QString strLong = kLine + " val-le. E-ia er-go, Ad-vo-cá-ta no-stra";
    OpenWithLyrics(strLong + "\nEt Je-sum\n");
    const tagLineDef& line = First();
    const int nStaffEnd = OnScreen(line.rcStaff).right() + 1;
    ASSERT_LT(nStaffEnd, view->viewport()->width() - 40);
    EXPECT_EQ(Lyric(0)->GetText(), strLong);
    EXPECT_FALSE(Lyric(0)->TextFits(strLong));

    const QImage screen = Screen();
    const QRect band = LyricBand(0);
    int nWarningBefore = 0, nWarningAfter = 0, nBlackAfter = 0;
    for (int y = band.top(); y <= band.bottom(); ++y)
        for (int x = band.left(); x <= band.right(); ++x) {
            const QRgb c = screen.pixel(x, y);
            (x < nStaffEnd ? nWarningBefore : nWarningAfter) += IsWarning(c);
            nBlackAfter += x >= nStaffEnd && IsInk(c) && !IsWarning(c);
        }
    EXPECT_EQ(nWarningBefore, 0);
    EXPECT_GT(nWarningAfter, 30);
    EXPECT_LE(nBlackAfter, nWarningAfter / 4); // the anti-aliased edges of red letters
    // The short line has nothing to warn of.
    const QRect band1 = LyricBand(1);
    for (int y = band1.top(); y <= band1.bottom(); ++y)
        for (int x = band1.left(); x <= band1.right(); ++x)
            ASSERT_FALSE(IsWarning(screen.pixel(x, y))) << x << "," << y;

    // On paper the line is whole and black: the same ink past the staff's end, none of it red.
    const QImage page = Printed(view->viewport()->logicalDpiX());
    int nPrintedAfter = 0;
    for (int y = band.top(); y <= band.bottom(); ++y)
        for (int x = band.left(); x <= band.right(); ++x) {
            ASSERT_FALSE(IsWarning(page.pixel(x, y)));
            nPrintedAfter += x >= nStaffEnd && IsInk(page.pixel(x, y));
        }
    EXPECT_EQ(InkColumns(page, band), InkColumns(screen, band));
    EXPECT_GT(nPrintedAfter, nWarningAfter / 2);
    EXPECT_EQ(CChantPage::LyricLine(doc.m_notation.m_strLyrics, 0), strLong);
}

TEST_F(TextsAsPrintedTest, ALyricLineTypedPastItsStaffKeepsEveryLetter)
{
    OpenWithLyrics(kLine + "\nEt Je-sum\n");
    CMetaEdit* pLyric = Lyric(0);
    ASSERT_TRUE(pLyric->TextFits(kLine));
    pLyric->setFocus();
    pLyric->end(false);
    // Wide letters past the staff's end, then a narrow one that alone would still have fitted.
    const QString typed = QString(30, u'W') + u'i';
    QTest::keyClicks(pLyric, typed);
    EXPECT_FALSE(pLyric->TextFits(kLine + typed));
    EXPECT_EQ(pLyric->GetText(), kLine + typed);
}

} // namespace
