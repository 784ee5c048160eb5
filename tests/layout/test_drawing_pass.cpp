// The drawing pass: the screen overlays and selection, the chant font, the texts on paper, partial paints.
#include "ChantGlyphs.h"
#include "ChantPageFixture.h"
#include "InfoDC.h"
#include "PainterDC.h"

#include <QImage>
#include <QPainter>

namespace {

QString C(char code) { return neumora::ChantChar(code); }

} // namespace

TEST_F(ChantPageTest, ScreenPassDrawsFrameAndOverlaysAndEveryPassInvertsTheSelection)
{
    Add(GLYPH_PUNCTUM, 0);
    Layout();
    page->m_bShowGrid = page->m_bShowStaffRects = page->m_bShowOrigins = 1;
    const tagRect band{200, -120, 260, -240};

    CRecordingDC screen(96, true);
    page->PrepareDC(screen);
    page->DrawPage(screen, &band);
    const auto& calls = screen.Calls();
    // The frame: two shadows, then its outline.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0].ToString(), "Fill (0,-1103,853,-1100) #dcdcdc");
    EXPECT_EQ(calls[1].ToString(), "Fill (850,0,853,-1100) #dcdcdc");
    // The grid: 86 vertical and 110 horizontal lines in the grid pen.
    int grid = 0, crosses = 0;
    for (const tagDcCall& c : calls) {
        grid += c.kind == tagDcCall::Line && c.pen == page->m_penGrid;
        crosses += c.kind == tagDcCall::Line && c.pen == page->m_penOrigin;
    }
    EXPECT_EQ(grid, 86 + 110);
    EXPECT_EQ(crosses, 2 * (3 + 3)); // title, mode, initial; lyric, line and notes of the one line
    // The band is inverted after the last note and before the origin crosses.
    size_t invert = 0, lastNote = 0, firstCross = calls.size();
    for (size_t i = 0; i < calls.size(); ++i) {
        if (calls[i].kind == tagDcCall::Invert)
            invert = i;
        if (calls[i].kind == tagDcCall::Text && calls[i].text == C('M'))
            lastNote = i;
        if (calls[i].pen == page->m_penOrigin && firstCross == calls.size())
            firstCross = i;
    }
    EXPECT_GT(invert, lastNote);
    EXPECT_LT(invert, firstCross);
    EXPECT_EQ(calls[invert].pageRect, (CDcRect{200, -120, 260, -240}));

    // Any other device: the chant and the inverted band, no frame, no overlays.
    CRecordingDC print(600, false);
    page->PrepareDC(print);
    page->DrawPage(print, &band);
    for (const tagDcCall& c : print.Calls()) {
        EXPECT_NE(c.kind, tagDcCall::Fill);
        EXPECT_NE(c.pen, page->m_penGrid);
        EXPECT_NE(c.pen, page->m_penOrigin);
    }
    EXPECT_EQ(print.CallsOf(tagDcCall::Invert).size(), 1u);
    EXPECT_EQ(print.TextCalls(C('M')).size(), 1u);
    // The pass leaves the context as it found it.
    EXPECT_EQ(print.GetWindowOrg(), QPoint(0, 0));
    EXPECT_EQ(print.GetTextAlign(), TA_LEFT | TA_TOP);
    EXPECT_EQ(print.GetBkMode(), OPAQUE);
    EXPECT_EQ(print.GetFont(), CDcFont{});
}

TEST_F(ChantPageTest, ChantFontMeasuresAsTheLayoutExpects)
{
    CInfoDC plain;
    plain.SelectFont(CDcFont{QStringLiteral("QX Chant"), -40, true});
    EXPECT_EQ(plain.GetTextExtent(C(GLYPH_PUNCTUM)).width(), 10);
    plain.SelectFont(CDcFont{QStringLiteral("QX Chant"), 39, true});
    // Character 0 and the backslash are real glyphs with ink.
    EXPECT_GT(plain.GetGlyphBlackBox(0).width(), 0);
    EXPECT_GT(plain.GetGlyphBlackBox(u'\\').height(), 0);
    EXPECT_EQ(plain.GetGlyphBlackBox(u']'), QSize(0, 0));
}

