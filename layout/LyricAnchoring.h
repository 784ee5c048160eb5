#pragma once
// Lyric anchors against a laid-out page: read from the typed lyric lines (by the rule the GABC export
// reads them with: see LyricPlacement.h), and the lyric lines written again from the anchors for the
// page as it stands. Both measure with the page's lyric font; the page must be laid out.
#include "LyricAnchors.h"

#include <QString>

class CChantPage;

// Every syllable of the document's lyric lines, anchored to the note whose box its start is nearest
// on its staff line; a syllable whose note an earlier one has taken shares it. Lyric lines past the
// staff lines that show notes anchor after the last record, so no syllable is left out. The switch is
// the document's.
//
// With kept anchors, a lyric line that reads exactly as the kept anchors lay it on this page keeps
// them: a commit of one typed line then leaves the other lines' syllables where they were, even one that
// was pushed right under a later note by the one before it.
CLyricAnchors DeriveLyricAnchors(const CChantPage& page, const CLyricAnchors& kept = CLyricAnchors());

// The lyric lines for the anchors on this page: one line per staff line that shows notes, each
// followed by "\n", as CNotation::m_strLyrics holds them. Each syllable starts under its note with
// its first vowel under the note's head where that fits, a syllable that would run into the one before
// is pushed right, and a hyphen stands between the syllables of a word (at a line's end when the word
// goes on on the next line). A staff line without syllables gets an empty line. Without anchors at all
// the document's lines are answered as they stand.
QString RebuildLyricLines(const CChantPage& page, const CLyricAnchors& anchors);
