#include "LyricAnchoring.h"

#include "ChantPage.h"
#include "Gabc.h"
#include "NeumeDrawing.h"
#include "LyricMeasure.h"
#include "LyricPlacement.h"
#include "NMADoc.h"

#include <algorithm>
#include <cmath>

using neumora::AssignSyllablesToNotes;
using neumora::LineOfRecord;
using neumora::LyricTokens;
using neumora::RecordX;
using neumora::StaffLineRecords;
using neumora::VowelUnderHeadOffset;

namespace {

bool IsVowel(QChar c)
{
    // Decomposition puts the base letter first, so an accented é is tested as e; a letter without
    // a decomposition is tested as it is.
    const QString d = c.decomposition();
    const QChar base = (d.isEmpty() ? c : d.front()).toLower();
    return QStringView(u"aeiouyæœ").contains(base);
}

// Where the syllable's first vowel starts; none: -1. The u of "qu" before a vowel is not one.
qsizetype FirstVowel(const QString& s)
{
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (!IsVowel(s[i]))
            continue;
        // In "quam" the u is passed over and the a at index 2 is returned.
        if (s[i].toLower() == u'u' && i > 0 && s[i - 1].toLower() == u'q' && i + 1 < s.size() && IsVowel(s[i + 1]))
            continue;
        return i;
    }
    return -1;
}

// A record at the count, one past the last, has no box and gets width 0.
int BoxWidth(const CNotation& n, int record)
{
    return record < n.m_nCount ? n.m_notes[record].rect.right - n.m_notes[record].rect.left : 0;
}

// The records of a staff line a syllable can start at.
std::vector<int> SyllableRecords(const CNotation& n, const tagLineRecords& line)
{
    std::vector<int> out;
    for (int r = line.first; r < line.end; ++r)
        if (neumora::CanStartSyllable(n.m_notes[r]))
            out.push_back(r);
    return out;
}

// A lyric line as it is laid, its width kept, so that it is not measured again for every piece.
class CLaidLine {
public:
    const QString& Text() const { return m_text; }
    double Width() const { return m_width; }
    void Add(CLyricMeasure& measure, const QString& piece)
    {
        m_text += piece;
        m_width += measure.Width(piece);
    }
    void PadTo(const CLyricMeasure& measure, double x, bool nearest = true)
    {
        const int k = measure.SpacesFor(m_width, x, nearest);
        m_text += QString(k, u' ');
        m_width += k * measure.Space();
    }

private:
    QString m_text;
    double m_width = 0;
};

// The anchors of typed lyric line k, appended to out.
void DeriveLine(const CChantPage& page, CLyricMeasure& measure, const std::vector<tagLineRecords>& lines,
                qsizetype k, const QString& text, std::vector<tagLyricAnchor>& out)
{
    const CNotation& n = page.GetDocument()->m_notation;
    if (text == QLatin1String(kLyricPlaceholder))
        return;
    const std::vector<tagLyricToken> tokens = LyricTokens(text);
    if (tokens.empty())
        return;
    if (k >= qsizetype(lines.size())) {
        for (const tagLyricToken& t : tokens)
            out.push_back({std::clamp(n.m_nCount, 0, MAX_NOTES), t.strText, t.bHyphenAfter});
        return;
    }
    const tagLineRecords& line = lines[size_t(k)];
    const std::vector<int> records = SyllableRecords(n, line);
    std::vector<tagNoteSpan> spans;
    for (const int r : records) {
        const int left = RecordX(n, line, r);
        spans.push_back({left, left + BoxWidth(n, r)});
    }
    // The tokens run left to right and widths add up, so each start is the one before it plus the
    // text between: measuring every prefix whole would take a long pasted line minutes.
    std::vector<int> xs;
    double width = 0;
    qsizetype measured = 0;
    for (const tagLyricToken& t : tokens) {
        width += measure.Width(text.mid(measured, t.nStart - measured));
        measured = t.nStart;
        xs.push_back(line.lyricLeft + int(std::floor(width)));
    }
    const std::vector<int> assigned = AssignSyllablesToNotes(xs, spans);
    int record = records.empty() ? line.first : records.front();
    for (size_t t = 0; t < tokens.size(); ++t) {
        // A syllable whose note is taken shares it with the one before.
        if (assigned[t] >= 0)
            record = records[size_t(assigned[t])];
        out.push_back({record, tokens[t].strText, tokens[t].bHyphenAfter});
    }
}

