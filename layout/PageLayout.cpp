#include "PageLayout.h"

#include "MulDiv.h"
#include "LineBreaks.h"
#include "Mapping.h"
#include "NMADoc.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>

using neumora::MulDiv64;
using neumora::SaturateToInt;
using neumora::TextBit;

namespace {

// Layout lengths are kept within ±2^28 so that sums of a few of them never overflow.
constexpr int kMaxLength = 1 << 28;

int ClampLength(std::int64_t v)
{
    return static_cast<int>(std::clamp<std::int64_t>(v, -kMaxLength, kMaxLength));
}

// The grey desk between two pages, in hundredths of an inch.
constexpr int kPageGap = 25;

tagRect Lowered(tagRect r, int dy)
{
    return tagRect{r.left, r.top + dy, r.right, r.bottom + dy};
}

} // namespace

CPageLayout::CPageLayout(CNMADoc* doc) : m_lines(MAX_LINES), m_pDoc(doc) {}

CPageLayout::~CPageLayout() = default;

int CPageLayout::NoteScaleFromWidth(int width, float* noteUnit)
{
    // The unit is kept in single precision and scaled back in double, so a width of 7 or 13 gives
    // one less: 0.7f × 10 is just under 7. A font whose "M" has no width still gets a unit.
    const float unit = static_cast<float>(std::max(width, 1)) / 10.0f;
    if (noteUnit)
        *noteUnit = unit;
    return std::max(1, static_cast<int>(static_cast<double>(unit) * 10.0));
}

int CPageLayout::NoteScale() const
{
    const double m = static_cast<double>(m_fNoteUnit) * 10.0;
    // Written as a negation so that a NaN unit gives 1 as well, just as the initial unit of 0
    // does.
    if (!(m >= 1.0))
        return 1;
    // Limited before the cast, since converting a double beyond the range of int is undefined.
    return m >= kMaxLength ? kMaxLength : static_cast<int>(m);
}

void CPageLayout::PrepareMapping(CMapping& mapping, int logPixelsX, int logPixelsY) const
{
    const std::int64_t w = m_pDoc->m_settings.m_nPageWidth, h = m_pDoc->m_settings.m_nPageHeight;
    // The zoom members are public; a zero denominator that slipped in counts as 1.
    const std::int64_t dx = std::max(m_nZoomDenX, 1), dy = std::max(m_nZoomDenY, 1);
    mapping.SetMapMode(MM_ANISOTROPIC);
    mapping.SetWindowExt(static_cast<int>(w), SaturateToInt(-h));
    // Wide products: a large page at a printer's resolution and a large zoom do not fit 32 bits.
    using Wide = __int128;
    const Wide vx = Wide(m_nZoomNumX) * w * logPixelsX / (dx * 100);
    const Wide vy = Wide(m_nZoomNumY) * logPixelsY * -h / (dy * -100);
    auto narrow = [](Wide v) { return SaturateToInt(static_cast<std::int64_t>(std::clamp<Wide>(v, INT64_MIN, INT64_MAX))); };
    mapping.SetViewportExt(narrow(vx), narrow(vy));
}

void CPageLayout::ApplyNoteFontScale(CMapping& mapping) const
{
    const int m = NoteScale();
    // The window extent grows by 10 / m: a page 850 hundredths of an inch wide becomes 1700 units
    // wide when m is 5.
    mapping.ScaleWindowExt(10, m, 10, m);
}

