/*
 * Builds the fonts, pens and metrics of a laid-out chant and then draws its pages on whatever
 * device context it is given. Layout must run first, because drawing reads the fonts, pens and
 * line rectangles that it leaves in the object. Both page calls end in one pass that sets the page
 * origin and text modes, draws frame and overlays on a screen, then notes, selection band and, off
 * the screen, texts. The drawing helpers move the window origin relative to m_ptPageOrigin, so
 * each step depends on the one before having left the origin where it expects it.
 */
#include "ChantPage.h"

#include "ChantGlyphs.h"
#include "InfoDC.h"
#include "LineBreaks.h"
#include "MulDiv.h"
#include "NeumeStrokes.h"
#include "NMADoc.h"
#include "RecordingDC.h"

#include <algorithm>
#include <cstdint>

using neumora::ChantChar;
using neumora::CustosCode;
using neumora::CustosNote;
using neumora::MulDiv;
using neumora::SaturateToInt;

namespace {

constexpr CDcColor kShadow{220, 220, 220};

// Height of a text's layout font: its point size in the chant font's 39 units per note-font size.
int LayoutFontHeight(int size, int noteSize)
{
    if (noteSize <= 0 || size <= 0)
        return 0;
    // The product is taken in 64 bits so that a large size cannot overflow before the division,
    // which rounds down. Size 12 beside note size 36 gives 12 * 39 / 36 = 13; a text as large as
    // the notes gets 39, the chant font's own height.
    return SaturateToInt(std::int64_t(size) * 39 / noteSize);
}

} // namespace

CChantPage::CChantPage(CNMADoc* doc) : CPageLayout(doc) {}

CChantPage::~CChantPage() = default;

void CChantPage::LayoutPage()
{
    // The order counts: ComputeMetrics selects the fonts that CreateFonts has just made. Measuring
    // on a context without mapping makes one pixel equal one layout unit, so the sizes need no
    // conversion.
    CInfoDC plain(m_nLayoutDpiX, m_nLayoutDpiY);
    CreateFonts(plain);
    ComputeMetrics(plain);
    UpdateLineCount();
    CreatePens();
}

void CChantPage::CreateFonts(CDeviceContext& plain)
{
    // Shapes measured with the fonts that go.
    m_inkBottoms.clear();
    const tagDocSettings& s = GetDocument()->m_settings;
    // A point size as the screen shows it: negative, so it is the em height in pixels.
    const int notePixels = MulDiv(std::max(s.m_nNoteSize, 0), plain.GetDeviceCaps(LOGPIXELSY), 720);
    m_fontNoteMeasure = CDcFont{s.m_strNoteFace, -std::max(notePixels, 0), true};
    // The drawing font is 39 units high whatever the note size is; the size reaches the page
    // through the scale set from m_fNoteUnit below.
    m_fontChant = CDcFont{s.m_strNoteFace, 39, true};

    // The punctum's width at the real pixel size is what the note scale is derived from, so this
    // must be measured with m_fontNoteMeasure and not with the 39-unit font. The context gets its
    // own font back at once.
    const CDcFont previous = plain.SelectFont(m_fontNoteMeasure);
    const int width = plain.GetTextExtent(ChantChar(GLYPH_PUNCTUM)).width();
    plain.SelectFont(previous);
    NoteScaleFromWidth(width, &m_fNoteUnit);

    m_fontLyric = CDcFont{s.m_strLyricsFace, LayoutFontHeight(s.m_nLyricsSize, s.m_nNoteSize), false};
    m_fontTitle = CDcFont{s.m_strTitleFace, LayoutFontHeight(s.m_nTitleSize, s.m_nNoteSize), false};
    m_fontInitial = CDcFont{s.m_strInitialFace, LayoutFontHeight(s.m_nInitialSize, s.m_nNoteSize), false};
    m_fontMode = CDcFont{s.m_strModeFace, LayoutFontHeight(s.m_nModeSize, s.m_nNoteSize), false};

    // Unlike the layout fonts above, these do not depend on the note size, only on the text's own
    // size and the vertical resolution.
    auto screenFont = [&plain](const QString& face, int size) {
        return CDcFont{face, -std::max(MulDiv(std::max(size, 0), plain.GetDeviceCaps(LOGPIXELSY), 720), 0), false};
    };
    m_fontLyricScreen = screenFont(s.m_strLyricsFace, s.m_nLyricsSize);
    m_fontTitleScreen = screenFont(s.m_strTitleFace, s.m_nTitleSize);
    m_fontInitialScreen = screenFont(s.m_strInitialFace, s.m_nInitialSize);
    m_fontModeScreen = screenFont(s.m_strModeFace, s.m_nModeSize);
}

