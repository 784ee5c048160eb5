// Note glyphs too big for the raster engine's cache, drawn on the screen from images of our own: they
// must look as their outlines drawn in place, at whole and half device pixels, in each colour, and a
// part of the screen painted alone must show what the whole paint shows there.
#include "ChantGlyphs.h"
#include "ChantPageFixture.h"
#include "GlyphCache.h"
#include "PainterDC.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

namespace {

struct Difference {
    int largest = 0;     // of any channel of any pixel
    double share = 0;    // of the inked pixels that differ by more than a few levels
    int inked = 0;
};

Difference Compare(const QImage& a, const QImage& b)
{
    Difference d;
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            const int diff = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                       std::abs(qBlue(p) - qBlue(q))});
            d.largest = std::max(d.largest, diff);
            if (p != qRgb(255, 255, 255) || q != qRgb(255, 255, 255)) {
                ++d.inked;
                differing += diff > 8;
            }
        }
    d.share = d.inked ? double(differing) / d.inked : 0;
    return d;
}

} // namespace

TEST_F(ChantPageTest, GlyphsFromImagesLookAsTheirOutlinesDrawnInPlace)
{
    const char glyphs[] = {GLYPH_PUNCTUM, GLYPH_RHOMBUS, GLYPH_QUILISMA, GLYPH_PORRECTUS, GLYPH_ORISCUS,
                           GLYPH_CLEF_DO, GLYPH_FLAT, GLYPH_PAUSA_MAJOR, CH_DOT, CH_EPISEMA_UPPER, CH_CUSTOS_HIGH};
    Add(GLYPH_PUNCTUM, 0);
    Layout();
    struct Case { const char* name; double ratio; int zoom; CDcColor color; };
    const Case cases[] = {
        {"ratio 2", 2.0, 100, kDcBlack},
        {"ratio 1.5", 1.5, 120, kDcBlack},
        {"ratio 1 zoomed", 1.0, 200, CDcColor{200, 0, 0}},
        {"ratio 2 translucent", 2.0, 100, CDcColor{0, 0, 160, 120}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto paint = [&](bool screen, const QRect& part) {
            QImage image(QSize(480, 160) * c.ratio, QImage::Format_RGB32);
            image.setDevicePixelRatio(c.ratio);
            image.fill(Qt::white);
            QPainter painter(&image);
            CPainterDC dc(painter, screen);
            dc.SetMapMode(MM_ANISOTROPIC);
            dc.SetWindowExt(100, -100);
            dc.SetViewportExt(c.zoom, c.zoom);
            page->ApplyNoteFontScale(dc);
            dc.SelectFont(page->m_fontChant);
            if (!part.isNull())
                painter.setClipRect(part);
            EXPECT_GT(dc.RealisedFont().PixelSize() * c.ratio, kMaxCachedGlyphPixels);
            dc.SetBkMode(TRANSPARENT);
            dc.SetTextColor(c.color);
            // Centred glyphs land on every fraction of a pixel; the same glyph twice reuses its image.
            for (int i = 0; i < 24; ++i) {
                dc.SetTextAlign(i % 2 ? TA_CENTER | TA_BASELINE : TA_LEFT | TA_BASELINE);
                dc.TextOut(10 + i * 9, -40 - (i % 3) * 11, neumora::ChantChar(glyphs[i % std::size(glyphs)]));
            }
            return image;
        };
        const QImage outlines = paint(false, {}), images = paint(true, {});
        const Difference d = Compare(outlines, images);
        EXPECT_GT(d.inked, 2000);
        EXPECT_LE(d.largest, 40);
        EXPECT_LT(d.share, 0.05);
        // A band through the glyphs painted alone, as an update of part of the window is.
        const QRect band(60, 30, 200, 23);
        const QRect pixels(band.topLeft() * c.ratio, band.size() * c.ratio);
        EXPECT_EQ(paint(true, band).copy(pixels), images.copy(pixels));
    }
}
