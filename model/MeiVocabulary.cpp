/*
 * Translates between the notation's glyphs, flags and pitch steps and the attribute strings of
 * MEI. Component forms come from the note character table: FormOfGlyph reads a glyph's row, and
 * GlyphOfForm searches the rows for the closest one. Bar lines, marks and pitches have small
 * mappings of their own; the pitch functions count octaves rounded down, so steps below middle C
 * work too.
 */
#include "MeiVocabulary.h"

#include "Notation.h"

#include <algorithm>

namespace neumora::mei {

const tagMeiForm& FormOfGlyph(char glyph)
{
    // Returned by reference, so it has to outlive the call.
    static const tagMeiForm plain;
    const tagNoteCharacter* c = NoteCharacterOf(glyph);
    return c && c->kind == NC_NOTE ? c->mei : plain;
}

char GlyphOfForm(QStringView modifier, QStringView tilt, QStringView curve, QStringView type)
{
    // The virga's tilt is a mark of a plain component, not a form of its own.
    if (tilt == QLatin1String(kVirgaTilt) && modifier != u"oriscus")
        tilt = {};
    // Of forms that agree equally, the earlier row's.
    const tagNoteCharacter* best = nullptr;
    int bestScore = -1;
    for (const tagNoteCharacter& c : kNoteCharacters) {
        const tagMeiForm& f = c.mei;
        if (c.kind != NC_NOTE || !f.read)
            continue;
        // The modifier has to agree exactly; a tilt, curve or type that the row leaves empty does
        // not rule it out.
        if (modifier != QLatin1String(f.modifier))
            continue;
        const bool typed = *f.type && type.split(u' ').contains(QLatin1String(f.type));
        if (*f.type && !typed)
            continue;
        // Tilt outweighs curve and type together: 4 against 2 + 1. An empty row value scores when
        // the argument is empty too.
        const int score = (tilt == QLatin1String(f.tilt)) * 4 + (curve == QLatin1String(f.curve)) * 2 + typed;
        if ((*f.tilt && tilt != QLatin1String(f.tilt)) || (*f.curve && curve != QLatin1String(f.curve)))
            continue;
        if (score > bestScore)
            best = &c, bestScore = score;
    }
    return best ? best->glyph : GLYPH_PUNCTUM;
}

const std::vector<MarkEpisema>& MarkEpisemas()
{
    static const std::vector<MarkEpisema> marks = {
        {NF_EPISEMA_UPPER, "h", "above"},
        {NF_EPISEMA_LOWER, "h", "below"},
        {NF_ICTUS, "v", "below"},
        {NF_VEPISEMA_FRONT, "v", "left"},
        {NF_VEPISEMA_BACK, "v", "right"},
    };
    return marks;
}

const char* BarLineForm(char pausa)
{
    switch (pausa) {
    case GLYPH_PAUSA_MINIMA: return "dotted";
    case GLYPH_PAUSA_MINOR: return "dashed";
    case GLYPH_PAUSA_MAJOR: return "single";
    default: return "dbl";
    }
}

char PausaOfLineForm(QStringView form)
{
    if (form == u"dotted" || form == u"minima" || form == u"virgula")
        return GLYPH_PAUSA_MINIMA;
    if (form == u"dashed" || form == u"minor")
        return GLYPH_PAUSA_MINOR;
    if (form == u"dbl" || form == u"end" || form == u"maxima" || form == u"finalis")
        return GLYPH_PAUSA_MAXIMA;
    return GLYPH_PAUSA_MAJOR;
}

QString PitchName(int pitch)
{
    // For step -1 this is -1, and the index -1 + 7 = 6 gives b.
    const int octave = OctaveOf(pitch) - 4;
    return QString(QChar(u"cdefgab"[pitch - 7 * octave]));
}

int OctaveOf(int pitch)
{
    // Division truncates towards zero, so negative steps are rounded down by hand: -7 gives -(13 /
    // 7) = -1, octave 3, and -8 gives octave 2.
    return 4 + (pitch >= 0 ? pitch / 7 : -((-pitch + 6) / 7));
}

bool PitchOf(QStringView pname, QStringView oct, int* pitch)
{
    static const QString kNames = QStringLiteral("cdefgab");
    bool ok = false;
    const int octave = oct.toInt(&ok);
    const qsizetype index = pname.size() == 1 ? kNames.indexOf(pname.front()) : -1;
    // On failure *pitch keeps its old value.
    if (!ok || index < 0 || octave < 0 || octave > 9)
        return false;
    *pitch = 7 * (octave - 4) + int(index);
    return true;
}

int ClefShift(int openingIsDo, int openingLine, int isDo, int line)
{
    return (CNotation::ClefBaseY(openingLine, openingIsDo) - CNotation::ClefBaseY(line, isDo)) / 10;
}

} // namespace neumora::mei