// The lyric lines laid for the anchors, and the line each anchor went to.
struct tagLaidLyrics {
    std::vector<QString> lines;
    std::vector<int> lineOf;
};

tagLaidLyrics LayLyrics(const CChantPage& page, const CLyricAnchors& anchors)
{
    const CNotation& n = page.GetDocument()->m_notation;
    const int count = std::clamp(n.m_nCount, 0, MAX_NOTES);
    CLyricMeasure measure(page);
    const std::vector<tagLineRecords> lines = StaffLineRecords(page, true);
    std::vector<CLaidLine> text(std::max<size_t>(1, lines.size()));
    std::vector<std::vector<int>> syllableRecords;
    for (const tagLineRecords& line : lines)
        syllableRecords.push_back(SyllableRecords(n, line));
    const QString hyphen = QStringLiteral("-"), space = QStringLiteral(" ");
    const double hyphenWidth = measure.Width(hyphen);

    tagLaidLyrics laid;
    const tagLyricAnchor* previous = nullptr;
    int previousLine = -1;
    for (const tagLyricAnchor& a : anchors.m_anchors) {
        const int record = std::clamp(a.nRecord, 0, count);
        int lineIndex = LineOfRecord(lines, record);
        if (lineIndex < 0)
            lineIndex = int(text.size()) - 1;
        CLaidLine& t = text[size_t(lineIndex)];
        const bool sameLine = previous && previousLine == lineIndex;
        if (previous && !sameLine && previous->bHyphenAfter)
            text[size_t(previousLine)].Add(measure, hyphen); // the word goes on on the next line

        int least = 0; // a start (in the line's text) before this reads back as the note before's
        double desired = 0;
        if (lineIndex < int(lines.size())) {
            const tagLineRecords& line = lines[size_t(lineIndex)];
            const int boxLeft = RecordX(n, line, record) - line.lyricLeft;
            desired = boxLeft + VowelUnderHeadOffset(n, record, a.strSyllable, measure);
            // A start nearer the box of the line's syllable note before would read back as that note's.
            const std::vector<int>& records = syllableRecords[size_t(lineIndex)];
            const auto before = std::lower_bound(records.begin(), records.end(), record);
            if (before != records.begin()) {
                const int p = *(before - 1);
                const int prevRight = RecordX(n, line, p) - line.lyricLeft + BoxWidth(n, p);
                least = std::min((prevRight + boxLeft + 1) / 2, boxLeft);
            }
            desired = std::max(desired, double(least));
        }
        if (sameLine) {
            const QString& separator = previous->bHyphenAfter ? hyphen : space;
            // The books centre a hyphen between the syllables of a word where there is room.
            const double start = std::max(desired, t.Width() + measure.Width(separator));
            if (previous->bHyphenAfter && start - t.Width() >= hyphenWidth + 2 * measure.Space())
                t.PadTo(measure, (t.Width() + start - hyphenWidth) / 2);
            t.Add(measure, separator);
        }
        t.PadTo(measure, desired);
        t.PadTo(measure, least, false);
        t.Add(measure, a.strSyllable);
        previous = &a;
        previousLine = lineIndex;
        laid.lineOf.push_back(lineIndex);
    }
    if (previous && previous->bHyphenAfter)
        text[size_t(previousLine)].Add(measure, hyphen);

    for (const CLaidLine& t : text)
        laid.lines.push_back(t.Text());
    return laid;
}

} // namespace