void CChantPage::DeleteFonts()
{
    m_fontNoteMeasure = m_fontChant = m_fontTitle = m_fontLyric = m_fontInitial = m_fontMode = CDcFont{};
    m_fontTitleScreen = m_fontLyricScreen = m_fontInitialScreen = m_fontModeScreen = CDcFont{};
}

void CChantPage::CreatePens()
{
    m_penStaff = CDcPen{1, kDcBlack};
    m_penGrid = CDcPen{0, CDcColor{0, 255, 0}};
    m_penOrigin = CDcPen{0, CDcColor{255, 0, 0}};
}

void CChantPage::DeletePens()
{
    m_penStaff = m_penGrid = m_penOrigin = CDcPen{};
}

// Heights come from the ink of one sample character, so they do not change with the text. The
// mode's width is the exception: it is the extent of the actual marking and goes out of date when
// that is edited, until the next layout.
tagTextMeasures CChantPage::MeasureText(CDeviceContext& plain) const
{
    const CNotation& notation = GetDocument()->m_notation;
    tagTextMeasures t;
    const CDcFont previous = plain.GetFont();
    plain.SelectFont(m_fontTitle);
    t.titleOneHeight = plain.GetGlyphBlackBox(u'1').height();
    plain.SelectFont(m_fontLyric);
    t.lyricOneHeight = plain.GetGlyphBlackBox(u'1').height();
    plain.SelectFont(m_fontMode);
    t.modeWHeight = plain.GetGlyphBlackBox(u'W').height();
    t.modeTextWidth = plain.GetTextExtent(notation.m_strMode).width();
    plain.SelectFont(m_fontInitial);
    const QSize w = plain.GetGlyphBlackBox(u'W');
    t.initialWHeight = w.height();
    t.initialWWidth = w.width();
    plain.SelectFont(m_fontChant);
    // The box is measured for the clef the document has, as the two clef characters may differ in
    // width.
    t.clefBoxWidth = plain.GetGlyphBlackBox(notation.m_bDoClef ? u'B' : u'C').width();
    t.flatBoxWidth = plain.GetGlyphBlackBox(u'D').width();
    plain.SelectFont(previous);
    return t;
}

void CChantPage::ComputeMetrics(CDeviceContext& plain)
{
    CPageLayout::ComputeMetrics(MeasureText(plain));
}

void CChantPage::PrepareDC(CDeviceContext& dc) const
{
    PrepareMapping(dc.Mapping(), dc.GetDeviceCaps(LOGPIXELSX), dc.GetDeviceCaps(LOGPIXELSY));
}

void CChantPage::ApplyNoteFontScale(CDeviceContext& dc) const
{
    ApplyNoteFontScale(dc.Mapping());
}

QSize CChantPage::PageSizeOnDevice(int logPixelsX, int logPixelsY) const
{
    // A mapping of its own lets the size be worked out without any context, and leaves every
    // context in use alone.
    CMapping mapping;
    PrepareMapping(mapping, logPixelsX, logPixelsY);
    return mapping.LPtoDP(GetDocument()->m_settings.PageSize());
}

