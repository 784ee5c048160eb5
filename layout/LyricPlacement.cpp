#include "LyricPlacement.h"

#include "ChantPage.h"
#include "GabcVocabulary.h"
#include "LineBreaks.h"
#include "LyricAnchoring.h"
#include "LyricMeasure.h"
#include "NMADoc.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>

using neumora::LineOfRecord;
using neumora::LyricTokens;
using neumora::RecordX;
using neumora::StaffLineRecords;
using neumora::VowelUnderHeadOffset;

using neumora::GabcSyllable;

namespace neumora {

std::vector<tagLineRecords> StaffLineRecords(const CChantPage& page, bool pastThePage)
{
    std::vector<tagLineRecords> out;
    if (page.m_nLines < 1)
        return out;
    const CNotation& n = page.GetDocument()->m_notation;
    const int count = std::clamp(n.m_nCount, 0, MAX_NOTES);
    std::vector<tagLineDef> lines(page.m_lines.begin(), page.m_lines.begin() + page.m_nLines);
    BreakLines(n, lines.data(), int(lines.size()));
    // Lines past the page are shaped like its last one, with a later line's capacity; as many as
    // the break rule needs for every record.
    while (pastThePage && lines.back().nEndNote < count && page.LineCapacity(false) > 0) {
        tagLineDef more = page.m_lines[page.m_nLines - 1];
        more.nCapacity = page.LineCapacity(false);
        lines.resize(lines.size() + std::max<size_t>(1, lines.size() / 2), more);
        BreakLines(n, lines.data(), int(lines.size()));
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        const tagLineDef& l = lines[i];
        if (i > 0 && l.nEndNote <= l.nFirstNote)
            break;
        out.push_back({l.nFirstNote, l.nEndNote, l.nStripStart, l.rcNotes.left, l.rcNotes.left - 10, l.rcStaff.right,
                       int(std::min<std::int64_t>(std::int64_t(l.nStripStart) + l.nCapacity, INT_MAX))});
    }
    return out;
}

int RecordX(const CNotation& notation, const tagLineRecords& line, int record)
{
    // A record past the end stands at the right edge of the last one, or at strip x 0 when there
    // are none. Otherwise strip x is moved to page x: a box at 450 on a line whose strip starts at
    // 400 and whose notes start at 100 stands at 150.
    if (record >= notation.m_nCount) {
        const int end = notation.m_nCount > 0 ? notation.m_notes[notation.m_nCount - 1].rect.right : 0;
        return line.notesLeft + end - line.stripStart;
    }
    return line.notesLeft + notation.m_notes[record].rect.left - line.stripStart;
}

std::vector<int> AssignSyllablesToNotes(const std::vector<int>& syllableX, const std::vector<tagNoteSpan>& notes)
{
    std::vector<int> out;
    int taken = -1;
    for (const int x : syllableX) {
        // Without boxes this stays -1, which is not above taken, so each syllable answers -1. A
        // tie moves on to the later box because only a greater distance ends the search: with
        // boxes 0 to 10 and 20 to 30, a start at 15 is 5 from both and takes the second.
        int nearest = -1;
        int nearestDistance = 0;
        for (int j = 0; j < int(notes.size()); ++j) {
            const int d = x < notes[j].left ? notes[j].left - x : x > notes[j].right ? x - notes[j].right : 0;
            if (nearest >= 0 && d > nearestDistance)
                break; // the boxes run left to right: the distance only grows from here
            nearest = j;
            nearestDistance = d;
        }
        // A syllable nearest a note that another has taken belongs with that one: taking the next
        // free note instead would move every later syllable of the line by one.
        if (nearest <= taken) {
            out.push_back(-1);
            continue;
        }
        out.push_back(nearest);
        taken = nearest;
    }
    return out;
}

} // namespace neumora

