#include "LyricMeasure.h"

#include <algorithm>

CLyricMeasure::CLyricMeasure(const CChantPage& page) : m_dc(page.m_nLayoutDpiX, page.m_nLayoutDpiY)
{
    m_dc.SelectFont(page.m_fontLyric);
    m_latin.fill(-1);
    m_space = std::max(1, Width(QStringLiteral(" ")));
}

int CLyricMeasure::Width(const QString& text)
{
    // A line is measured again for every space and syllable laid on it. On the plain context a text's
    // extent is the sum of its characters' advances, so those are measured once each.
    int width = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < m_latin.size()) {
            if (m_latin[u] < 0)
                m_latin[u] = m_dc.GetTextExtent(QString(c)).width();
            width += m_latin[u];
        } else {
            auto it = m_others.find(u);
            if (it == m_others.end())
                it = m_others.emplace(u, m_dc.GetTextExtent(QString(c)).width()).first;
            width += it->second;
        }
    }
    return width;
}

int CLyricMeasure::SpacesFor(int w0, int x, bool nearest) const
{
    if (w0 >= x)
        return 0;
    // Widths add up (see Width), so each space adds its own; at least one unit, so padding ends.
    const auto width = [&](int k) { return w0 + k * m_space; };
    int k = (x - w0) / m_space; // the most that stays short of x
    if (width(k) < x && !(nearest && width(k + 1) - x > x - width(k)))
        ++k;
    return k;
}

void CLyricMeasure::PadTo(QString& line, int x)
{
    line += QString(SpacesFor(Width(line), x, true), u' ');
}

void CLyricMeasure::PadPast(QString& line, int x)
{
    line += QString(SpacesFor(Width(line), x, false), u' ');
}

int LineOfRecord(const std::vector<tagLineRecords>& lines, int record)
{
    for (size_t i = 0; i < lines.size(); ++i)
        if (record < lines[i].end || (i + 1 == lines.size() && record == lines[i].end))
            return int(i);
    return -1;
}
