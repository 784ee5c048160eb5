#pragma once
// Lyric text measured as it prints: the page's lyric layout font on a plain context, in layout units.
// Shared by the writers and readers of the lyric lines.
#include "ChantPage.h"
#include "InfoDC.h"
#include "LyricPlacement.h"

#include <QString>

#include <array>
#include <unordered_map>

#include <vector>

class CLyricMeasure {
public:
    explicit CLyricMeasure(const CChantPage& page);
    int Width(const QString& text);
    int Space() const { return m_space; }
    // Spaces until the text reaches x as near as spaces can bring it.
    void PadTo(QString& line, int x);
    // Spaces until the text reaches x at least.
    void PadPast(QString& line, int x);
    // The spaces that bring text of that width to x: as near as they can (nearest), or past it.
    int SpacesFor(int width, int x, bool nearest) const;

private:
    CInfoDC m_dc;
    int m_space = 1;
    // Advances of the characters met, -1 until measured: the Latin ones (most lyrics) at hand.
    std::array<int, 0x300> m_latin;
    std::unordered_map<char16_t, int> m_others;
};

// The staff line that shows a record (a record past the end belongs to the last line), or -1.
int LineOfRecord(const std::vector<tagLineRecords>& lines, int record);
