#pragma once
// What the MEI reader and writer agree on: MEI's neume notation (its Neumes module, version 4.0.1)
// and the records that stand for its components, bar lines and marks.
#include "NoteDef.h"

#include <QString>
#include <QStringView>

#include <vector>

namespace neumora::mei {

inline constexpr char kNamespace[] = "http://www.music-encoding.org/ns/mei";
inline constexpr char kVersion[] = "4.0.1";

// The form of a note glyph as a neume component (its row's); a glyph of no other form is a plain one.
const tagMeiForm& FormOfGlyph(char glyph);
// The glyph of a component: the form that agrees in most of the four, modifier first; a punctum
// when nothing agrees.
char GlyphOfForm(QStringView modifier, QStringView tilt, QStringView curve, QStringView type);

// A mark as an <episema> inside the component; the long stems are a component's tilt instead.
struct MarkEpisema
{
    int flag;
    const char* form;    // "h" or "v"
    const char* place;   // "above", "below", "left" or "right"
};
const std::vector<MarkEpisema>& MarkEpisemas();
// The virga's stem on the right (NF_VEPISEMA_BACK_LONG) is the component's tilt.
inline constexpr char kVirgaTilt[] = "s";
// The punctum mora, which MEI's neume components carry as their gestural duration's dot.
inline constexpr char kMoraAttribute[] = "dots.ges";

// Pausas as <barLine form>: the minima dotted, the minor dashed, the major single, the maxima double.
const char* BarLineForm(char pausa);
// The pausa of a bar line's form, or of a division line's form in later MEI; a major for any other.
char PausaOfLineForm(QStringView form);

// Pitches: the diatonic pitch counts steps from middle C (c4 is 0).
QString PitchName(int pitch);
int OctaveOf(int pitch);
// The pitch of a pname and oct, or nothing when either is not one.
bool PitchOf(QStringView pname, QStringView oct, int* pitch);

// How far a clef change moves the pitches of the staff places after it: a record's step is its
// place read through the opening clef, its pitch is the step plus this.
int ClefShift(int openingIsDo, int openingLine, int isDo, int line);

} // namespace neumora::mei