// On paper the page draws its four texts itself, from the document, in the layout fonts: top at the
// rectangle's top, left-aligned, or right-aligned for the mode and the initial letter (in capitals).
TEST_F(ChantPageTest, PaperGetsTheTextsFromTheDocument)
{
    for (int i = 0; i < 100; ++i)
        Add(GLYPH_PUNCTUM, 0);
    doc.m_notation.m_strTitle = "Kyrie";
    doc.m_notation.m_strInitial = "k";
    doc.m_notation.m_strLyrics = "Ky-ri-e\n"; // the second line shows the editors' placeholder
    Layout();
    ASSERT_GE(page->m_nLines, 2);
    CRecordingDC print(600, false);
    page->PrepareDC(print);
    page->DrawPage(print);

    const tagLineDef& l0 = page->m_lines[0];
    const struct {
        QString text;
        QPoint at;
        int align;
        CDcFont font;
    } expected[] = {
        {"Kyrie", {l0.rcTitle.left, l0.rcTitle.top}, TA_LEFT | TA_TOP, page->m_fontTitle},
        {"K", {l0.rcInitial.right, l0.rcInitial.top}, TA_RIGHT | TA_TOP, page->m_fontInitial},
        // Clear of the clef: the column leaves the whole room beside a short mode.
        {"VIII a", {l0.rcMode.right - CChantPage::kModeRoom, l0.rcMode.top}, TA_RIGHT | TA_TOP, page->m_fontMode},
        {"Ky-ri-e", {l0.rcLyric.left, l0.rcLyric.top}, TA_LEFT | TA_TOP, page->m_fontLyric},
        {"Lyric", {page->m_lines[1].rcLyric.left, page->m_lines[1].rcLyric.top}, TA_LEFT | TA_TOP, page->m_fontLyric},
    };
    for (const auto& e : expected) {
        const auto calls = print.TextCalls(e.text);
        ASSERT_FALSE(calls.empty()) << e.text.toStdString();
        EXPECT_EQ(calls[0].pageFrom, e.at) << e.text.toStdString();
        EXPECT_EQ(calls[0].textAlign, e.align) << e.text.toStdString();
        EXPECT_EQ(calls[0].font, e.font) << e.text.toStdString();
    }
    EXPECT_EQ(print.TextCalls("Kyrie").size(), 1u);
    EXPECT_EQ(print.TextCalls("Lyric").size(), size_t(page->m_nLines - 1));

    // The screen leaves the texts to the editors.
    CRecordingDC screen(96, true);
    page->PrepareDC(screen);
    page->DrawPage(screen);
    EXPECT_TRUE(screen.TextCalls("Kyrie").empty());
}

// A paint of part of the page skips the lines out of that part, and shows there what a paint of the
// whole page shows.
TEST_F(ChantPageTest, APartialPaintShowsWhatTheWholePaintShows)
{
    for (int i = 0; i < 400; ++i)
        Add(i % 7 == 3 ? GLYPH_PAUSA_MAJOR : GLYPH_PUNCTUM, i % 13 - 7, i % 5 == 0 ? NF_DOT | NF_EPISEMA_UPPER : 0);
    Layout();
    ASSERT_GE(page->m_nLines, 4);
    const QSize size = page->PageSizeOnDevice(96, 96);
    const auto paint = [&](const QRect& part) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        CPainterDC dc(painter, true);
        page->PrepareDC(dc);
        if (!part.isNull()) {
            painter.setClipRect(part);
            dc.SetClipBox(part);
        }
        page->DrawPage(dc);
        return image;
    };
    const QImage whole = paint({});
    CRecordingDC probe(96, true);
    page->PrepareDC(probe);
    page->ApplyNoteFontScale(probe);
    // Bands that cut through a staff, run between two, and hold the bottom line's low notes.
    for (int line : {1, 2, 3}) {
        const tagLineDef& l = page->m_lines[line];
        const int top = probe.LPtoDP(QPoint(0, l.rcStaff.top + 40)).y();
        const int bottom = probe.LPtoDP(QPoint(0, l.rcStaff.bottom - 40)).y();
        const QRect part(0, top, size.width(), bottom - top);
        EXPECT_EQ(paint(part).copy(part), whole.copy(part)) << line;
        const QRect thin(0, (top + bottom) / 2, size.width(), 3);
        EXPECT_EQ(paint(thin).copy(thin), whole.copy(thin)) << line;
    }
}
