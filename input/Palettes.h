#pragma once
// The input bar's palettes: the glyph buttons, which are the note characters' rows
// (NoteCharacters.def), the modifier buttons and the input modes.
#include "NoteCharacters.h"

#include <cstdint>
#include <vector>

struct tagPaletteDef {
    uint32_t nID;      // command of the button; in the mode table, the mode number
    const char* label; // tooltip; the mode button's text for the mode table
    uint32_t dwFlag;   // modifier bit of a modifier button, else 0
};

// A glyph button's command: its glyph's code over ID_GLYPH_FIRST.
inline constexpr uint32_t ID_GLYPH_FIRST = 33024;

namespace neumora {

constexpr uint32_t GlyphCommand(char glyph) { return ID_GLYPH_FIRST + static_cast<unsigned char>(glyph); }

// The character whose button gives the command; nullptr for any other command.
const tagNoteCharacter* CharacterOfCommand(uint32_t id);

} // namespace neumora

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

// The input modes: one to a palette.
enum : int {
    INPUT_NOTES = PALETTE_NOTES,
    INPUT_CLEFS = PALETTE_CLEFS,
    INPUT_PAUSAS = PALETTE_PAUSAS,
    INPUT_SIGNS = PALETTE_SIGNS,
};

inline constexpr int INPUT_MODE_COUNT = PALETTE_COUNT;

namespace neumora {

// Whether a mode enters notes at a pitch (the notes and the further signs).
constexpr bool EntersNotes(int mode) { return mode == INPUT_NOTES || mode == INPUT_SIGNS; }

} // namespace neumora

extern const tagPaletteDef g_ModifierButtons[4];
extern const tagPaletteDef g_InputModes[INPUT_MODE_COUNT];

namespace neumora {

// The characters a mode's glyph palette shows, in their order; the first is the glyph the mode
// starts with.
std::vector<const tagNoteCharacter*> PaletteCharacters(int mode);

// Only these glyphs take modifier marks: the others hide the modifier buttons.
bool TakesModifiers(int glyph);

} // namespace neumora
