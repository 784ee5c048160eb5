/*
 * Keeps the drawing state of a device context and turns text, line and fill calls into the
 * matching Do functions, which receive logical coordinates. Pen, font, colour and mode setters
 * hand back the former value, so a caller can restore it afterwards. Text is measured with a font
 * realised at the mapping's current vertical scale, in device units, and the results are converted
 * back to logical units. A change of font or mapping therefore changes later measurements.
 */
#include "DeviceContext.h"

#include <cmath>
#include <cstdlib>
#include <utility>

CDeviceContext::CDeviceContext(int logPixelsX, int logPixelsY, bool screenPaint)
    : m_nLogPixelsX(logPixelsX > 0 ? logPixelsX : 96),
      m_nLogPixelsY(logPixelsY > 0 ? logPixelsY : 96),
      m_bScreenPaint(screenPaint)
{
}

CDeviceContext::~CDeviceContext() = default;

QString CDcColor::Name() const
{
    // Each channel is padded to two hex digits, so red 10 gives "0a" and the name keeps its seven
    // characters.
    return QStringLiteral("#%1%2%3")
        .arg(red, 2, 16, QLatin1Char('0'))
        .arg(green, 2, 16, QLatin1Char('0'))
        .arg(blue, 2, 16, QLatin1Char('0'));
}

int CDeviceContext::GetDeviceCaps(int index) const
{
    switch (index) {
    case LOGPIXELSX: return m_nLogPixelsX;
    case LOGPIXELSY: return m_nLogPixelsY;
    default: return 0;
    }
}

CDcPen CDeviceContext::SelectPen(const CDcPen& pen)
{
    return std::exchange(m_pen, pen);
}

CDcFont CDeviceContext::SelectFont(const CDcFont& font)
{
    return std::exchange(m_font, font);
}

int CDeviceContext::SetTextAlign(int align)
{
    return std::exchange(m_nTextAlign, align);
}

int CDeviceContext::SetBkMode(int mode)
{
    const int previous = m_nBkMode;
    // An unknown mode leaves the current one in place; the caller still gets that mode back.
    if (mode == TRANSPARENT || mode == OPAQUE)
        m_nBkMode = mode;
    return previous;
}

CDcColor CDeviceContext::SetBkColor(const CDcColor& color)
{
    return std::exchange(m_bkColor, color);
}

CDcColor CDeviceContext::SetTextColor(const CDcColor& color)
{
    return std::exchange(m_textColor, color);
}

QPoint CDeviceContext::MoveTo(int x, int y)
{
    return std::exchange(m_current, QPoint(x, y));
}

void CDeviceContext::LineTo(int x, int y)
{
    const QPoint to(x, y);
    // The line is drawn before the position moves, so consecutive calls form a connected path.
    DoLine(m_current, to);
    m_current = to;
}

void CDeviceContext::TextOut(int x, int y, const QString& text)
{
    if (!text.isEmpty())
        DoText(QPoint(x, y), text);
}

void CDeviceContext::FillSolidRect(int x, int y, int cx, int cy, const CDcColor& color)
{
    DoFill(CDcRect{x, y, x + cx, y + cy}, color);
}

void CDeviceContext::InvertRect(const CDcRect& rect)
{
    DoInvert(rect);
}

void CDeviceContext::FillPolygon(const CDcPolygon& logical, const CDcColor& color)
{
    // Fewer than three corners enclose no area.
    if (logical.size() >= 3)
        DoPolygon(logical, color);
}

// Works in device units: the advances are summed, then the reference point is shifted to the left
// end of the baseline. With a width of 40 at x 100, centred text starts at 80 and right-aligned
// text at 60.
CDeviceContext::PlacedText CDeviceContext::PlaceText(QPoint at, const CRealFont& font, const QString& text) const
{
    double width = 0;
    for (qsizetype i = 0; i < text.size(); ++i)
        width += font.GlyphAt(text, i).advance;
    const QPoint dev = LPtoDP(at);
    double x = dev.x(), baseline = dev.y();
    const int align = GetTextAlign();
    // TA_CENTER (6) contains the bit of TA_RIGHT (2), so the whole mask is compared, and first;
    // otherwise centred text would be right-aligned.
    if ((align & TA_CENTER) == TA_CENTER)
        x -= width / 2.0;
    else if (align & TA_RIGHT)
        x -= width;
    // Likewise TA_BASELINE (24) contains TA_BOTTOM (8) and must be ruled out before it.
    if ((align & TA_BASELINE) == TA_BASELINE)
        ;
    else if (align & TA_BOTTOM)
        baseline -= font.Descent();
    else
        baseline += font.Ascent();
    return {QPointF(x, baseline), width};
}

QRect CDeviceContext::TextCell(const PlacedText& placed, const CRealFont& font)
{
    return QRect(int(std::floor(placed.start.x())), int(std::floor(placed.start.y() - font.Ascent())),
                 int(std::ceil(placed.width)), int(std::ceil(font.Ascent() + font.Descent())));
}

double CDeviceContext::ScaleX() const
{
    const QSize w = m_mapping.GetWindowExt(), v = m_mapping.GetViewportExt();
    // Extents may have opposite signs when y points up; the scale is a magnitude.
    return std::abs(double(v.width())) / std::abs(double(w.width()));
}

double CDeviceContext::ScaleY() const
{
    const QSize w = m_mapping.GetWindowExt(), v = m_mapping.GetViewportExt();
    return std::abs(double(v.height())) / std::abs(double(w.height()));
}

const CRealFont& CDeviceContext::RealisedFont()
{
    return m_fonts.Realise(m_font, ScaleY());
}

QSize CDeviceContext::GetTextExtent(const QString& text)
{
    const CRealFont& font = RealisedFont();
    if (!font.IsValid())
        return QSize(0, 0);
    const int cell = static_cast<int>(std::lround(font.Ascent() + font.Descent()));
    return DPtoLP(QSize(font.TextWidth(text), cell));
}

QSize CDeviceContext::GetGlyphBlackBox(char16_t ch)
{
    return DPtoLP(RealisedFont().BlackBox(ch));
}

CDcTextMetrics CDeviceContext::GetTextMetrics()
{
    const CRealFont& font = RealisedFont();
    if (!font.IsValid())
        return {};
    // Ascent and descent are rounded separately, so at scale 1 values of 10.4 and 3.4 give a
    // height of 13, where GetTextExtent rounds their sum to 14.
    const QSize s = DPtoLP(QSize(0, static_cast<int>(std::lround(font.Ascent()))));
    const QSize d = DPtoLP(QSize(0, static_cast<int>(std::lround(font.Descent()))));
    return CDcTextMetrics{s.height(), d.height(), s.height() + d.height()};
}

bool CDeviceContext::RectVisible(const CDcRect& rect) const
{
    // A null clip box means no limit.
    if (m_rcClipBox.isNull())
        return true;
    const QPoint a = LPtoDP(QPoint(rect.left, rect.top));
    const QPoint b = LPtoDP(QPoint(rect.right, rect.bottom));
    // A mapping with y up swaps top and bottom in device units, so the corners are put in order
    // before the test.
    return QRect(a, b).normalized().intersects(m_rcClipBox);
}
