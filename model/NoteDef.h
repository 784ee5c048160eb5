#pragma once
// The note record: every staff element of a chant is one of these. Records are copied as raw
// bytes into selections, onto the clipboard and within the store, so the layout is binding.
#include "NoteCharacters.h"
#include "Rect.h"

#include <cstddef>
#include <type_traits>

struct tagNoteDef
{
    char glyph = 0;          // chant-font character that draws the element; also its kind (NoteCharacters.h)
    char padding[3] = {};    // always zero
    int flags = 0;           // NF_* modifier bits and the layout bits NF_LAYOUT_MASK
    int complexPart = 0;     // CP_*: place in a complex neume
    int step = 0;            // diatonic step from middle C (0), +1 per step up
    tagRect rect;            // box on the notation strip, set by Layout
    int reserved = 0;        // 0 whenever Layout has run
    int gap = 0;             // spacing after this record on the strip, set by Layout
};

static_assert(sizeof(int) == 4);
static_assert(sizeof(tagNoteDef) == 40);
static_assert(std::is_standard_layout_v<tagNoteDef> && std::is_trivially_copyable_v<tagNoteDef>);
static_assert(offsetof(tagNoteDef, glyph) == 0);
static_assert(offsetof(tagNoteDef, padding) == 1);
static_assert(offsetof(tagNoteDef, flags) == 4);
static_assert(offsetof(tagNoteDef, complexPart) == 8);
static_assert(offsetof(tagNoteDef, step) == 12);
static_assert(offsetof(tagNoteDef, rect) == 16);
static_assert(offsetof(tagNoteDef, rect) + offsetof(tagRect, left) == 16);
static_assert(offsetof(tagNoteDef, rect) + offsetof(tagRect, top) == 20);
static_assert(offsetof(tagNoteDef, rect) + offsetof(tagRect, right) == 24);
static_assert(offsetof(tagNoteDef, rect) + offsetof(tagRect, bottom) == 28);
static_assert(offsetof(tagNoteDef, reserved) == 32);
static_assert(offsetof(tagNoteDef, gap) == 36);

namespace neumora {

// A record with its content fields only, as it goes into a store, which lays out the rest anew.
inline tagNoteDef ContentOf(const tagNoteDef& r)
{
    tagNoteDef c{};
    c.glyph = r.glyph;
    c.flags = r.flags;
    c.complexPart = r.complexPart;
    c.step = r.step;
    return c;
}

} // namespace neumora

// Flag bits. Bits not named here are carried through unchanged.
inline constexpr int NF_DOT = 0x0001;
inline constexpr int NF_EPISEMA_UPPER = 0x0002;
inline constexpr int NF_EPISEMA_LOWER = 0x0004;
inline constexpr int NF_VEPISEMA_FRONT = 0x0008;
inline constexpr int NF_VEPISEMA_FRONT_LONG = 0x0010;
inline constexpr int NF_VEPISEMA_BACK = 0x0020;
inline constexpr int NF_VEPISEMA_BACK_LONG = 0x0040;
inline constexpr int NF_ICTUS = 0x0080;
inline constexpr int NF_LEDGER = 0x0100;
inline constexpr int NF_MARK = 0x0800;
inline constexpr int NF_ABOVE = 0x1000;
inline constexpr int NF_BELOW = 0x2000;
// A spacer that carries a syllable without notes (an asterisk, a verse sign): the text's own place.
inline constexpr int NF_TEXT_SLOT = 0x4000;
// A spacer entered on import to give a syllable's words room on the strip. A typesetter of GABC makes
// that room from the text itself, so it is not written back as a space between the neumes.
inline constexpr int NF_LYRIC_ROOM = 0x0200;
// A pausa read among the notes of one syllable (al(g.,hih)): GABC writes it back inside their group.
inline constexpr int NF_IN_SYLLABLE = 0x0400;
// The bits Layout recomputes; all others are content.
inline constexpr int NF_LAYOUT_MASK = NF_LEDGER | NF_ABOVE | NF_BELOW;
static_assert(NF_LAYOUT_MASK == 0x3100);

// Place of a record in a complex neume: runs CP_FIRST, CP_INNER..., CP_LAST.
inline constexpr int CP_SINGLE = 0;
inline constexpr int CP_FIRST = 1;
inline constexpr int CP_INNER = 2;
inline constexpr int CP_LAST = 4;

// Capacity of a chant.
inline constexpr int MAX_NOTES = 3276;

// Values read from a file or a clipboard block are brought into these ranges, far beyond anything
// the staff shows, so that arithmetic on them cannot overflow.
inline constexpr int MAX_STEP = 1000;        // |step| of a record; a clef record's step is its line
inline constexpr int MAX_SPACING = 100;      // note spacing in layout units, as the Options sheet allows
inline constexpr int MIN_CLEF_LINE = 1;
inline constexpr int MAX_CLEF_LINE = 4;
