/*
 * Links the input bar's commands and modes to the note character table. Glyph buttons have no
 * table of their own: they are picked out of kNoteCharacters by palette, and a command is turned
 * back into its character by subtracting ID_GLYPH_FIRST.
 */
#include "Palettes.h"

#include "NoteDef.h"

#include <algorithm>

namespace neumora {

const tagNoteCharacter* CharacterOfCommand(uint32_t id)
{
    // Glyph commands run from 33024 to 33279. Without this check the cast would wrap: 33345 is 321
    // past the first and would pass for code 65.
    if (id < ID_GLYPH_FIRST || id > GlyphCommand(char(0xFF)))
        return nullptr;
    const tagNoteCharacter* c = neumora::NoteCharacterOf(static_cast<char>(id - ID_GLYPH_FIRST));
    return c && c->button.palette != PALETTE_NONE ? c : nullptr;
}

} // namespace neumora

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

namespace neumora {

std::vector<const tagNoteCharacter*> PaletteCharacters(int mode)
{
    std::vector<const tagNoteCharacter*> rows;
    for (const tagNoteCharacter& c : neumora::kNoteCharacters)
        if (c.button.palette == mode)
            rows.push_back(&c);
    // std::sort does not keep the order of equal elements, so places must differ within a palette
    // for a fixed button order.
    std::sort(rows.begin(), rows.end(),
        [](const tagNoteCharacter* a, const tagNoteCharacter* b) { return a->button.place < b->button.place; });
    return rows;
}

bool TakesModifiers(int glyph)
{
    const tagNoteCharacter* c = neumora::NoteCharacterOf(static_cast<char>(glyph));
    return c && (c->flags & NC_MARKS);
}

} // namespace neumora