void CChantPage::DrawPage(CDeviceContext& dc, const tagRect* selection, int page)
{
    // Clamping also keeps -1 out, which is kAllPages and would turn a call for one page into the
    // whole desk.
    DrawPass(dc, selection, std::max(page, 0));
}

void CChantPage::DrawPages(CDeviceContext& dc, const tagRect* selection)
{
    DrawPass(dc, selection, kAllPages);
}

bool CChantPage::OnPagesDrawn(int line, int page) const
{
    return page == kAllPages || m_lines[size_t(line)].nPage == page;
}

void CChantPage::DrawPass(CDeviceContext& dc, const tagRect* selection, int page)
{
    // One page is drawn with its top edge at the origin; the desk keeps every page where it lies.
    m_ptPageOrigin = QPoint(0, page == kAllPages ? 0 : PageTop(page));
    ResetOrigin(dc);
    // The context must already have been through PrepareDC: the pass adds only the note-font scale
    // to that mapping.
    ApplyNoteFontScale(dc);
    const CDcFont oldFont = dc.SelectFont(m_fontChant);
    // Every glyph position below is a baseline, and the ink measurement assumes the same. The
    // transparent background keeps a character's cell from wiping out staff lines and neighbouring
    // notes under it.
    const int oldAlign = dc.SetTextAlign(TA_BASELINE);
    const int oldMode = dc.SetBkMode(TRANSPARENT);

    // Frame, grid and rectangles come before the notes so that the music is painted over them and
    // stays readable.
    const bool screen = dc.IsScreenPaint();
    const int firstPage = page == kAllPages ? 0 : page;
    const int endPage = page == kAllPages ? PageCount() : page + 1;
    if (screen) {
        for (int p = firstPage; p < endPage; ++p) {
            DrawPageFrame(dc, p);
            if (m_bShowGrid)
                DrawGrid(dc, p);
        }
        if (m_bShowStaffRects)
            DrawStaffRects(dc);
    }
    DrawNotes(dc, page);
    // The band lies on one staff line: it is drawn with that line's page.
    if (selection && (page == kAllPages || (selection->top <= PageTop(page) && selection->top > PageTop(page + 1))))
        dc.InvertRect(CDcRect{selection->left, selection->top, selection->right, selection->bottom});
    // On the screen the view's text editors show the texts.
    if (screen) {
        if (m_bShowOrigins)
            DrawOrigins(dc);
    } else {
        DrawTexts(dc, page);
    }

    // The page origin is cleared before the reset, so the context leaves with its window origin at
    // 0, 0 and a later call outside a pass works in desk coordinates.
    m_ptPageOrigin = QPoint();
    ResetOrigin(dc);
    dc.SetTextAlign(oldAlign);
    dc.SetBkMode(oldMode);
    dc.SelectFont(oldFont);
}

// Makes the page point (x, y) the new zero and returns the origin that was in force, for callers
// that put it back. With a page top of -1000 and a staff top of -1200 the window origin becomes
// 200, so logical 0 falls 200 units below the page's top edge. The 64-bit difference saturates
// instead of wrapping.
QPoint CChantPage::ShiftOrigin(CDeviceContext& dc, int x, int y)
{
    return dc.SetWindowOrg(SaturateToInt(std::int64_t(m_ptPageOrigin.x()) - x),
                           SaturateToInt(std::int64_t(m_ptPageOrigin.y()) - y));
}

void CChantPage::ResetOrigin(CDeviceContext& dc)
{
    dc.SetWindowOrg(m_ptPageOrigin.x(), m_ptPageOrigin.y());
}

