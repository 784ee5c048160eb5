#pragma once
// The rows of the input bar's three palettes: what each button enters, its command and its
// tooltip. The tables never change; the row index is also the button's image.
#include <cstdint>

struct tagPaletteDef {
    uint32_t nID;      // command of the button; in the mode table, the mode number
    const char* label; // tooltip; the mode button's text for the mode table
    uint32_t dwFlag;   // modifier bit of a modifier button, else 0
};

// Glyph palette commands.
enum : uint32_t {
    ID_NOTE_PUNCTUM = 32792,
    ID_NOTE_HOLLOW_PUNCTUM = 32802,
    ID_NOTE_SPACER = 32825,
    ID_NOTE_RECITATION = 32826,
    ID_NOTE_QUILISMA = 32793,
    ID_NOTE_RHOMBUS = 32794,
    ID_NOTE_LIQUESCENT = 32795,
    ID_NOTE_NATURAL = 32832,
    ID_NOTE_FLAT = 32833,
    ID_CLEF_DO = 32821,
    ID_CLEF_FA = 32822,
    ID_PAUSA_MINIMA = 32817,
    ID_PAUSA_MINOR = 32818,
    ID_PAUSA_MAJOR = 32819,
    ID_PAUSA_MAXIMA = 32820,
    ID_NOTE_CAVUM = 32834,
    ID_SIGN_ORISCUS = 32835,
    ID_SIGN_ORISCUS_SCAPUS = 32836,
    ID_SIGN_STROPHA = 32837,
    ID_SIGN_DISTROPHA = 32838,
    ID_SIGN_TRISTROPHA = 32839,
    ID_SIGN_VIRGA_REVERSA = 32840,
    ID_SIGN_QUILISMA_QUADRATUM = 32841,
    ID_SIGN_PES_QUADRATUM = 32842,
    ID_SIGN_EPIPHONUS = 32843,
    ID_SIGN_CEPHALICUS = 32844,
    ID_SIGN_ANCUS = 32845,
    ID_SIGN_INITIO_DEBILIS = 32846,
};

// Modifier palette commands.
enum : uint32_t {
    ID_MOD_DOT = 32778,
    ID_MOD_EPISEMA_UPPER = 32779,
    ID_MOD_EPISEMA_LOWER = 32787,
    ID_MOD_ICTUS = 32786,
};

// The mode button and the items of its drop-down menu.
enum : uint32_t {
    ID_INPUT_MODE = 32813,
    ID_MODE_NOTES = 32827,
    ID_MODE_CLEFS = 32828,
    ID_MODE_PAUSAS = 32829,
    ID_MODE_SIGNS = 32830,
};

enum : int {
    INPUT_NOTES = 0,
    INPUT_CLEFS = 1,
    INPUT_PAUSAS = 2,
    // The books' further signs: entered as notes are.
    INPUT_SIGNS = 3,
};

inline constexpr int INPUT_MODE_COUNT = 4;

// Whether a mode enters notes at a pitch (the notes and the further signs).
constexpr bool EntersNotes(int mode) { return mode == INPUT_NOTES || mode == INPUT_SIGNS; }

// One glyph row: its palette entry and the chant-font character it makes current.
struct tagGlyphButton {
    tagPaletteDef def;
    char glyph;
};

extern const tagGlyphButton g_GlyphButtons[28];
extern const tagPaletteDef g_ModifierButtons[4];
extern const tagPaletteDef g_InputModes[INPUT_MODE_COUNT];

// The glyph rows a mode shows, and the glyph a mode starts with.
struct tagModeRows {
    int first;
    int count;
    char firstGlyph;
};
tagModeRows ModeRows(int mode);

// Only these glyphs take modifier marks: the others hide the modifier buttons.
bool TakesModifiers(int glyph);
