#include "LyricMeasure.h"

#include <algorithm>
#include <cmath>

namespace {

// Device pixels per layout unit of the measuring context: fine enough that the font's own
// fractional advances come through, as they do at a printer's resolution.
constexpr int kMeasureScale = 16;
// Advances are kept on a grid of 1/1024 unit: sums of such numbers are exact in double, so a line
// measured piece by piece and the same line measured whole end at the same x.
constexpr double kGrid = 1024.0;

} // namespace

CLyricMeasure::CLyricMeasure(const CChantPage& page) : m_dc(page.m_nLayoutDpiX, page.m_nLayoutDpiY)
{
    m_dc.SetMapMode(MM_ANISOTROPIC);
    m_dc.SetWindowExt(1, 1);
    m_dc.SetViewportExt(kMeasureScale, kMeasureScale);
    m_dc.SelectFont(page.m_fontLyric);
    m_latin.fill(-1);
    // Never nothing, so that padding ends with a font whose space has no width.
    m_space = std::max(0.25, Advance(u' '));
}

double CLyricMeasure::Advance(char32_t u)
{
    const auto measure = [&] {
        const double device = m_dc.RealisedFont().Offsets(QString::fromUcs4(&u, 1)).back();
        return std::round(device / kMeasureScale * kGrid) / kGrid;
    };
    if (u < m_latin.size()) {
        if (m_latin[u] < 0)
            m_latin[u] = measure();
        return m_latin[u];
    }
    auto it = m_others.find(u);
    if (it == m_others.end())
        it = m_others.emplace(u, measure()).first;
    return it->second;
}

double CLyricMeasure::Width(const QString& text)
{
    // A line is measured again for every space and syllable laid on it. Drawn text puts each
    // character at the sum of the advances before it, so those are measured once each.
    // A surrogate pair is one character, drawn as one glyph.
    double width = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            width += Advance(QChar::surrogateToUcs4(c, text.at(i + 1)));
            ++i;
        } else {
            width += Advance(c.unicode());
        }
    }
    return width;
}

int CLyricMeasure::SpacesFor(double w0, double x, bool nearest) const
{
    if (w0 >= x)
        return 0;
    // Widths add up (see Width), so each space adds its own.
    const auto width = [&](int k) { return w0 + k * m_space; };
    int k = int(std::min((x - w0) / m_space, 1e6)); // the most that stays short of x
    while (k > 0 && width(k) >= x)
        --k;
    if (width(k) < x && !(nearest && width(k + 1) - x > x - width(k)))
        ++k;
    return k;
}

void CLyricMeasure::PadTo(QString& line, double x)
{
    line += QString(SpacesFor(Width(line), x, true), u' ');
}

void CLyricMeasure::PadPast(QString& line, double x)
{
    line += QString(SpacesFor(Width(line), x, false), u' ');
}

namespace neumora {

int LineOfRecord(const std::vector<tagLineRecords>& lines, int record)
{
    for (size_t i = 0; i < lines.size(); ++i)
        if (record < lines[i].end || (i + 1 == lines.size() && record == lines[i].end))
            return int(i);
    return -1;
}

} // namespace neumora
