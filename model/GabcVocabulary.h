#pragma once
// What the GABC reader and writer agree on: where a pitch letter lies for a clef, which neumes carry
// a leading stem, the porrectus the chant font draws, and the header form of the mode marking.
#include "NoteDef.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace neumora::gabc {

// Staff places a to m on four lines: 0 (a, under the ledger line) ... 12 (m, above it).
inline constexpr int kLowestPlace = 0;
inline constexpr int kHighestPlace = 12;

// A record's step is its place measured from the opening clef's do, whatever clef is in force
// later: that is how the store lays notes out on the staff.
int StepOfPlace(int place, int doClef, int clefLine);
int PlaceOfStep(int step, int doClef, int clefLine);
// The place of te, where a clef's flat stands: under do, or over fa.
int FlatPlace(int doClef, int clefLine);

bool IsNoteGlyph(char glyph);   // a neume note: a head at a pitch (IsNoteCharacter)
bool IsPausa(char glyph);
bool IsClef(char glyph);
bool IsAccidental(char glyph);
// The flat that a clef record carries as its own ("cb4"): right after it, at the clef's te. Steps
// are measured from the opening clef (doClef, clefLine).
bool IsClefFlat(const tagNoteDef& clef, const tagNoteDef& flat, int doClef, int clefLine);

// The note characters' GABC spellings (tagGabcSpelling): a staff place a to m, or an inclinatum's
// A to M, counted from g.
bool IsPitchLetter(char c);
// The character GABC reads from a spelling ("gw", "G~", "-g"); nullptr for one no row is read from.
const tagNoteCharacter* CharacterOfSpelling(QStringView spelling);
// The signs that the spellings of notes put after the pitch letter ("w", "~", "s", ...).
const QString& NoteSigns();
bool IsTextSlot(const tagNoteDef& record);   // a spacer that carries a syllable without notes
tagNoteDef TextSlot();

// A neume that falls from its first square note has a stem before it, as the books draw a clivis or
// climacus; a rising one, or a virga, has none. Reading sets the stem, writing leaves it implicit.
bool ImpliedLeadingStem(const tagNoteDef& first, const tagNoteDef& second);

// GABC's forms of a bar: the pausa, and in its step (which a pausa has no other use for) which form
// of it: the line of a Dominican bar (;1 to ;8), the virgula, the high and the bracketed forms.
struct BarForm
{
    char glyph;
    int step;
    QString gabc;
};
std::optional<BarForm> BarOfGabc(const QString& gabc);
// The form written for a pausa record; the plain bar for a step that names none.
QString GabcOfBar(const tagNoteDef& pausa);

// The porrectus the chant font draws: down two steps and back, as one record at the first pitch.
inline constexpr int kPorrectusDrop = 2;
// The marks a porrectus record keeps from its last note.
inline constexpr int kPorrectusMarks = NF_DOT | NF_EPISEMA_UPPER | NF_EPISEMA_LOWER | NF_ICTUS;

// A spacer has no pitch of its own in GABC; it takes the next note's, so a custos at a line break
// before it shows that note.
void GiveSpacersPitches(std::vector<tagNoteDef>& records, int defaultStep);

// Mode headers (mode, mode-modifier, mode-differentia, annotation) to the mode marking and back.
QString ModeText(const QList<QPair<QString, QString>>& headers);
QList<QPair<QString, QString>> ModeHeaders(const QString& modeText);

// Lyric characters that GABC reserves, and the raw TeX that writes each.
struct TexEscape
{
    QChar ch;
    const char* tex;
};
const std::vector<TexEscape>& TexEscapes();

// GABC is text: of the control characters it holds only line breaks and tabs.
inline bool IsGabcControl(char16_t c)
{
    return c < 0x20 && c != u'\n' && c != u'\t';
}

// Takes out of text what GABC cannot hold; true when there was any.
inline bool DropGabcControls(QString& text)
{
    const qsizetype before = text.size();
    text.removeIf([](QChar c) { return IsGabcControl(c.unicode()); });
    return text.size() != before;
}

} // namespace neumora::gabc