// Goes from hundredths of an inch to hundredths of a millimetre, then to pixels, then to layout
// units. With m = 5 and a page width of 1000 at 96 pixels per inch, a length of 100 becomes 2540,
// then 96 pixels, then 96 * 2000 / 960 = 200 units.
QPoint CPageLayout::HundredthsToLayout(int cx, int cy) const
{
    CMapping mapping;
    PrepareMapping(mapping, m_nLayoutDpiX, m_nLayoutDpiY);
    ApplyNoteFontScale(mapping);
    auto convert = [](int v, int logPixels, int windowExt, int viewportExt, int zoomNum, int zoomDen) {
        // A page without width or height has no scale to convert by; its lengths become 0 instead
        // of dividing by zero.
        if (viewportExt == 0 || windowExt == 0 || zoomDen <= 0)
            return 0;
        const int h = SaturateToInt(static_cast<std::int64_t>(v * 25.4)); // hundredths of a millimetre
        const std::int64_t p = MulDiv64(h, logPixels, 2540);
        const std::int64_t l = MulDiv64(ClampLength(p), std::abs(windowExt), std::abs(viewportExt));
        // The viewport extent contains the zoom, so dividing by it shrinks the result; this
        // multiplies the zoom back in. At zoom 2 the 200 units above come out as 100 first and are
        // doubled here, which keeps the layout independent of the zoom.
        return ClampLength(MulDiv64(ClampLength(l), zoomNum, zoomDen));
    };
    const QSize we = mapping.GetWindowExt(), ve = mapping.GetViewportExt();
    return QPoint(convert(cx, m_nLayoutDpiX, we.width(), ve.width(), m_nZoomNumX, m_nZoomDenX),
                  convert(cy, m_nLayoutDpiY, we.height(), ve.height(), m_nZoomNumY, m_nZoomDenY));
}

void CPageLayout::ComputeMetrics(const tagTextMeasures& t)
{
    const tagDocSettings& s = m_pDoc->m_settings;
    m_pDoc->InitEmbeddedPage();
    m_metrics = tagLayoutMetrics{};
    tagLayoutMetrics& m = m_metrics;

    const tagRect& margins = s.m_rcMargins;
    const QPoint page = HundredthsToLayout(s.m_nPageWidth, s.m_nPageHeight);
    m.marginTop = HundredthsToLayout(0, margins.top).y();
    m.marginBottom = HundredthsToLayout(0, margins.bottom).y();
    m.marginLeft = HundredthsToLayout(margins.left, 0).x();
    m.marginRight = HundredthsToLayout(margins.right, 0).x();
    m.pageWidth = page.x();
    m.pageHeight = page.y() - 10;
    m_nPageStride = std::max(HundredthsToLayout(0, SaturateToInt(std::int64_t(s.m_nPageHeight) + kPageGap)).y(), 1);

    m.padBelowStaff1 = m.padBelowStaff2 = -1;
    m.textGap = m.staffInsetRight = 1;
    m.lineGap = -10;
    m.staffHeight = -120;
    m.custosWidth = 10;

    // Measurements come from fonts of bounded size; clamp them all the same.
    m.titleHeight = -ClampLength(2 * std::int64_t(t.titleOneHeight));
    m.lyricHeight = -ClampLength(2 * std::int64_t(t.lyricOneHeight));
    m.modeHeight = -ClampLength(7 * std::int64_t(t.modeWHeight) / 3);
    m.modeWidth = ClampLength(4 * std::int64_t(t.modeTextWidth) / 3);
    m.initialHeight = -ClampLength(5 * std::int64_t(t.initialWHeight) / 3);
    m.initialWidth = ClampLength(4 * std::int64_t(t.initialWWidth) / 3);
    m.clefWidth = ClampLength(std::int64_t(t.clefBoxWidth) + (m_pDoc->m_notation.m_bClefFlat ? t.flatBoxWidth : 0) + 10);

    m.initialColumn = (s.m_bShowInitial || s.m_bShowMode) ? std::max(m.initialWidth, m.modeWidth) : 0;
}

int CPageLayout::LineCapacity(bool firstLine) const
{
    // Rounds down to whole tens, so 1234 becomes 1230. The first line's column comes off after the
    // rounding, so its capacity need not be a multiple of ten. A narrow page can make the result
    // negative.
    const tagLayoutMetrics& m = m_metrics;
    const int c = (m.pageWidth - m.custosWidth - m.staffInsetRight - m.textGap - m.clefWidth - m.marginRight
                   - m.marginLeft) / 10 * 10;
    return firstLine ? c - m.initialColumn : c;
}