namespace {

// What has to follow a syllable before the next one may start.
QString Separator(const GabcSyllable& s)
{
    return s.endsWord ? QStringLiteral(" ") : QStringLiteral("-");
}

// Enters count spacers of room before record index, at the pitch the reader gives spacers.
void InsertSpacers(CNotation& n, int index, int count)
{
    std::memmove(&n.m_notes[index + count], &n.m_notes[index], sizeof(tagNoteDef) * size_t(n.m_nCount - index));
    for (int k = 0; k < count; ++k) {
        n.m_notes[index + k] = tagNoteDef{};
        n.m_notes[index + k].glyph = GLYPH_SPACER;
        n.m_notes[index + k].flags = NF_LYRIC_ROOM;
    }
    n.m_nCount += count;
}

void GiveSpacersPitches(CNotation& n)
{
    std::vector<tagNoteDef> records(n.m_notes, n.m_notes + n.m_nCount);
    neumora::gabc::GiveSpacersPitches(records, neumora::gabc::StepOfPlace(6, n.m_bDoClef, n.m_nClefLine));
    std::copy(records.begin(), records.end(), n.m_notes);
}

// The spacers before a syllable's first record that carry it onto the next staff line: the break
// rule cuts the strip by the notes alone, so a syllable whose notes fit before the staff's end may
// still have words that run past it. None for a syllable whose words end within the staff.
int SpacersToNextLine(const CNotation& n, const tagLineRecords& line, const GabcSyllable& s, CLyricMeasure& measure,
                      int advance)
{
    if (advance <= 0 || s.record < 0 || s.record >= n.m_nCount)
        return 0;
    // As the lines set it: the vowel under the note, but no nearer the note before than halfway to
    // it, and a hyphen after it when the word goes on.
    const int boxLeft = RecordX(n, line, s.record);
    double start = boxLeft + VowelUnderHeadOffset(n, s.record, s.text, measure);
    for (int r = s.record - 1; r >= line.first; --r) {
        if (neumora::CanStartSyllable(n.m_notes[r])) {
            const int before = RecordX(n, line, r) + n.m_notes[r].rect.right - n.m_notes[r].rect.left;
            start = std::max(start, double(std::min((before + boxLeft + 1) / 2, boxLeft)));
            break;
        }
    }
    // Spaces bring the text to its start only as near as a space: up to one past it.
    const double end = start + measure.Width(s.endsWord ? s.text : s.text + u'-') + measure.Space();
    const int right = n.m_notes[s.record].rect.right;
    if (end <= line.lyricRight || right > line.stripLimit)
        return 0;
    return std::min((line.stripLimit - right) / advance + 1, MAX_NOTES);
}

// Spacers where a syllable would run into the next one on its line, or where the last syllable of a
// line would run past the staff's end; answers whether any went in.
bool MakeRoom(CNMADoc& doc, const CChantPage& page, CLyricMeasure& measure, std::vector<GabcSyllable>& syllables)
{
    CNotation& n = doc.m_notation;
    const std::vector<tagLineRecords> lines = StaffLineRecords(page, true);
    const int advance = CNotation::GlyphWidth(GLYPH_SPACER) + std::max(n.m_nSpacing, 0);
    std::vector<std::pair<size_t, int>> room; // syllable, spacers before it
    const GabcSyllable* previous = nullptr;
    size_t previousIndex = 0;
    int previousLine = -1;
    bool previousFirstOnLine = false;
    for (size_t k = 0; k <= syllables.size(); ++k) {
        const bool atEnd = k == syllables.size();
        const GabcSyllable* s = atEnd ? nullptr : &syllables[k];
        const int line = atEnd ? -1 : LineOfRecord(lines, s->record);
        if (!atEnd && (s->text.isEmpty() || line < 0))
            continue;
        // The last syllable of a line goes over to the next one when its words would pass the staff's
        // end, unless it starts the line (it would do the same there). Moving it moves every line after
        // it, so it is done only before any other room on the page, and alone in this round.
        if (previous && previousLine != line && !previousFirstOnLine && room.empty()) {
            if (const int count = SpacersToNextLine(n, lines[size_t(previousLine)], *previous, measure, advance)) {
                room.push_back({previousIndex, count});
                break;
            }
        }
        if (atEnd)
            break;
        if (previous && previousLine == line) {
            const double end = RecordX(n, lines[line], previous->record)
                + measure.Width(previous->text + Separator(*previous)) + measure.Space() / 2;
            // The letters before a syllable's vowel stand left of its note, as the lines set it.
            const double lead = std::max(-VowelUnderHeadOffset(n, s->record, s->text, measure), 0.0);
            const double need = end - RecordX(n, lines[line], s->record) + lead;
            if (need > 0 && advance > 0)
                room.push_back({k, int(std::min(std::ceil(need / advance), double(MAX_NOTES)))});
        }
        previousFirstOnLine = previousLine != line;
        previous = s;
        previousIndex = k;
        previousLine = line;
    }
    bool any = false;
    for (auto it = room.rbegin(); it != room.rend(); ++it) {
        const int count = std::min(it->second, MAX_NOTES - n.m_nCount);
        if (count <= 0)
            continue;
        InsertSpacers(n, std::clamp(syllables[it->first].record, 0, n.m_nCount), count);
        for (size_t k = it->first; k < syllables.size(); ++k)
            syllables[k].record += count;
        any = true;
    }
    if (any) {
        GiveSpacersPitches(n);
        n.Layout();
    }
    return any;
}

} // namespace

