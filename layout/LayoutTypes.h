#pragma once
// The page metrics and the staff-line records of a laid-out page, all in layout units (y up).
#include "LyricAnchors.h"
#include "NoteDef.h"
#include "Rect.h"

// Staff lines on one page at most; a chant's lines go on over as many pages as they need. Every line
// but an empty first one holds a record, so a chant never needs more than MAX_CHANT_LINES.
inline constexpr int MAX_LINES = 30;
inline constexpr int MAX_CHANT_LINES = MAX_NOTES + 1;

struct tagLayoutMetrics {
    int pageWidth = 0;
    int pageHeight = 0; // the converted page height minus 10
    int marginTop = 0;
    int marginBottom = 0;
    int marginLeft = 0;
    int marginRight = 0;
    int titleHeight = 0;   // negative: heights measured downward
    int staffHeight = 0;
    int lyricHeight = 0;
    int modeHeight = 0;
    int modeWidth = 0;
    int initialHeight = 0;
    int initialWidth = 0;
    int clefWidth = 0;
    int padBelowStaff1 = 0;
    int padBelowStaff2 = 0;
    int textGap = 0;
    int staffInsetRight = 0;
    int lineGap = 0;
    int initialColumn = 0;
    int custosWidth = 0;
};
static_assert(sizeof(tagLayoutMetrics) == 21 * sizeof(int));

struct tagLineDef {
    tagRect rcTitle;
    tagRect rcLine;
    tagRect rcInitial;
    tagRect rcMode;
    tagRect rcLyric;
    tagRect rcStaff;
    tagRect rcClef;
    tagRect rcNotes;
    tagRect rcCustos;
    unsigned nTexts = 0; // the text elements the line carries, as TextBit (element) bits
    int nCapacity = 0;   // strip length the line holds
    // The line's part of the strip under the break rule (BreakLines): the strip x at the left edge
    // of rcNotes, the strip x at which the line stops, and the records it shows, [first, end).
    int nStripStart = 0;
    int nStripEnd = 0;
    int nFirstNote = 0;
    int nEndNote = 0;
    int nPage = 0; // the page the line is on, from 0
    // How much lower than usual the lyric band stands: as far as the notes' ink reaches below the
    // staff band.
    int nLyricDrop = 0;
};

// The four text elements a line can carry.
enum TextElement { TEXT_TITLE, TEXT_MODE, TEXT_INITIAL, TEXT_LYRIC };
namespace neumora {

inline constexpr unsigned TextBit(TextElement element) { return 1u << element; }

} // namespace neumora

// What the metrics need from the fonts, measured on a plain context where a pixel is a layout unit.
struct tagTextMeasures {
    int titleOneHeight = 0;   // black-box height of "1" in the title layout font
    int lyricOneHeight = 0;   // black-box height of "1" in the lyric layout font
    int modeWHeight = 0;      // black-box height of "W" in the mode layout font
    int modeTextWidth = 0;    // text extent of the mode text in the mode layout font
    int initialWHeight = 0;   // black-box height and width of "W" in the initial-letter layout font
    int initialWWidth = 0;
    int clefBoxWidth = 0;     // black-box width of the opening clef's character in the chant font
    int flatBoxWidth = 0;     // black-box width of "D" in the chant font
};
