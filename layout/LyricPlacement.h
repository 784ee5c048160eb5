#pragma once
// Lyrics against notes: writing a chant's lyric lines so that each syllable starts under its note,
// and reading the lyric lines back as syllables on notes. Both measure the text with the lyric
// font of the laid-out page, as it prints.
#include "Gabc.h"

#include <QString>
#include <QStringList>

#include <vector>

class CChantPage;
class CNMADoc;
class CNotation;

// The records a staff line shows, as the line-break rule cuts the strip, and where they stand.
struct tagLineRecords {
    int first = 0;      // the first record on the line
    int end = 0;        // one past its last record
    int stripStart = 0; // strip x at the line's notes rectangle's left edge
    int notesLeft = 0;  // page x of that edge
    int lyricLeft = 0;  // page x where the line's lyric text starts
    int lyricRight = 0; // page x its words must end by: the staff's right end
    int stripLimit = 0; // strip x past which a record's right edge begins the next line
};

namespace neumora {

// Every staff line that shows records, in order. Records the page cannot show are on none, or,
// pastThePage, on further lines shaped like the page's later ones.
std::vector<tagLineRecords> StaffLineRecords(const CChantPage& page, bool pastThePage = false);

// Page x of a record's left edge on its line.
int RecordX(const CNotation& notation, const tagLineRecords& line, int record);

} // namespace neumora

// A note box on a staff line, in page x.
struct tagNoteSpan {
    int left = 0;
    int right = 0;
};

namespace neumora {

// The syllable-to-note rule: syllables starting at the page x given (in order) and the boxes of the
// notes that can carry one (in order, one staff line). Each syllable goes to the box nearest its
// start (a start inside a box is nearest; a tie goes to the later box). The answer is the box's
// index, or -1 for a syllable whose nearest box an earlier syllable has taken: it joins that one.
std::vector<int> AssignSyllablesToNotes(const std::vector<int>& syllableX, const std::vector<tagNoteSpan>& notes);

// Writes the lyric lines of doc for the syllables, each starting under the record it names, with
// hyphens between the syllables of a word. Where a syllable needs more room than its notes give,
// spacers are entered before the next syllable's notes (the syllables' records follow); when the
// store is full the text runs on to the right instead. Answers what could not be placed.
QStringList PlaceLyrics(CNMADoc& doc, std::vector<neumora::GabcSyllable>& syllables);

// The lyric lines of doc as syllables on the notes they start under. Lines that show only the
// placeholder a new staff line gets, or no notes, carry none. *notes receives what was left out.
std::vector<neumora::GabcSyllable> GatherSyllables(const CNMADoc& doc, QStringList* notes = nullptr);

} // namespace neumora