int CPageLayout::LinesNeeded(int endX) const
{
    const std::int64_t rest = std::int64_t(endX) - LineCapacity(true);
    const int cn = LineCapacity(false);
    // A later line that holds nothing cannot take the rest: one line, and no division by it.
    if (rest <= 0 || cn <= 0)
        return 1;
    return static_cast<int>(std::min<std::int64_t>((rest - 1) / cn + 2, MAX_CHANT_LINES));
}

void CPageLayout::UpdateLineCount()
{
    const int n = LinesNeeded(m_pDoc->m_notation.GetEndX());
    while (m_nLines < n) {
        if (!AddLine())
            break;
    }
    while (m_nLines > n)
        RemoveLastLine();
    BreakLines();
    // The count is reckoned from the capacities, but a line closes at a record's left edge and so
    // may hold a little less: lines follow until every record has one. Lines that hold nothing
    // (narrower than a note) would take one record each: one of them is enough.
    const int count = std::clamp(m_pDoc->m_notation.m_nCount, 0, MAX_NOTES);
    while (LineCapacity(false) > 0 && m_nLines > 0 && m_lines[size_t(m_nLines - 1)].nEndNote < count && AddLine())
        BreakLines();
    FollowInkBelowStaff();
    // It may also count one too many, as a line holds the gap past its end. Such an empty line does
    // not begin a page of its own, unless the insertion point needs its length to reach the strip's
    // end.
    const int endX = m_pDoc->m_notation.GetEndX();
    while (m_nLines > 1) {
        const tagLineDef& last = m_lines[size_t(m_nLines - 1)];
        if (last.nFirstNote < last.nEndNote || last.nPage == m_lines[size_t(m_nLines - 2)].nPage
            || std::int64_t(GetLaidOutLength()) - last.nCapacity < endX)
            break;
        RemoveLastLine();
    }
}

void CPageLayout::FollowInkBelowStaff()
{
    std::vector<int> drops(static_cast<size_t>(m_nLines));
    int from = m_nLines;
    for (int k = 0; k < m_nLines; ++k) {
        drops[size_t(k)] = m_bLyricsClearOfInk ? std::clamp(InkBelowStaff(k), 0, kMaxLength) : 0;
        if (from == m_nLines && drops[size_t(k)] != m_lines[size_t(k)].nLyricDrop)
            from = k;
    }
    if (from == m_nLines)
        return;
    m_lyricDrops = std::move(drops);
    const int lines = m_nLines;
    while (m_nLines > from)
        RemoveLastLine();
    while (m_nLines < lines && AddLine()) {
    }
    BreakLines();
}

void CPageLayout::BreakLines()
{
    neumora::BreakLines(m_pDoc->m_notation, m_lines.data(), m_nLines);
}

int CPageLayout::LinesShown() const
{
    // The first line counts even when empty, and the answer is 0 only when nothing is laid out.
    // After that the last line with records decides.
    int n = std::min(m_nLines, 1);
    for (int i = 1; i < m_nLines; ++i)
        if (m_lines[i].nFirstNote < m_lines[i].nEndNote)
            n = i + 1;
    return n;
}

bool CPageLayout::StaffFitsPage(int yTop) const
{
    const tagLayoutMetrics& m = m_metrics;
    const std::int64_t yBottom = std::int64_t(yTop) + m.padBelowStaff2 + m.padBelowStaff1 + m.staffHeight;
    // Only the staff band has to fit; the title and the lyrics may reach into the bottom margin.
    return yBottom >= std::int64_t(m.marginBottom) - m.pageHeight - m.lineGap;
}