namespace neumora {

double VowelUnderHeadOffset(const CNotation& n, int record, const QString& syllable, CLyricMeasure& measure)
{
    const qsizetype vowel = FirstVowel(syllable);
    if (vowel < 0)
        return 0;
    // The vowel goes under the head as it is drawn, which a pes stands right of its box.
    return DrawnHeadOffset(n.m_notes, std::clamp(n.m_nCount, 0, MAX_NOTES), record) + BoxWidth(n, record) / 2.0
        - measure.Width(syllable.left(vowel)) - measure.Width(syllable.mid(vowel, 1)) / 2;
}

CLyricAnchors DeriveLyricAnchors(const CChantPage& page, const CLyricAnchors& kept)
{
    const CNMADoc& doc = *page.GetDocument();
    CLyricMeasure measure(page);
    const std::vector<tagLineRecords> lines = StaffLineRecords(page, true);
    const QStringList lyricLines = doc.m_notation.m_strLyrics.split(u'\n');
    const tagLaidLyrics laid = kept.m_anchors.empty() ? tagLaidLyrics() : LayLyrics(page, kept);

    CLyricAnchors out;
    out.m_bKeepUnderNotes = doc.m_lyricAnchors.m_bKeepUnderNotes;
    for (qsizetype k = 0; k < lyricLines.size(); ++k) {
        // A line that still equals what kept lays out has not been edited, so its anchors are
        // taken over as they are. Measuring it again could move a syllable to another note, as
        // spaces place it only roughly. With no kept anchors, laid is empty and every line is
        // derived.
        if (k < qsizetype(laid.lines.size()) && lyricLines[k] == laid.lines[size_t(k)]) {
            for (size_t i = 0; i < kept.m_anchors.size(); ++i)
                if (laid.lineOf[i] == k)
                    out.m_anchors.push_back(kept.m_anchors[i]);
            continue;
        }
        DeriveLine(page, measure, lines, k, lyricLines[k], out.m_anchors);
    }
    return out;
}

QString RebuildLyricLines(const CChantPage& page, const CLyricAnchors& anchors)
{
    if (anchors.m_anchors.empty())
        return page.GetDocument()->m_notation.m_strLyrics; // placeholders or emptied lines: nothing to place
    QString lyrics;
    // Each line ends with a line feed, including empty ones, so line k of the text stays with
    // staff line k.
    for (const QString& line : LayLyrics(page, anchors).lines)
        lyrics += line + u'\n';
    return lyrics;
}

LineBounds LineBoundsOf(const CChantPage& page)
{
    LineBounds lines;
    for (int i = 0; i < page.m_nLines; ++i)
        if (i == 0 || page.m_lines[i].nEndNote > page.m_lines[i].nFirstNote)
            lines.emplace_back(page.m_lines[i].nFirstNote, page.m_lines[i].nEndNote);
    return lines;
}

tagLyricsFollowed LyricsAfterRecordsChanged(CNMADoc& doc, const CChantPage& page, const tagRecordChange& change,
    const LineBounds& before)
{
    CLyricAnchors& anchors = doc.m_lyricAnchors;
    CNotation& n = doc.m_notation;
    const std::span<const tagNoteDef> notes(n.m_notes, size_t(std::clamp(n.m_nCount, 0, MAX_NOTES)));
    anchors.FollowRecords(change, before, int(notes.size()));
    anchors.OntoSyllableNotes(notes, LineBoundsOf(page));
    if (anchors.m_anchors.empty())
        return {change.Any(), false};
    const QString lines = RebuildLyricLines(page, anchors);
    if (lines == n.m_strLyrics)
        return {true, false};
    n.m_strLyrics = lines;
    return {true, true};
}

CLyricAnchors LyricsAfterLinesTyped(const CChantPage& page, const CLyricAnchors& kept)
{
    return DeriveLyricAnchors(page, kept);
}

CLyricAnchors LyricsAsTyped(const CChantPage& page)
{
    return DeriveLyricAnchors(page);
}

} // namespace neumora