void CChantPage::DrawNotes(CDeviceContext& dc, int page)
{
    // Not even one staff fits the page: nothing to draw on.
    if (m_nLines < 1)
        return;
    // The strip is cut into lines before the loop reads their record ranges.
    BreakLines();
    const int shown = LinesShown();
    for (int i = 0; i < shown; ++i) {
        if (!OnPagesDrawn(i, page))
            continue;
        // With y running up, the top grows by kInkReach and the bottom shrinks by it. Testing the
        // bare staff would lose notes above or below it when only their part of the page is
        // repainted.
        const tagLineDef& l = m_lines[size_t(i)];
        // A line out of the part being painted draws nothing that shows.
        if (!dc.RectVisible(CDcRect{l.rcStaff.left - kInkReach, l.rcStaff.top + kInkReach,
                l.rcStaff.right + kInkReach, l.rcStaff.bottom - kInkReach}))
            continue;
        DrawLine(dc, i);
    }
    ResetOrigin(dc);
}

void CChantPage::DrawLine(CDeviceContext& dc, int line)
{
    // DrawLineNotes leaves the window origin at the notes rectangle. The staff has to follow it,
    // since DrawStaffRules sets its own origin and then returns to the page's, which the clef and
    // the next line need.
    DrawLineNotes(dc, line);
    DrawLineStaff(dc, line);
}

// Decides the end from what comes after the line's last record. For a closing pausa maxima the
// strip position is converted to the page: rect.right 900 with a strip start of 600 and notes
// starting at 100 puts the staff's end at 100 + 900 - 600 = 400.
CChantPage::tagStaffEnd CChantPage::StaffEndOf(int line) const
{
    const CNotation& notation = GetDocument()->m_notation;
    const int count = std::clamp(notation.m_nCount, 0, MAX_NOTES);
    const tagLineDef& l = m_lines[size_t(line)];
    if (l.nEndNote < count) {
        // Closed before the next record: the custos of the note that follows, if one does; on the
        // last line the page is full.
        if (const tagNoteDef* next = CustosNote(&notation.m_notes[l.nEndNote], &notation.m_notes[count]))
            return {tagStaffEnd::Custos, CustosCode(notation, int(next - notation.m_notes)), l.rcStaff.right};
        return {tagStaffEnd::Open, 0, l.rcStaff.right};
    }
    // A chant that ends on a pausa maxima has its final double bar there: the staff ends with it.
    if (count > 0 && notation.m_notes[count - 1].glyph == GLYPH_PAUSA_MAXIMA)
        return {tagStaffEnd::Open, 0, l.rcNotes.left + notation.m_notes[count - 1].rect.right - l.nStripStart};
    // An empty chant ends up here too and gets its final bar at the staff's full width.
    return {tagStaffEnd::FinalBar, 0, l.rcStaff.right};
}

void CChantPage::DrawLineStaff(CDeviceContext& dc, int line)
{
    // The final bar passes -1, the code that a pausa maxima has, so both show the same double bar.
    const tagStaffEnd end = StaffEndOf(line);
    switch (end.kind) {
    case tagStaffEnd::Custos: DrawStaffLine(dc, line, end.custos); break;
    case tagStaffEnd::Open: DrawStaffAndClef(dc, line, end.right); break;
    case tagStaffEnd::FinalBar: DrawStaffLine(dc, line, -1); break;
    }
}

int CChantPage::LinesInkBottom() const
{
    // Starting from 0, the top of the first page, the result is never above it, and with no lines
    // it is 0. The lowest point is the minimum because y runs up.
    int bottom = 0;
    for (int i = 0; i < std::min(LinesShown(), m_nLines); ++i)
        bottom = std::min({bottom, m_lines[size_t(i)].rcLine.bottom, m_lines[size_t(i)].rcStaff.bottom - kInkReach});
    return bottom;
}

void CChantPage::DrawStaffLine(CDeviceContext& dc, int line, int custos)
{
    if (line < 0 || line >= m_nLines)
        return;
    const tagLineDef& l = m_lines[line];
    // The rules come first because they restore the page's origin, in which the clef and custos
    // rectangles are given.
    DrawStaffRules(dc, l.rcStaff);
    DrawLineClef(dc, l.rcClef);
    DrawBarOrCustos(dc, l.rcCustos, custos);
}