namespace neumora {

QStringList PlaceLyrics(CNMADoc& doc, std::vector<GabcSyllable>& syllables)
{
    CNotation& n = doc.m_notation;
    n.Layout();
    // Each round makes room on every line at once, or carries one line's last syllable over to the
    // next line; the rounds settle the line breaks that moves. They look along the lines only: how
    // low the words stand under the notes is no concern of theirs.
    CChantPage page(&doc);
    page.m_bLyricsClearOfInk = false;
    page.LayoutPage();
    // The lyric font stays: the letters measured in one round serve the next.
    CLyricMeasure measure(page);
    for (int round = 0; round < 40 + 2 * MAX_LINES && MakeRoom(doc, page, measure, syllables); ++round) {
        page.RemoveAllLines();
        page.LayoutPage();
    }
    const std::vector<tagLineRecords> lines = StaffLineRecords(page, true);
    std::vector<QString> text(lines.size());
    QStringList notes;
    const GabcSyllable* previous = nullptr;
    int previousLine = -1;
    int unplaced = 0;
    for (const GabcSyllable& s : syllables) {
        const int line = LineOfRecord(lines, s.record);
        if (s.text.isEmpty())
            continue;
        if (line < 0) {
            ++unplaced;
            continue;
        }
        QString& t = text[line];
        const int target = RecordX(n, lines[line], s.record) - lines[line].lyricLeft;
        if (previous && previousLine == line) {
            if (!previous->endsWord) {
                // The books centre a hyphen between the syllables of a word where there is room.
                const double gapLeft = measure.Width(t), hyphen = measure.Width(QStringLiteral("-"));
                if (target - gapLeft >= hyphen + 2 * measure.Space())
                    measure.PadTo(t, (gapLeft + target - hyphen) / 2);
                t += u'-';
            } else {
                t += u' ';
            }
        } else if (previous && !previous->endsWord && previousLine >= 0) {
            text[previousLine] += u'-'; // the word goes on on the next line
        }
        measure.PadTo(t, target);
        t += s.text;
        previous = &s;
        previousLine = line;
    }
    if (unplaced > 0)
        notes << QStringLiteral("syllables without notes left out (%1)").arg(unplaced);
    if (int(lines.size()) > page.m_nLines)
        notes << QStringLiteral("the chant needs %1 staff lines and the page shows %2: the rest is kept but not shown, "
                                "and its lyric lines go with the next edit of the texts").arg(lines.size()).arg(page.m_nLines);
    QString lyrics;
    for (const QString& t : text)
        lyrics += t + u'\n';
    n.m_strLyrics = lyrics;
    return notes;
}

std::vector<GabcSyllable> GatherSyllables(const CNMADoc& doc, QStringList* notes)
{
    const CNotation& n = doc.m_notation;
    CNMADoc& layoutDoc = const_cast<CNMADoc&>(doc); // the page reads it only
    CChantPage page(&layoutDoc);
    page.LayoutPage();
    CLyricMeasure measure(page);
    const std::vector<tagLineRecords> lines = StaffLineRecords(page, true);
    const QStringList lyricLines = n.m_strLyrics.split(u'\n');

    std::vector<GabcSyllable> out;
    int dropped = 0;
    for (size_t k = 0; k < lines.size() && k < size_t(lyricLines.size()); ++k) {
        const QString& text = lyricLines[qsizetype(k)];
        if (text == QLatin1String(kLyricPlaceholder))
            continue;
        const std::vector<tagLyricToken> tokens = LyricTokens(text);
        if (tokens.empty())
            continue;
        // The two lists run in parallel: an index into spans, as AssignSyllablesToNotes answers
        // it, finds its record at the same index here.
        std::vector<int> records;
        std::vector<tagNoteSpan> spans;
        for (int r = lines[k].first; r < lines[k].end; ++r) {
            if (!neumora::CanStartSyllable(n.m_notes[r]))
                continue;
            records.push_back(r);
            const int left = RecordX(n, lines[k], r);
            spans.push_back({left, left + n.m_notes[r].rect.right - n.m_notes[r].rect.left});
        }
        std::vector<int> xs;
        for (const tagLyricToken& t : tokens)
            xs.push_back(lines[k].lyricLeft + int(std::floor(measure.Width(text.left(t.nStart)))));
        const std::vector<int> assigned = AssignSyllablesToNotes(xs, spans);
        // Marks where this line's syllables begin in out, so that a surplus syllable cannot join
        // one from the line above. The first token of a line with boxes gets a note, so tokens are
        // dropped only where no note can carry one.
        const size_t lineStart = out.size();
        for (size_t t = 0; t < tokens.size(); ++t) {
            if (assigned[t] >= 0) {
                out.push_back({tokens[t].strText, records[size_t(assigned[t])], true, !tokens[t].bHyphenAfter});
            } else if (out.size() > lineStart) {
                // More syllables than notes: the rest joins the last syllable that has a note.
                GabcSyllable& last = out.back();
                // A word end before the joined text becomes a space, a hyphen disappears: "a" and
                // "men" as two words give "a men", while "A-" and "men" give "Amen". The joined
                // syllable then takes over the word end of the last token.
                last.text += (last.endsWord ? QStringLiteral(" ") : QString()) + tokens[t].strText;
                last.endsWord = !tokens[t].bHyphenAfter;
            } else {
                ++dropped;
            }
        }
    }
    // Nothing follows the last syllable, so a hyphen typed after it must not leave its word open.
    if (!out.empty())
        out.back().endsWord = true;
    if (notes && dropped > 0)
        *notes << QStringLiteral("lyrics on staff lines without notes left out (%1 syllables)").arg(dropped);
    return out;
}

} // namespace neumora
