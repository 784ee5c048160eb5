#pragma once
// GABC, the common text format of chant: reading it into the records, clef and texts of a chant,
// and writing a chant as GABC. The lyrics are placed or gathered elsewhere (the layout knows where
// the notes stand); here a syllable is only a text and the record it starts at.
#include "GabcHeaders.h"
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

// A hyphen inside a syllable's text ("ti-(h)", "Spí-ri-tus(g)"), which the lyric lines must not take
// for the hyphen between two syllables: the non-breaking hyphen.
inline constexpr char16_t kTextHyphen = u'\u2011';

struct GabcSyllable
{
    QString text;         // plain lyric text: no tags, braces or TeX
    int record = 0;       // index of the record its notes start at; for a syllable without notes,
                          // its text slot, or the record that follows it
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
    GabcHeaders headers;                  // every header of the file, in its order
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
// accidental, a pausa or the place of a text without notes; not a clef, a plain spacer or the inner
// notes of a neume.
bool CanStartSyllable(const tagNoteDef& record);

// The syllables as every writer places them: those with notes by the record their notes start at (one
// at most per record), the others by the record they stand before. Formats without an initial of
// their own write it as the first letter of the first syllable, or as a syllable of the first record
// that can start one.
struct PlacedSyllables
{
    QMap<int, GabcSyllable> atRecord;
    QMultiMap<int, GabcSyllable> textOnly;
    GabcInitial initial = GabcInitial::Written;
};
PlacedSyllables PlaceSyllables(const CNotation& notation, const std::vector<GabcSyllable>& syllables);

// What a writer could not say, one line per kind with its count: "what (3)".
QStringList CountedLosses(const QMap<QString, int>& losses);

// The chant as GABC; syllables are sorted by record, one at most per record. The headers a file was
// read with are written again in their order, with the chant's title and mode.
GabcWriteResult WriteGabc(const CNotation& notation, const std::vector<GabcSyllable>& syllables,
                          const GabcHeaders& headers = {});

} // namespace neumora
