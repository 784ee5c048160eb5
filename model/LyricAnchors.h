#pragma once
// Lyrics that stay under their notes: each syllable of the lyric lines tied to the record it starts
// under, so that the lines can be written again after the notes move. Kept with the chant in a stream
// of its own beside "Contents", which other readers do not know and the lines do not depend on.
#include "NoteDef.h"
#include "RecordChange.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <span>
#include <utility>
#include <vector>

// The records [first, end) of each staff line that shows notes (the first line always).
using LineBounds = std::vector<std::pair<int, int>>;

// The text a new staff line's lyric editor shows until the lyrics reach it: not lyrics.
inline constexpr char kLyricPlaceholder[] = "Lyric";

struct tagLyricAnchor {
    int nRecord = 0;            // index of the record (note) the syllable starts under
    QString strSyllable;        // the syllable's text, without the hyphen that joins it to the next
    bool bHyphenAfter = false;  // the next syllable continues this word (a hyphen stands between)
    bool operator==(const tagLyricAnchor&) const = default;
};

// A syllable of a typed lyric line and where it starts in the line (characters).
struct tagLyricToken {
    QString strText;
    int nStart = 0;
    bool bHyphenAfter = false;  // a hyphen follows before the next syllable (or ends the line)
};

namespace neumora {

// A lyric line cut into syllables at blanks (between words) and hyphens (inside a word); a no-break
// space is no blank.
std::vector<tagLyricToken> LyricTokens(const QString& line);

} // namespace neumora

class CLyricAnchors {
public:
    bool m_bKeepUnderNotes = false;        // the user's switch, kept in the stream
    std::vector<tagLyricAnchor> m_anchors; // in reading order
    bool m_bFromStream = false;            // read from the file's stream (not derived on open)

    // The versioned stream body (texts in UTF-8).
    QByteArray Write() const;
    // Nothing when the body is damaged or of another version.
    static std::optional<CLyricAnchors> Read(const QByteArray& body);

    // Whether the anchors fit a chant of count records and carry exactly the syllables of these
    // lyric lines: a stream that another program left behind after changing the lines does not.
    bool Matches(const QString& lyrics, int count) const;

    // Record bookkeeping for edits of the strip.
    void RecordsInserted(int nAt, int nCount);
    // Anchors on deleted records go to the next record of the same staff line, or, when the deletion
    // reached the line's end, to the previous record; nLineFirst and nLineEnd are the bounds (records)
    // of the staff lines the deleted range lies on, before the edit.
    void RecordsDeleted(int nAt, int nCount, int nLineFirst, int nLineEnd);
    // The anchors follow the records an edit replaced: replaced records give their syllables to the
    // ones that took their place, deleted ones to a neighbour on their staff line (lines: the bounds
    // before the edit; count: the records after it).
    void FollowRecords(const tagRecordChange& change, const LineBounds& lines, int count);
    // A syllable handed to a record that cannot carry one (the inner note of a neume whose first went,
    // a clef) moves on to the next record of its staff line that can, or back to the one before;
    // reading order is kept.
    void OntoSyllableNotes(std::span<const tagNoteDef> notes, const LineBounds& lines);

    bool operator==(const CLyricAnchors&) const = default;
};
