// The four texts on the page: what each line shows (the lyric line of a staff line, the
// placeholder past the stored ones), where each stands, its fonts, and how the page draws them.
#include "ChantPage.h"

#include "DeviceContext.h"
#include "NMADoc.h"

#include <QStringList>

#include <algorithm>
#include <optional>

using neumora::TextBit;

QString CChantPage::LineText(int line, TextElement element) const
{
    const CNotation& notation = GetDocument()->m_notation;
    switch (element) {
    case TEXT_TITLE: return notation.m_strTitle;
    case TEXT_MODE: return notation.m_strMode;
    case TEXT_INITIAL: return notation.m_strInitial.toUpper();
    case TEXT_LYRIC: break;
    }
    // A staff line past the stored lyric lines shows the placeholder its editor starts with.
    return LyricLine(notation.m_strLyrics, line).value_or(QString::fromLatin1(kLyricPlaceholder));
}

std::optional<QString> CChantPage::LyricLine(const QString& lyrics, int k)
{
    qsizetype start = 0;
    for (int i = 0; i < k; ++i) {
        const qsizetype feed = lyrics.indexOf(QLatin1Char('\n'), start);
        if (feed < 0)
            return std::nullopt;
        start = feed + 1;
    }
    if (start >= lyrics.size())
        return std::nullopt;
    const qsizetype feed = lyrics.indexOf(QLatin1Char('\n'), start);
    return lyrics.mid(start, feed < 0 ? -1 : feed - start);
}

QString CChantPage::WithLyricLine(const QString& lyrics, int k, const QString& text)
{
    // The pieces of LyricLine: a final line feed ends the last line rather than starting one.
    QStringList lines = lyrics.split(QLatin1Char('\n'));
    if (lines.last().isEmpty())
        lines.removeLast();
    while (lines.size() <= k)
        lines.append(QString::fromLatin1(kLyricPlaceholder));
    lines[k] = text;
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

const CDcFont& CChantPage::LayoutFont(TextElement element) const
{
    switch (element) {
    case TEXT_TITLE: return m_fontTitle;
    case TEXT_MODE: return m_fontMode;
    case TEXT_INITIAL: return m_fontInitial;
    case TEXT_LYRIC: break;
    }
    return m_fontLyric;
}

const CDcFont& CChantPage::ScreenFont(TextElement element) const
{
    switch (element) {
    case TEXT_TITLE: return m_fontTitleScreen;
    case TEXT_MODE: return m_fontModeScreen;
    case TEXT_INITIAL: return m_fontInitialScreen;
    case TEXT_LYRIC: break;
    }
    return m_fontLyricScreen;
}

const tagRect& CChantPage::TextRect(int line, TextElement element) const
{
    const tagLineDef& l = m_lines[line];
    switch (element) {
    case TEXT_TITLE: return l.rcTitle;
    case TEXT_MODE: return l.rcMode;
    case TEXT_INITIAL: return l.rcInitial;
    case TEXT_LYRIC: break;
    }
    return l.rcLyric;
}

tagRect CChantPage::TextArea(int line, TextElement element) const
{
    tagRect area = TextRect(line, element);
    if (element == TEXT_MODE)
        area.left = std::min(area.left, m_lines[line].rcLine.left);
    else if (element == TEXT_LYRIC)
        area.right = std::max(area.right, m_lines[line].rcStaff.right);
    return area;
}

bool CChantPage::IsRightAligned(TextElement element)
{
    return element == TEXT_MODE || element == TEXT_INITIAL;
}

void CChantPage::DrawTexts(CDeviceContext& dc, int page)
{
    const CDcFont previousFont = dc.GetFont();
    const int previousAlign = dc.GetTextAlign();
    const int shown = LinesShown();
    for (int i = 0; i < m_nLines; ++i) {
        if (!OnPagesDrawn(i, page))
            continue;
        for (TextElement e : {TEXT_TITLE, TEXT_INITIAL, TEXT_MODE, TEXT_LYRIC}) {
            if (!(m_lines[i].nTexts & TextBit(e)))
                continue;
            // Past the last line with notes no staff is drawn, and no words stand under it.
            if (e == TEXT_LYRIC && i >= shown)
                continue;
            // Top at the rectangle's top, against its left edge, or its right edge for the mode
            // and the initial letter, as the editors show them.
            const tagRect& r = TextRect(i, e);
            const bool right = IsRightAligned(e);
            const QString text = LineText(i, e);
            dc.SelectFont(LayoutFont(e));
            dc.SetTextAlign((right ? TA_RIGHT : TA_LEFT) | TA_TOP);
            int x = right ? r.right : r.left;
            if (e == TEXT_MODE) {
                const tagRect area = TextArea(i, e);
                x -= std::clamp(area.right - area.left - dc.GetTextExtent(text).width(), 0, kModeRoom);
            }
            dc.TextOut(x, r.top, text);
        }
    }
    dc.SetTextAlign(previousAlign);
    dc.SelectFont(previousFont);
}
