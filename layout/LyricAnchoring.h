#pragma once
// Lyric anchors against a laid-out page: read from the typed lyric lines (by the rule the GABC export
// reads them with: see LyricPlacement.h), and the lyric lines written again from the anchors for the
// page as it stands. Both measure with the page's lyric font; the page must be laid out.
//
// Lyrics that stay under their notes are placed again at three moments, each one call here: after
// the records changed (LyricsAfterRecordsChanged, at the end of an edit scope), after lines were
// typed (LyricsAfterLinesTyped, the texts' undo step), and when the switch is turned on
// (LyricsAsTyped: the Options sheet, a chant imported from GABC).
#include "LyricAnchors.h"
#include "RecordChange.h"

#include <QString>

class CChantPage;
class CLyricMeasure;
class CNMADoc;
class CNotation;

namespace neumora {

// The record bounds of each staff line the page shows notes on (the first line always).
LineBounds LineBoundsOf(const CChantPage& page);

} // namespace neumora

struct tagLyricsFollowed {
    bool changed = false;        // the document's anchors or lines may have changed
    bool linesRewritten = false; // the lyric lines were written anew: editors show them
};

namespace neumora {

// After an edit that changed the layout (records, clef or settings), laid out on page: the anchors
// follow the records that change replaced (before: the page's line bounds before the edit), move onto
// notes that can carry a syllable, and the lyric lines are written again for the new layout. A chant
// without syllables keeps its lines (a new chant's placeholders) as they are.
tagLyricsFollowed LyricsAfterRecordsChanged(CNMADoc& doc, const CChantPage& page, const tagRecordChange& change,
    const LineBounds& before);
// After lyric lines were typed: the anchors read from them again; lines that read as the kept anchors
// lay them keep those anchors (a crowded line does not read back from its text).
CLyricAnchors LyricsAfterLinesTyped(const CChantPage& page, const CLyricAnchors& kept);
// When the switch is turned on: the anchors of the lines as they were typed, read against the layout
// they were typed for.
CLyricAnchors LyricsAsTyped(const CChantPage& page);

// Every syllable of the document's lyric lines, anchored to the note whose box its start is nearest
// on its staff line; a syllable whose note an earlier one has taken shares it. Lyric lines past the
// staff lines that show notes anchor after the last record, so no syllable is left out. The switch is
// the document's.
//
// With kept anchors, a lyric line that reads exactly as the kept anchors lay it on this page keeps
// them: a commit of one typed line then leaves the other lines' syllables where they were, even one that
// was pushed right under a later note by the one before it.
// Where a syllable starts against its note's box (layout units from the box's left) so that its first
// vowel stands under the note's head as drawn; 0 for a syllable without a vowel.
double VowelUnderHeadOffset(const CNotation& n, int record, const QString& syllable, CLyricMeasure& measure);

CLyricAnchors DeriveLyricAnchors(const CChantPage& page, const CLyricAnchors& kept = CLyricAnchors());

// The lyric lines for the anchors on this page: one line per staff line that shows notes, each
// followed by "\n", as CNotation::m_strLyrics holds them. Each syllable starts under its note with
// its first vowel under the note's head where that fits, a syllable that would run into the one before
// is pushed right, and a hyphen stands between the syllables of a word (at a line's end when the word
// goes on on the next line). A staff line without syllables gets an empty line. Without anchors at all
// the document's lines are answered as they stand.
QString RebuildLyricLines(const CChantPage& page, const CLyricAnchors& anchors);

} // namespace neumora