bool CPageLayout::AddLine()
{
    const int k = m_nLines;
    if (k >= MAX_CHANT_LINES)
        return false;
    const tagLayoutMetrics& m = m_metrics;

    // Each line starts 10 units below the one before on its page; the first of a page at its top margin.
    int page = 0;
    int yTop = -m.marginTop;
    if (k > 0) {
        const tagLineDef& before = m_lines[size_t(k - 1)];
        page = before.nPage;
        int first = 0, end = 0;
        LinesOfPage(page, first, end);
        yTop = ClampLength(std::int64_t(before.rcLine.bottom) - PageTop(page) + m.lineGap);
        if (end - first >= MAX_LINES || !StaffFitsPage(yTop)) {
            ++page;
            yTop = -m.marginTop;
        }
    }
    if (!StaffFitsPage(yTop))
        return false;

    if (size_t(k) >= m_lines.size())
        m_lines.resize(size_t(k) + 1);
    tagLineDef& line = m_lines[size_t(k)];
    LayOutLine(line, k, yTop);
    line.nPage = page;
    // Laid out from its page's top edge, then moved down onto its page.
    const int dy = PageTop(page);
    for (tagRect* r : {&line.rcTitle, &line.rcLine, &line.rcInitial, &line.rcMode, &line.rcLyric, &line.rcStaff,
                       &line.rcClef, &line.rcNotes, &line.rcCustos})
        if (*r != tagRect{})
            *r = Lowered(*r, dy);
    m_nLines = k + 1;
    return true;
}

void CPageLayout::LayOutLine(tagLineDef& line, int k, int yTop) const
{
    const tagDocSettings& s = m_pDoc->m_settings;
    const tagLayoutMetrics& m = m_metrics;
    int yBottom = yTop + m.padBelowStaff2 + m.padBelowStaff1 + m.staffHeight;
    if (k == 0 && s.m_bShowTitle)
        yBottom += m.titleHeight + m.lineGap;
    const int drop = s.m_bShowLyrics && size_t(k) < m_lyricDrops.size() ? m_lyricDrops[size_t(k)] : 0;
    if (s.m_bShowLyrics)
        yBottom += m.lyricHeight - drop;

    line = tagLineDef{};
    line.nLyricDrop = drop;
    line.rcLine = tagRect{m.marginLeft, yTop, m.pageWidth - m.marginRight, yBottom};
    int xLeft = m.marginLeft;

    // Only the chant's first line, on page 1, has the title band, the mode and the initial letter.
    if (k == 0) {
        if (s.m_bShowTitle) {
            line.rcTitle = tagRect{m.marginLeft, yTop, m.pageWidth - 10, yTop + m.titleHeight};
            line.nTexts |= TextBit(TEXT_TITLE);
            yTop += m.lineGap + m.titleHeight;
        }
        xLeft += m.initialColumn;
        if (s.m_bShowMode) {
            const int top = (m.staffHeight - m.modeHeight) / 2 + yTop + 10;
            const int bottom = (m.staffHeight + m.modeHeight) / 2 + yTop + 10;
            line.rcMode = tagRect{xLeft - m.textGap - m.modeWidth, top, xLeft - m.textGap, bottom};
            line.nTexts |= TextBit(TEXT_MODE);
        }
        if (s.m_bShowLyrics && s.m_bShowInitial) {
            line.rcInitial = tagRect{xLeft - m.initialWidth, line.rcLine.bottom - m.initialHeight, xLeft,
                                     line.rcLine.bottom};
            line.nTexts |= TextBit(TEXT_INITIAL);
        }
    }

    line.rcStaff = tagRect{xLeft, yTop, line.rcLine.right - m.staffInsetRight, yTop + m.staffHeight};
    line.rcClef = tagRect{line.rcStaff.left, line.rcStaff.top, line.rcStaff.left + m.clefWidth, line.rcStaff.bottom};
    line.rcNotes = tagRect{line.rcClef.right, line.rcStaff.top, line.rcStaff.right - m.custosWidth, line.rcStaff.bottom};
    line.rcCustos = tagRect{line.rcStaff.right - 10, line.rcStaff.top - 25, line.rcStaff.right, line.rcStaff.bottom + 35};
    line.nCapacity = LineCapacity(k == 0);
    if (s.m_bShowLyrics) {
        const int top = line.rcStaff.bottom - m.textGap - drop;
        line.rcLyric = tagRect{line.rcClef.right - 10, top, line.rcNotes.right, top + m.lyricHeight};
        line.nTexts |= TextBit(TEXT_LYRIC);
    }
}

