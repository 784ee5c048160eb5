#pragma once
// GABC, the common text format of chant: reading it into the records, clef and texts of a chant,
// and writing a chant as GABC. The lyrics are placed or gathered elsewhere (the layout knows where
// the notes stand); here a syllable is only a text and the record it starts at.
#include "NoteDef.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QMap>
#include <QMultiMap>
#include <QString>
#include <QStringList>

#include <vector>

class CNotation;

namespace neumora {

struct GabcSyllable
{
    QString text;         // plain lyric text: no tags, braces or TeX
    int record = 0;       // index of the record its notes start at; for a syllable without notes,
                          // the record that follows it
    bool hasNotes = true;
    bool endsWord = true; // false: the next syllable goes on with the same word
};

struct GabcChant
{
    QString title;
    QString mode;         // the mode marking as the books print it ("VIII a", or the annotation)
    QString initial;      // the first letter of the first syllable, taken out of its text
    int doClef = 1;
    int clefFlat = 0;
    int clefLine = 3;
    std::vector<tagNoteDef> records;      // content fields only
    std::vector<GabcSyllable> syllables;  // the syllables that carry text, in order
    QStringList notes;                    // what had no equivalent and was left out or simplified
};

struct GabcReadResult
{
    bool ok = false;
    QString message;      // why the file was refused, naming the line and column where it can
    GabcChant chant;
};

// Files larger than this are refused unread: no chant of 3276 records needs a fraction of it.
inline constexpr qint64 kMaxGabcFileSize = 64 * 1024 * 1024;

GabcReadResult ReadGabc(QByteArrayView bytes);
GabcReadResult ReadGabcFile(const QString& path);

// Replaces the store's records, clef, title, mode and initial with the chant's and lays the strip
// out; the lyrics are left to the caller, who knows where the notes stand.
void ApplyGabc(const GabcChant& chant, CNotation& notation);

struct GabcWriteResult
{
    QByteArray text;      // UTF-8
    QStringList notes;    // what GABC could not say and was written approximately or left out
};

// Whether a syllable can start at this record: a single note, the first of a complex neume, an
// accidental or a pausa; not a clef, a spacer or the inner notes of a neume.
bool CanStartSyllable(const tagNoteDef& record);

// The syllables as every writer places them: those with notes by the record their notes start at (one
// at most per record), the others by the record they stand before. Formats without an initial of
// their own write it as the first letter of the first syllable, or as a syllable of the first record
// that can start one.
struct PlacedSyllables
{
    QMap<int, GabcSyllable> atRecord;
    QMultiMap<int, GabcSyllable> textOnly;
};
PlacedSyllables PlaceSyllables(const CNotation& notation, const std::vector<GabcSyllable>& syllables);

// What a writer could not say, one line per kind with its count: "what (3)".
QStringList CountedLosses(const QMap<QString, int>& losses);

// The chant as GABC; syllables are sorted by record, one at most per record.
GabcWriteResult WriteGabc(const CNotation& notation, const std::vector<GabcSyllable>& syllables);

} // namespace neumora
