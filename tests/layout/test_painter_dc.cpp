// The painting context on real devices: text drawn upright under a y-up mapping, pen widths in
// logical units or device pixels, and inversion on raster and on vector devices.
#include "InfoDC.h"
#include "PainterDC.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPicture>
#include <gtest/gtest.h>

namespace {

const CDcFont kSans{QStringLiteral("Liberation Sans"), 40, false};

// Logical 100 × 100, y up, onto 200 × 200 pixels: two pixels per unit, (0, 0) at the top-left.
void SetYUp(CDeviceContext& dc)
{
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(100, -100);
    dc.SetViewportExt(200, 200);
}

QImage WhiteImage()
{
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// Rows and columns holding dark pixels.
QRect Ink(const QImage& image)
{
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

} // namespace

TEST(PainterDC, TextStandsUprightOnItsBaselineAndMatchesItsMeasurement)
{
    QImage image = WhiteImage();
    QSize box;
    {
        QPainter painter(&image);
        CPainterDC dc(painter, false);
        SetYUp(dc);
        dc.SelectFont(kSans);
        dc.SetTextAlign(TA_BASELINE);
        dc.SetBkMode(TRANSPARENT);
        dc.TextOut(20, -50, QStringLiteral("H"));
        box = dc.GetGlyphBlackBox(u'H');
    }
    const QRect ink = Ink(image);
    ASSERT_FALSE(ink.isEmpty());
    // The reference point is device (40, 100); a capital stands on it and grows up the screen.
    EXPECT_LE(ink.bottom(), 100);
    EXPECT_GT(ink.bottom(), 96);
    EXPECT_GE(ink.left(), 40);
    EXPECT_LT(ink.top(), 70);
    // The measured black box (logical) is the drawn ink at two pixels per unit.
    EXPECT_NEAR(ink.height(), 2 * box.height(), 3);
    EXPECT_NEAR(ink.width(), 2 * box.width(), 3);
}

// The versicle and response signs and a letter outside the basic plane (a surrogate pair) are not in
// the face: each is drawn from a face that has it, and the text is measured with that face's advance,
// so what follows the sign stands where the measurement puts it.
TEST(PainterDC, ACharacterTheFaceLacksIsDrawnAndMeasuredFromAFaceThatHasIt)
{
    for (const char32_t code : {U'\u2123', U'\u211F', U'\U0001D538'}) {
        const QString sign = QString::fromUcs4(&code, 1);
        SCOPED_TRACE(sign.toStdString());
        QImage together = WhiteImage(), apart = WhiteImage();
        QSize box;
        {
            QPainter painter(&together);
            CPainterDC dc(painter, false);
            SetYUp(dc);
            dc.SelectFont(kSans);
            dc.SetBkMode(TRANSPARENT);
            dc.TextOut(10, -20, sign + QStringLiteral("H"));

            const CRealFont& font = dc.RealisedFont();
            ASSERT_EQ(font.Face().GlyphForChar(code), 0u);
            const CRealFont::Glyph& g = font.GlyphOf(code);
            EXPECT_NE(g.index, 0u);
            EXPECT_NE(font.FaceOf(g).GlyphForChar(code), 0u);
            const QVector<double> offsets = font.Offsets(sign);
            ASSERT_EQ(offsets.size(), sign.size() + 1);
            EXPECT_GT(offsets[1], 0.0);
            EXPECT_EQ(offsets.back(), offsets[1]);
            box = dc.GetGlyphBlackBox(code);
        }
        {
            QPainter painter(&apart);
            CPainterDC dc(painter, false);
            SetYUp(dc);
            dc.SelectFont(kSans);
            dc.SetBkMode(TRANSPARENT);
            dc.TextOut(10, -20, sign);
            dc.TextOut(10 + dc.GetTextExtent(sign).width(), -20, QStringLiteral("H"));
        }
        const QRect ink = Ink(together);
        EXPECT_GT(box.width(), 5);
        EXPECT_NEAR(Ink(apart).left(), ink.left(), 1);
        EXPECT_NEAR(Ink(apart).right(), ink.right(), 2);
        // The sign's ink, as measured, before the letter's.
        EXPECT_GE(ink.width(), 2 * box.width());
    }
}

// Letters of a script no installed face names (Telugu): the face the layout falls back to has no
// family in Qt's description of it, and naming it by that read through an empty list. The text is
// measured and drawn, both letters from the one fallback.
TEST(PainterDC, LettersFromAFallbackFaceWithoutAFamilyAreMeasuredAndDrawn)
{
    QImage image = WhiteImage();
    QPainter painter(&image);
    CPainterDC dc(painter, false);
    SetYUp(dc);
    dc.SelectFont(kSans);
    const QString text = QString::fromUtf8("\u0C61\u0C05");
    const QVector<double> offsets = dc.RealisedFont().Offsets(text);
    ASSERT_EQ(offsets.size(), text.size() + 1);
    EXPECT_GE(offsets.back(), offsets[1]);
    dc.SetBkMode(TRANSPARENT);
    dc.TextOut(10, -20, text);
}

TEST(PainterDC, AlignmentPlacesTheTextCell)
{
    struct Case { int align; bool inkLeftOfX; bool inkBelowY; };
    const Case cases[] = {
        {TA_LEFT | TA_TOP, false, true},
        {TA_RIGHT | TA_TOP, true, true},
        {TA_RIGHT | TA_BOTTOM, true, false},
    };
    for (const Case& c : cases) {
        QImage image = WhiteImage();
        {
            QPainter painter(&image);
            CPainterDC dc(painter, false);
            SetYUp(dc);
            dc.SelectFont(kSans);
            dc.SetTextAlign(c.align);
            dc.SetBkMode(TRANSPARENT);
            dc.TextOut(50, -50, QStringLiteral("HH"));
        }
        const QRect ink = Ink(image);
        ASSERT_FALSE(ink.isEmpty()) << c.align;
        EXPECT_EQ(ink.right() < 100, c.inkLeftOfX) << c.align;
        EXPECT_EQ(ink.left() >= 99, !c.inkLeftOfX) << c.align;
        EXPECT_EQ(ink.top() >= 100, c.inkBelowY) << c.align;
        EXPECT_EQ(ink.bottom() <= 100, !c.inkBelowY) << c.align;
    }
}

TEST(PainterDC, ALineOfTextKeepsItsProportionsAtEveryResolution)
{
    // A small font where whole-pixel advances would lose most: lyrics at a screen's size.
    const QString line = QStringLiteral("Ad te su-spi-rá-mus, ge-mén-tes et flen-tes in hac la-cri-má-rum");
    auto inkRight = [&line](int scale) {
        QImage image(1000 * scale, 30 * scale, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            CPainterDC dc(painter, false);
            dc.SetMapMode(MM_ANISOTROPIC);
            dc.SetWindowExt(1, -1);
            dc.SetViewportExt(scale, scale);
            dc.SelectFont(CDcFont{QStringLiteral("Liberation Sans"), 13, false});
            dc.SetTextAlign(TA_LEFT | TA_TOP);
            dc.SetBkMode(TRANSPARENT);
            dc.TextOut(0, 0, line);
        }
        return Ink(image).right();
    };
    const int onScreen = inkRight(1), onPrinter = inkRight(6);
    EXPECT_GT(onScreen, 300);
    EXPECT_NEAR(onScreen, onPrinter / 6.0, 1.0);
}

TEST(PainterDC, PenWidthIsLogicalOrOneDevicePixel)
{
    for (int width : {0, 1, 3}) {
        QImage image = WhiteImage();
        {
            QPainter painter(&image);
            CPainterDC dc(painter, false);
            SetYUp(dc);
            dc.SelectPen(CDcPen{width, kDcBlack});
            dc.MoveTo(10, -50);
            dc.LineTo(90, -50);
        }
        int dark = 0;
        for (int y = 80; y < 120; ++y)
            dark += qGray(image.pixel(100, y)) < 128;
        EXPECT_EQ(dark, width == 0 ? 1 : 2 * width) << width;
    }
}

TEST(PainterDC, FillAcceptsEitherCornerFirst)
{
    QImage image = WhiteImage();
    {
        QPainter painter(&image);
        CPainterDC dc(painter, false);
        SetYUp(dc);
        dc.FillSolidRect(10, 0, 20, -30, kDcBlack); // negative height: downward from the top edge
    }
    EXPECT_EQ(Ink(image), QRect(20, 0, 40, 60));
}

// Draws a black bar, then inverts a band across it.
static void DrawAndInvert(QPainter& painter)
{
    CPainterDC dc(painter, false);
    SetYUp(dc);
    dc.FillSolidRect(0, -40, 100, -20, kDcBlack);
    dc.InvertRect(CDcRect{20, -30, 40, -80});
}

static void ExpectInvertedBand(const QImage& image)
{
    EXPECT_EQ(qGray(image.pixel(10, 100)), 0);    // bar outside the band
    EXPECT_EQ(qGray(image.pixel(60, 100)), 255);  // bar inside the band: now white
    EXPECT_EQ(qGray(image.pixel(60, 70)), 0);     // white page inside the band: now black
    EXPECT_EQ(qGray(image.pixel(60, 150)), 0);
    EXPECT_EQ(qGray(image.pixel(100, 70)), 255);  // page outside the band
}

TEST(PainterDC, InvertOnARasterDevice)
{
    QImage image = WhiteImage();
    {
        QPainter painter(&image);
        DrawAndInvert(painter);
    }
    ExpectInvertedBand(image);
}

TEST(PainterDC, InvertOnAVectorDeviceIsDrawnExplicitly)
{
    // A picture records vector commands and has no raster operations, like a PDF.
    QPicture picture;
    {
        QPainter painter(&picture);
        ASSERT_NE(painter.paintEngine()->type(), QPaintEngine::Raster);
        DrawAndInvert(painter);
    }
    QImage image = WhiteImage();
    {
        QPainter painter(&image);
        picture.play(&painter);
    }
    ExpectInvertedBand(image);
}

TEST(PainterDC, PolygonIsFilledAtItsFractionalCornersAndInvertedOnEveryDevice)
{
    // The bar of the inversion tests as a polygon whose corners fall between units: a quarter
    // unit is half a pixel here.
    auto draw = [](QPainter& painter) {
        CPainterDC dc(painter, false);
        SetYUp(dc);
        dc.FillPolygon({QPointF(0, -40.25), QPointF(0, -59.75), QPointF(100, -59.75), QPointF(100, -40.25)}, kDcBlack);
        dc.InvertRect(CDcRect{20, -30, 40, -80});
    };
    QImage raster = WhiteImage();
    {
        QPainter painter(&raster);
        draw(painter);
    }
    QPicture picture;
    {
        QPainter painter(&picture);
        draw(painter);
    }
    QImage vector = WhiteImage();
    {
        QPainter painter(&vector);
        picture.play(&painter);
    }
    for (const QImage* image : {&raster, &vector}) {
        SCOPED_TRACE(image == &raster ? "raster" : "vector");
        ExpectInvertedBand(*image);
        EXPECT_EQ(qGray(image->pixel(10, 81)), 0) << "the polygon starts half a pixel below 80";
        EXPECT_GT(qGray(image->pixel(10, 80)), 64) << "and is smoothed there, not rounded to a whole pixel";
        EXPECT_EQ(qGray(image->pixel(10, 78)), 255);
    }
}

TEST(InfoDC, MeasuresInPixelsAndZeroSizedFontsMeasureNothing)
{
    CInfoDC dc;
    dc.SelectFont(CDcFont{QStringLiteral("Liberation Sans"), -40, false});
    const QSize m = dc.GetTextExtent(QStringLiteral("M"));
    EXPECT_NEAR(m.width(), 33, 1); // 0.833 em
    EXPECT_EQ(dc.GetTextExtent(QStringLiteral("MM")).width(), 2 * m.width());
    EXPECT_GT(dc.GetTextMetrics().height, 40);
    dc.SelectFont(CDcFont{QStringLiteral("Liberation Sans"), 0, false});
    EXPECT_EQ(dc.GetTextExtent(QStringLiteral("M")), QSize(0, 0));
    EXPECT_EQ(dc.GetGlyphBlackBox(u'M'), QSize(0, 0));
}