bool CPageLayout::RemoveLastLine()
{
    if (m_nLines < 1)
        return false;
    --m_nLines;
    if (m_lines.size() > size_t(MAX_LINES))
        m_lines.pop_back();
    else
        m_lines[size_t(m_nLines)] = tagLineDef{};
    return true;
}

void CPageLayout::RemoveAllLines()
{
    while (RemoveLastLine()) {
    }
    m_lyricDrops.clear();
}

int CPageLayout::GetLaidOutLength() const
{
    std::int64_t sum = 0;
    for (int i = 0; i < m_nLines; ++i)
        sum += m_lines[i].nCapacity;
    return SaturateToInt(sum);
}

int CPageLayout::NotesOnPage() const
{
    // The last line ends where the break rule ran out of lines, or at the end of the strip.
    return m_nLines < 1 ? 0 : m_lines[m_nLines - 1].nEndNote;
}

int CPageLayout::NotesBeyondPage() const
{
    return std::max(m_pDoc->m_notation.m_nCount - NotesOnPage(), 0);
}

bool CPageLayout::FindLineAtStripX(int x, int& line, int& offset) const
{
    for (int i = 0; i < m_nLines; ++i) {
        if (m_lines[i].nStripEnd >= x) {
            line = i;
            offset = x - m_lines[i].nStripStart;
            return true;
        }
    }
    line = std::max(m_nLines - 1, 0);
    offset = m_lines[line].nStripEnd;
    return false;
}

int CPageLayout::PageCount() const
{
    return m_nLines < 1 ? 1 : m_lines[size_t(LinesShown() - 1)].nPage + 1;
}

int CPageLayout::PageTop(int page) const
{
    return SaturateToInt(-std::int64_t(std::max(page, 0)) * m_nPageStride);
}

int CPageLayout::PageOfLine(int line) const
{
    return line >= 0 && line < m_nLines ? m_lines[size_t(line)].nPage : 0;
}

int CPageLayout::PageAtY(int y) const
{
    const std::int64_t p = y >= 0 ? 0 : -std::int64_t(y) / std::max(m_nPageStride, 1);
    return static_cast<int>(std::min<std::int64_t>(p, PageCount() - 1));
}

void CPageLayout::LinesOfPage(int page, int& first, int& end) const
{
    // Lines are in page order.
    const auto begin = m_lines.begin(), last = m_lines.begin() + m_nLines;
    first = int(std::partition_point(begin, last, [page](const tagLineDef& l) { return l.nPage < page; }) - begin);
    end = int(std::partition_point(begin + first, last, [page](const tagLineDef& l) { return l.nPage <= page; }) - begin);
}

void CPageLayout::SetZoom(int numX, int numY, int denX, int denY)
{
    // One bad value refuses all four, so the old zoom stays whole.
    if (numX <= 0 || numY <= 0 || denX <= 0 || denY <= 0)
        return;
    m_nZoomNumX = numX;
    m_nZoomNumY = numY;
    m_nZoomDenX = denX;
    m_nZoomDenY = denY;
}

namespace neumora {

QString NotesBeyondPageMessage(const CPageLayout& page)
{
    const int cut = page.NotesBeyondPage();
    if (cut == 0)
        return {};
    return QStringLiteral("%1 of %2 notes do not fit on the page").arg(cut).arg(page.GetDocument()->m_notation.m_nCount);
}

} // namespace neumora
