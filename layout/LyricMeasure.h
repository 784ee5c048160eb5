#pragma once
// Lyric text measured as it prints: the page's lyric layout font with its exact (fractional) advances,
// in layout units. Shared by the writers and readers of the lyric lines.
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
    // Where text that starts at 0 ends, as the page's text drawing places its characters.
    double Width(const QString& text);
    double Space() const { return m_space; }
    // Spaces until the text reaches x as near as spaces can bring it.
    void PadTo(QString& line, double x);
    // Spaces until the text reaches x at least.
    void PadPast(QString& line, double x);
    // The spaces that bring text of that width to x: as near as they can (nearest), or past it.
    int SpacesFor(double width, double x, bool nearest) const;

private:
    double Advance(char32_t c);

    CInfoDC m_dc;
    double m_space = 1;
    // Advances of the characters met, -1 until measured: the Latin ones (most lyrics) at hand.
    std::array<double, 0x300> m_latin;
    std::unordered_map<char32_t, double> m_others;
};

namespace neumora {

// The staff line that shows a record (a record past the end belongs to the last line), or -1.
int LineOfRecord(const std::vector<tagLineRecords>& lines, int record);

} // namespace neumora