void CChantPage::DrawStaffAndClef(CDeviceContext& dc, int line, int staffRight)
{
    const tagLineDef& l = m_lines[line];
    // Only a copy is shortened; the line's own rectangle keeps its full width for layout and the
    // overlays.
    tagRect staff = l.rcStaff;
    staff.right = staffRight;
    DrawStaffRules(dc, staff);
    DrawLineClef(dc, l.rcClef);
}

void CChantPage::DrawStaffRules(CDeviceContext& dc, const tagRect& staff)
{
    const CDcPen oldPen = dc.SelectPen(m_penStaff);
    ShiftOrigin(dc, staff.left, staff.top);
    const int width = staff.right - staff.left;
    for (int y : {-25, -45, -65, -85}) {
        dc.MoveTo(0, y);
        dc.LineTo(width, y);
    }
    // Back to the page's origin, whatever was in force before: the callers work in page coordinates.
    ResetOrigin(dc);
    dc.SelectPen(oldPen);
}

void CChantPage::DrawLineClef(CDeviceContext& dc, const tagRect& clef)
{
    int isDo = 0, flat = 0, line = 0;
    GetDocument()->m_notation.GetClef(isDo, flat, line);
    const char ch = isDo ? GLYPH_CLEF_DO : GLYPH_CLEF_FA;
    const int advance = isDo ? 13 : 26;
    const int y = clef.top + 20 * line - 120;
    dc.TextOut(clef.left, y, ChantChar(ch));
    // The opening flat is on te: one step under do, which the clef's own y gives, or three steps
    // over fa, four above the clef's y.
    if (flat)
        dc.TextOut(clef.left + advance, isDo ? y : y + 40, ChantChar(GLYPH_FLAT));
}

// A positive code is a custos position, 0 or less a bar, and a negative code without a case draws
// like 0. Pausas among the notes come here with their own rectangle, so r is read in whatever
// origin is in force.
void CChantPage::DrawBarOrCustos(CDeviceContext& dc, const tagRect& r, int code)
{
    const int x = r.right, t = r.top;
    if (code > 0) {
        // A custos: the note that follows, low on the staff or high.
        const char ch = code < 5 ? CH_CUSTOS_HIGH : CH_CUSTOS_LOW;
        // Each step of the code lowers the custos by 10, half a staff space: with t = -100, code 3
        // stands at -105 and code 5 at -125, where the character also changes.
        dc.TextOut(x - 5, SaturateToInt(std::int64_t(t) - 10 * std::int64_t(code) + 25), ChantChar(ch));
        return;
    }
    const CDcPen oldPen = dc.SelectPen(m_penStaff);
    auto bar = [&dc](int bx, int from, int to) {
        dc.MoveTo(bx, from);
        dc.LineTo(bx, to);
    };
    switch (code) {
    case -3: bar(x, t + 10, t - 10); break;   // pausa minima: through the top line
    case -2: bar(x, t - 10, t - 50); break;   // pausa minor: top space to bottom space
    case -1:                                  // pausa maxima, and the final double bar
        bar(x, t, t - 60);
        bar(x - 5, t, t - 60);
        break;
    default: bar(x, t, t - 60); break;        // pausa major: top line to bottom line
    }
    dc.SelectPen(oldPen);
}

// Uses the pen in force and strokes four sides without filling, so whatever lies inside stays
// visible.
void CChantPage::DrawOutline(CDeviceContext& dc, int left, int top, int right, int bottom)
{
    dc.MoveTo(left, top);
    dc.LineTo(right, top);
    dc.LineTo(right, bottom);
    dc.LineTo(left, bottom);
    dc.LineTo(left, top);
}

