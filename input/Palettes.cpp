#include "Palettes.h"

#include "NoteDef.h"

#include <iterator>

// The labels keep the spelling the program has always shown in its tooltips.
const tagGlyphButton g_GlyphButtons[28] = {
    {{ID_NOTE_PUNCTUM, "Punctum", 0}, GLYPH_PUNCTUM},
    {{ID_NOTE_HOLLOW_PUNCTUM, "Hollow Punctum", 0}, GLYPH_HOLLOW_PUNCTUM},
    {{ID_NOTE_SPACER, "Non-Printing Note, Used For Spacing", 0}, GLYPH_SPACER},
    {{ID_NOTE_RECITATION, "Recitation", 0}, GLYPH_RECITATION},
    {{ID_NOTE_QUILISMA, "Quillisma", 0}, GLYPH_QUILISMA},
    {{ID_NOTE_RHOMBUS, "Rhombus", 0}, GLYPH_RHOMBUS},
    {{ID_NOTE_LIQUESCENT, "Liquiscent", 0}, GLYPH_LIQUESCENT},
    {{ID_NOTE_NATURAL, "Natural", 0}, GLYPH_NATURAL},
    {{ID_NOTE_FLAT, "Te (Flat)", 0}, GLYPH_FLAT},
    {{ID_NOTE_CAVUM, "Punctum Cavum (Thin Hollow Head)", 0}, GLYPH_CAVUM},
    {{ID_CLEF_DO, "Do Clef", 0}, GLYPH_CLEF_DO},
    {{ID_CLEF_FA, "Fa Clef", 0}, GLYPH_CLEF_FA},
    {{ID_PAUSA_MINIMA, "Pausa Minima", 0}, GLYPH_PAUSA_MINIMA},
    {{ID_PAUSA_MINOR, "Pausa Minor", 0}, GLYPH_PAUSA_MINOR},
    {{ID_PAUSA_MAJOR, "Pausa Major", 0}, GLYPH_PAUSA_MAJOR},
    {{ID_PAUSA_MAXIMA, "Pausa Maxima", 0}, GLYPH_PAUSA_MAXIMA},
    {{ID_SIGN_ORISCUS, "Oriscus", 0}, GLYPH_ORISCUS},
    {{ID_SIGN_ORISCUS_SCAPUS, "Oriscus Scapus (Oriscus On A Stem)", 0}, GLYPH_ORISCUS_SCAPUS},
    {{ID_SIGN_STROPHA, "Stropha", 0}, GLYPH_STROPHA},
    {{ID_SIGN_DISTROPHA, "Distropha (Two Strophae On One Pitch)", 0}, GLYPH_DISTROPHA},
    {{ID_SIGN_TRISTROPHA, "Tristropha (Three Strophae On One Pitch)", 0}, GLYPH_TRISTROPHA},
    {{ID_SIGN_VIRGA_REVERSA, "Virga Reversa (Stem On The Left)", 0}, GLYPH_VIRGA_REVERSA},
    {{ID_SIGN_QUILISMA_QUADRATUM, "Quilisma Quadratum", 0}, GLYPH_QUILISMA_QUADRATUM},
    {{ID_SIGN_PES_QUADRATUM, "Pes Quadratum (Lower Note Of A Square Pes)", 0}, GLYPH_PES_QUADRATUM},
    {{ID_SIGN_EPIPHONUS, "Epiphonus (Liquescent Upper Note Of A Pes)", 0}, GLYPH_EPIPHONUS},
    {{ID_SIGN_CEPHALICUS, "Cephalicus (Liquescent Lower Note Of A Clivis)", 0}, GLYPH_CEPHALICUS},
    {{ID_SIGN_ANCUS, "Ancus (Liquescent Last Note Of A Climacus)", 0}, GLYPH_ANCUS},
    {{ID_SIGN_INITIO_DEBILIS, "Initio Debilis (Weakened First Note)", 0}, GLYPH_INITIO_DEBILIS},
};

const tagPaletteDef g_ModifierButtons[4] = {
    {ID_MOD_DOT, "Dot", NF_DOT},
    {ID_MOD_EPISEMA_UPPER, "Upper Horizontal Episema", NF_EPISEMA_UPPER},
    {ID_MOD_EPISEMA_LOWER, "Lower Horizontal Episema", NF_EPISEMA_LOWER},
    {ID_MOD_ICTUS, "Ictus", NF_ICTUS},
};

const tagPaletteDef g_InputModes[INPUT_MODE_COUNT] = {
    {INPUT_NOTES, "Inputting Notes", 0},
    {INPUT_CLEFS, "Inputting Clefs", 0},
    {INPUT_PAUSAS, "Inputting Pausas", 0},
    {INPUT_SIGNS, "Inputting Signs", 0},
};

tagModeRows ModeRows(int mode)
{
    switch (mode) {
    case INPUT_CLEFS:
        return {10, 2, GLYPH_CLEF_DO};
    case INPUT_PAUSAS:
        return {12, 4, GLYPH_PAUSA_MINIMA};
    case INPUT_SIGNS:
        return {16, 12, GLYPH_ORISCUS};
    default:
        return {0, 10, GLYPH_PUNCTUM};
    }
}

bool TakesModifiers(int glyph)
{
    if (glyph == GLYPH_PUNCTUM || glyph == GLYPH_HOLLOW_PUNCTUM || glyph == GLYPH_CLEF_DO || glyph == GLYPH_CLEF_FA)
        return true;
    // The further signs carry the marks the books put on them (episemas on an oriscus, a stropha).
    for (int i = ModeRows(INPUT_SIGNS).first; i < int(std::size(g_GlyphButtons)); ++i)
        if (g_GlyphButtons[i].glyph == glyph)
            return true;
    return glyph == GLYPH_CAVUM;
}
