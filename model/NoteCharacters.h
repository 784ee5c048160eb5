#pragma once
// The note characters, each a row of NoteCharacters.def: its chant-font code (also a record's glyph,
// and its GLYPH_ constant), what kind of record it makes, how GABC and MEI write and read it, whether
// the strokes of a neume join it, and its button in the input bar. Every part of the program that
// treats characters apart takes what it needs from the row, so that a new character is its row and
// its outline.
#include <array>
#include <cstddef>
#include <iterator>
#include <string_view>

// What a record of the character is.
enum : int {
    NC_NOTE,        // a head at a pitch
    NC_CLEF,
    NC_PAUSA,
    NC_ACCIDENTAL,
    NC_SPACER,      // room on the staff, printing nothing
};

// Row flags.
inline constexpr int NC_LIQUESCENT = 0x1;   // a small liquescent or weakened form, sung lighter and shorter
inline constexpr int NC_JOINS = 0x2;        // a stroke joins it to the notes beside it in a neume, as a punctum
inline constexpr int NC_MARKS = 0x4;        // the input bar offers the modifier buttons with it

// The input bar's palettes, one to an input mode.
enum : int {
    PALETTE_NONE = -1,
    PALETTE_NOTES,
    PALETTE_CLEFS,
    PALETTE_PAUSAS,
    PALETTE_SIGNS,  // the books' further signs, entered as notes are
};
inline constexpr int PALETTE_COUNT = 4;

// How GABC spells the character at the pitch g: its letters are pitches counted from g (a capital an
// inclinatum), the rest GABC's signs.
struct tagGabcSpelling {
    const char* written = nullptr;  // nullptr: written in a form of its own (a clef, a bar, a spacer)
    const char* read = nullptr;     // the spelling read as it; nullptr when GABC's reading is another row
    const char* loss = nullptr;     // what writing it loses, for the list of losses
};

// The character as an MEI neume component (<nc>): the modifier element inside it, its @tilt and @curve,
// and a @type token for what MEI has no attribute for.
struct tagMeiForm {
    const char* modifier = "";
    const char* tilt = "";
    const char* curve = "";
    const char* type = "";
    bool read = true;   // false: the reader makes it from its parts, or reads the form as another row
};

struct tagPaletteButton {
    int palette = PALETTE_NONE;
    int place = 0;                  // left to right, then down
    const char* tooltip = nullptr;
};

struct tagNoteCharacter {
    char glyph;
    const char* name;   // the chant font's name for it
    int kind;           // NC_NOTE ...
    int flags;          // NC_LIQUESCENT ...
    int notes;          // how many notes of one pitch a record of it stands for
    tagGabcSpelling gabc;
    tagMeiForm mei;
    tagPaletteButton button;
};

// Glyph codes: the chant-font character of each element, named by the first column of its row.
#define NOTE_CHARACTER(constant, code, ...) inline constexpr char GLYPH_##constant = code;
#include "NoteCharacters.def"
#undef NOTE_CHARACTER

namespace neumora {

inline constexpr tagNoteCharacter kNoteCharacters[] = {
#define NOTE_CHARACTER(constant, code, ...) {code, __VA_ARGS__},
#include "NoteCharacters.def"
#undef NOTE_CHARACTER
};

namespace detail {

constexpr std::array<signed char, 256> IndexOfCharacters()
{
    std::array<signed char, 256> index{};
    index.fill(-1);
    for (std::size_t i = 0; i < std::size(kNoteCharacters); ++i)
        index[static_cast<unsigned char>(kNoteCharacters[i].glyph)] = static_cast<signed char>(i);
    return index;
}

inline constexpr std::array<signed char, 256> kIndexOfCharacters = IndexOfCharacters();

// Each code, each font name and each palette place belongs to one row, and a palette's places run
// 0, 1, 2 ... without a gap, as its buttons are laid out.
constexpr bool RowsAreDistinct()
{
    std::size_t places[PALETTE_COUNT] = {};
    for (std::size_t i = 0; i < std::size(kNoteCharacters); ++i) {
        const tagNoteCharacter& a = kNoteCharacters[i];
        if (kIndexOfCharacters[static_cast<unsigned char>(a.glyph)] != static_cast<signed char>(i))
            return false;
        if (a.button.palette != PALETTE_NONE) {
            if (a.button.palette < 0 || a.button.palette >= PALETTE_COUNT || !a.button.tooltip)
                return false;
            ++places[a.button.palette];
        }
        for (std::size_t j = 0; j < i; ++j) {
            const tagNoteCharacter& b = kNoteCharacters[j];
            if (std::string_view(a.name) == b.name)
                return false;
            if (a.button.palette != PALETTE_NONE && a.button.palette == b.button.palette
                && a.button.place == b.button.place)
                return false;
        }
    }
    for (const tagNoteCharacter& c : kNoteCharacters) {
        const int palette = c.button.palette;
        if (palette != PALETTE_NONE && (c.button.place < 0 || std::size_t(c.button.place) >= places[palette]))
            return false;
    }
    return true;
}
static_assert(RowsAreDistinct(), "two rows of NoteCharacters.def share a code, a name or a palette place");

} // namespace detail

// The row of a glyph; nullptr for a code that is no character's.
constexpr const tagNoteCharacter* NoteCharacterOf(char glyph)
{
    const int i = detail::kIndexOfCharacters[static_cast<unsigned char>(glyph)];
    return i < 0 ? nullptr : &kNoteCharacters[i];
}

constexpr bool IsCharacterOfKind(char glyph, int kind)
{
    const tagNoteCharacter* c = NoteCharacterOf(glyph);
    return c && c->kind == kind;
}

// Whether a glyph is a note: a head at a pitch (not a clef, an accidental, a pausa or the spacer).
constexpr bool IsNoteCharacter(char glyph)
{
    return IsCharacterOfKind(glyph, NC_NOTE);
}

// Whether a note glyph is one of the small liquescent or weakened forms, sung lighter and shorter.
constexpr bool IsLiquescentCharacter(char glyph)
{
    const tagNoteCharacter* c = NoteCharacterOf(glyph);
    return c && (c->flags & NC_LIQUESCENT);
}

// How many notes of one pitch a record stands for: a distropha two, a tristropha three.
constexpr int RepeatedNotes(char glyph)
{
    const tagNoteCharacter* c = NoteCharacterOf(glyph);
    return c ? c->notes : 1;
}

} // namespace neumora
