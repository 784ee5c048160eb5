/*
 * Holds the constant tables behind the input bar's palettes and two lookups on them. A mode number
 * picks a run of rows in the glyph table through ModeRows, and the glyph of a chosen row tells
 * TakesModifiers whether marks apply to it. ModeRows works with plain row numbers, so moving,
 * adding or removing a glyph row means changing its numbers too.
 */
#include "Palettes.h"

#include "NoteDef.h"

// The labels keep the spelling the program has always shown in its tooltips.
const tagGlyphButton g_GlyphButtons[15] = {
    {{ID_NOTE_PUNCTUM, "Punctum", 0}, GLYPH_PUNCTUM},
    {{ID_NOTE_HOLLOW_PUNCTUM, "Hollow Punctum", 0}, GLYPH_HOLLOW_PUNCTUM},
    {{ID_NOTE_SPACER, "Non-Printing Note, Used For Spacing", 0}, GLYPH_SPACER},
    {{ID_NOTE_RECITATION, "Recitation", 0}, GLYPH_RECITATION},
    {{ID_NOTE_QUILISMA, "Quillisma", 0}, GLYPH_QUILISMA},
    {{ID_NOTE_RHOMBUS, "Rhombus", 0}, GLYPH_RHOMBUS},
    {{ID_NOTE_LIQUESCENT, "Liquiscent", 0}, GLYPH_LIQUESCENT},
    {{ID_NOTE_NATURAL, "Natural", 0}, GLYPH_NATURAL},
    {{ID_NOTE_FLAT, "Te (Flat)", 0}, GLYPH_FLAT},
    {{ID_CLEF_DO, "Do Clef", 0}, GLYPH_CLEF_DO},
    {{ID_CLEF_FA, "Fa Clef", 0}, GLYPH_CLEF_FA},
    {{ID_PAUSA_MINIMA, "Pausa Minima", 0}, GLYPH_PAUSA_MINIMA},
    {{ID_PAUSA_MINOR, "Pausa Minor", 0}, GLYPH_PAUSA_MINOR},
    {{ID_PAUSA_MAJOR, "Pausa Major", 0}, GLYPH_PAUSA_MAJOR},
    {{ID_PAUSA_MAXIMA, "Pausa Maxima", 0}, GLYPH_PAUSA_MAXIMA},
};

const tagPaletteDef g_ModifierButtons[4] = {
    {ID_MOD_DOT, "Dot", NF_DOT},
    {ID_MOD_EPISEMA_UPPER, "Upper Horizontal Episema", NF_EPISEMA_UPPER},
    {ID_MOD_EPISEMA_LOWER, "Lower Horizontal Episema", NF_EPISEMA_LOWER},
    {ID_MOD_ICTUS, "Ictus", NF_ICTUS},
};

const tagPaletteDef g_InputModes[3] = {
    {INPUT_NOTES, "Inputting Notes", 0},
    {INPUT_CLEFS, "Inputting Clefs", 0},
    {INPUT_PAUSAS, "Inputting Pausas", 0},
};

tagModeRows ModeRows(int mode)
{
    // Rows 0 to 8 are notes and accidentals, 9 and 10 clefs, 11 to 14 pausas; an unknown mode gets
    // the note rows. The third value repeats the glyph of the run's first row.
    switch (mode) {
    case INPUT_CLEFS:
        return {9, 2, GLYPH_CLEF_DO};
    case INPUT_PAUSAS:
        return {11, 4, GLYPH_PAUSA_MINIMA};
    default:
        return {0, 9, GLYPH_PUNCTUM};
    }
}

bool TakesModifiers(int glyph)
{
    return glyph == GLYPH_PUNCTUM || glyph == GLYPH_HOLLOW_PUNCTUM || glyph == GLYPH_CLEF_DO
        || glyph == GLYPH_CLEF_FA;
}