void CChantPage::DrawPageFrame(CDeviceContext& dc, int page)
{
    const tagDocSettings& s = GetDocument()->m_settings;
    const QPoint size = HundredthsToLayout(s.m_nPageWidth, -s.m_nPageHeight);
    const int w = size.x(), b = size.y();
    const QPoint was = ShiftOrigin(dc, 0, PageTop(page) - m_ptPageOrigin.y());
    // The height b is negative, so the right-hand strip runs down from the page's top. Both strips
    // are filled before the outline so that its edge stays on top.
    dc.FillSolidRect(0, b - 3, w + 3, 3, kShadow);
    dc.FillSolidRect(w, 0, 3, b, kShadow);
    DrawOutline(dc, 0, 0, w, b);
    dc.SetWindowOrg(was.x(), was.y());
}

void CChantPage::DrawGrid(CDeviceContext& dc, int page)
{
    const QPoint was = ShiftOrigin(dc, 0, PageTop(page) - m_ptPageOrigin.y());
    const CDcPen oldPen = dc.SelectPen(m_penGrid);
    // The last line falls on the last full ten: a width of 2105 runs i up to 210, at x = 2100.
    // Vertical lines end at -h because y runs up.
    const int w = m_metrics.pageWidth, h = m_metrics.pageHeight;
    if (w / 10 >= 0) {
        for (int i = 0; i <= w / 10; ++i) {
            dc.MoveTo(10 * i, 0);
            dc.LineTo(10 * i, -h);
        }
    }
    if (h / 10 >= 0) {
        for (int j = 0; j <= h / 10; ++j) {
            dc.MoveTo(0, -10 * j);
            dc.LineTo(w, -10 * j);
        }
    }
    dc.SelectPen(oldPen);
    dc.SetWindowOrg(was.x(), was.y());
}

void CChantPage::DrawStaffRects(CDeviceContext& dc)
{
    // Covers every staff line laid out, with or without notes on it, and on every page.
    for (int i = 0; i < m_nLines; ++i) {
        const tagLineDef& l = m_lines[i];
        for (const tagRect* r : {&l.rcTitle, &l.rcLine, &l.rcInitial, &l.rcMode, &l.rcLyric, &l.rcStaff, &l.rcNotes,
                                 &l.rcClef, &l.rcCustos})
            DrawOutline(dc, r->left, r->top, r->right, r->bottom);
    }
}

void CChantPage::DrawOrigins(CDeviceContext& dc)
{
    const CNMADoc& doc = *GetDocument();
    // Title, mode and initial stand only with the first staff line, so their crosses are drawn
    // once, and only for texts that are switched on.
    if (m_nLines > 0) {
        if (doc.m_settings.m_bShowTitle)
            DrawOriginCross(dc, m_lines[0].rcTitle);
        if (doc.m_settings.m_bShowMode)
            DrawOriginCross(dc, m_lines[0].rcMode);
        if (doc.m_settings.m_bShowInitial)
            DrawOriginCross(dc, m_lines[0].rcInitial);
    }
    for (int i = 0; i < m_nLines; ++i) {
        if (doc.m_settings.m_bShowLyrics)
            DrawOriginCross(dc, m_lines[i].rcLyric);
        DrawOriginCross(dc, m_lines[i].rcLine);
        DrawOriginCross(dc, m_lines[i].rcNotes);
    }
}

void CChantPage::DrawOriginCross(CDeviceContext& dc, const tagRect& r)
{
    const CDcPen oldPen = dc.SelectPen(m_penOrigin);
    // The centre lies one unit outside the corner: for left 50 and top -100 it is at 49, -99, with
    // the arms reaching about ten units each way.
    const int x = r.left - 1, y = r.top + 1;
    dc.MoveTo(x - 10, y);
    dc.LineTo(x + 10, y);
    dc.MoveTo(x, r.top + 10);
    dc.LineTo(x, r.top - 10);
    dc.SelectPen(oldPen);
}

