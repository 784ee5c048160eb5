#include "LyricMeasure.h"

#include <algorithm>

CLyricMeasure::CLyricMeasure(const CChantPage& page) : m_dc(page.m_nLayoutDpiX, page.m_nLayoutDpiY)
{
    m_dc.SelectFont(page.m_fontLyric);
    m_space = std::max(1, Width(QStringLiteral(" ")));
}

int CLyricMeasure::Width(const QString& text)
{
    return text.isEmpty() ? 0 : m_dc.GetTextExtent(text).width();
}

void CLyricMeasure::PadTo(QString& line, int x)
{
    for (int w = Width(line); w < x;) {
        const int next = Width(line + u' ');
        if (next - x > x - w)
            break;
        line += u' ';
        w = next;
    }
}

void CLyricMeasure::PadPast(QString& line, int x)
{
    for (int w = Width(line); w < x; w = Width(line))
        line += u' ';
}

int LineOfRecord(const std::vector<tagLineRecords>& lines, int record)
{
    for (size_t i = 0; i < lines.size(); ++i)
        if (record < lines[i].end || (i + 1 == lines.size() && record == lines[i].end))
            return int(i);
    return -1;
}
