// The page measured, laid out and drawn with Qt Core alone, its fonts from a source of the test's own:
// what a program that loads no Qt Gui does with a font back end of its own. The program is linked
// only with the layout and the model (tests/layout/CMakeLists.txt checks that it needs no Qt Gui).
#include "ChantGlyphs.h"
#include "ChantPage.h"
#include "FontFace.h"
#include "InfoDC.h"
#include "NMADoc.h"
#include "RecordingDC.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A face of round numbers: advances of half the em (the wide "W" a whole em), ascent 0.8 em,
// descent 0.2 em. "Text" lacks ℣ and has no glyph below U+0100 for the symbol rule; "Chant" keeps
// its characters in the private-use page F000 as symbol fonts do; "Signs" has ℣, 0.7 em wide.
class CTestFace final : public CFontFace {
public:
    CTestFace(QString family, double pixels) : m_family(std::move(family)), m_pixels(pixels) {}

    bool IsValid() const override { return true; }
    double PixelSize() const override { return m_pixels; }
    double Ascent() const override { return 0.8 * m_pixels; }
    double Descent() const override { return 0.2 * m_pixels; }
    QString FamilyName() const override { return m_family; }
    QString Identity() const override { return m_family; }
    quint32 GlyphForChar(char32_t ch) const override
    {
        if (m_family == u"Signs")
            return ch == U'\u2123' ? 7 : 0;
        if (m_family == u"Chant")
            return ch >= 0xF000 && ch < 0xF100 ? quint32(ch) : 0;
        return ch == U'\u2123' ? 0 : quint32(ch);
    }
    double Advance(quint32 glyph) const override
    {
        if (m_family == u"Signs")
            return 0.7 * m_pixels;
        return (glyph == 'W' ? 1.0 : 0.5) * m_pixels;
    }
    QRectF InkBounds(quint32) const override { return QRectF(0, -0.7 * m_pixels, 0.5 * m_pixels, 0.7 * m_pixels); }
    std::shared_ptr<const CFontFace> Sized(double pixels) const override
    {
        return std::make_shared<CTestFace>(m_family, pixels);
    }

private:
    QString m_family;
    double m_pixels;
};

class CTestSource final : public CFontSource {
public:
    std::shared_ptr<const CFontFace> Load(const QString& family) const override
    {
        return std::make_shared<CTestFace>(family == u"QX Chant" ? QStringLiteral("Chant") : QStringLiteral("Text"), 100);
    }
    std::shared_ptr<const CFontFace> FallbackFor(const QString&, char32_t ch) const override
    {
        return ch == U'\u2123' ? std::make_shared<CTestFace>(QStringLiteral("Signs"), 100) : nullptr;
    }
};

class LayoutCore : public ::testing::Test {
protected:
    static void SetUpTestSuite() { CFontSource::Install(std::make_unique<CTestSource>()); }
};

} // namespace

TEST_F(LayoutCore, TextIsMeasuredWithTheInstalledSource)
{
    struct Case { const char* name; CDcFont font; QString text; QSize extent; };
    const Case cases[] = {
        {"em height", CDcFont{QStringLiteral("Sans"), -20}, QStringLiteral("abW"), QSize(40, 20)},
        {"cell height", CDcFont{QStringLiteral("Sans"), 30}, QStringLiteral("ab"), QSize(30, 30)},
        // ℣ comes from the fallback face, the cell from the font's own.
        {"fallback", CDcFont{QStringLiteral("Sans"), -20}, QStringLiteral("a\u2123"), QSize(24, 20)},
        {"symbol font's private-use page", CDcFont{QStringLiteral("QX Chant"), -20, true}, QStringLiteral("ab"),
         QSize(20, 20)},
        {"no height", CDcFont{QStringLiteral("Sans"), 0}, QStringLiteral("ab"), QSize(0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CInfoDC dc;
        dc.SelectFont(c.font);
        EXPECT_EQ(dc.GetTextExtent(c.text), c.extent);
        if (c.font.height != 0) {
            EXPECT_NE(dc.RealisedFont().GlyphIndex(c.text.at(1).unicode()), 0u);
            EXPECT_EQ(dc.GetTextMetrics().ascent * 5, c.extent.height() * 4);
        }
    }
}

TEST_F(LayoutCore, AChantIsLaidOutAndDrawn)
{
    CNMADoc doc;
    for (int i = 0; i < 40; ++i)
        doc.m_notation.AddNote(i, GLYPH_PUNCTUM, 0, i % 5);
    CChantPage page(&doc);
    page.LayoutPage();
    ASSERT_FALSE(page.m_lines.empty());
    CRecordingDC dc;
    page.PrepareDC(dc);
    page.DrawPages(dc);
    EXPECT_EQ(dc.TextCalls(neumora::ChantChar(GLYPH_PUNCTUM)).size(), 40u);
    EXPECT_FALSE(dc.CallsOf(tagDcCall::Line).empty());
}
