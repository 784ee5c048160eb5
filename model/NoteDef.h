#pragma once
// The note record: every staff element of a chant is one of these. Records are copied as raw
// bytes into selections, onto the clipboard and within the store, so the layout is binding.
#include "Rect.h"

#include <cstddef>
#include <type_traits>

struct tagNoteDef
{
    char glyph = 0;          // chant-font character that draws the element; also its kind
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

// Glyph codes: the chant-font character of each element.
inline constexpr char GLYPH_PUNCTUM = 0x4D;         // 'M'
inline constexpr char GLYPH_HOLLOW_PUNCTUM = 0x4C;  // 'L'
inline constexpr char GLYPH_SPACER = 0x5D;          // ']' non-printing
inline constexpr char GLYPH_RECITATION = 0x4B;      // 'K'
inline constexpr char GLYPH_QUILISMA = 0x59;        // 'Y'
inline constexpr char GLYPH_RHOMBUS = 0x5A;         // 'Z'
inline constexpr char GLYPH_LIQUESCENT = 0x6C;      // 'l'
inline constexpr char GLYPH_PORRECTUS = 0x63;       // 'c'
inline constexpr char GLYPH_NATURAL = 0x45;         // 'E'
inline constexpr char GLYPH_FLAT = 0x44;            // 'D'
inline constexpr char GLYPH_CLEF_DO = 0x42;         // 'B'
inline constexpr char GLYPH_CLEF_FA = 0x43;         // 'C'
inline constexpr char GLYPH_PAUSA_MINIMA = 0x46;    // 'F'
inline constexpr char GLYPH_PAUSA_MINOR = 0x47;     // 'G'
inline constexpr char GLYPH_PAUSA_MAJOR = 0x48;     // 'H'
inline constexpr char GLYPH_PAUSA_MAXIMA = 0x49;    // 'I'
// Signs of the books' square notation beyond the first set; each is one note at its own pitch.
inline constexpr char GLYPH_ORISCUS = 0x6F;            // 'o'
inline constexpr char GLYPH_ORISCUS_SCAPUS = 0x70;     // 'p' an oriscus on a stem
inline constexpr char GLYPH_STROPHA = 0x73;            // 's'
inline constexpr char GLYPH_DISTROPHA = 0x74;          // 't' two strophae at one pitch, one record
inline constexpr char GLYPH_TRISTROPHA = 0x75;         // 'u' three strophae at one pitch, one record
inline constexpr char GLYPH_VIRGA_REVERSA = 0x76;      // 'v' a head with its stem down on the left
inline constexpr char GLYPH_QUILISMA_QUADRATUM = 0x71; // 'q'
inline constexpr char GLYPH_PES_QUADRATUM = 0x78;      // 'x' lower note of a pes drawn as two squares
inline constexpr char GLYPH_EPIPHONUS = 0x65;          // 'e' liquescent upper note of a rising pair
inline constexpr char GLYPH_CEPHALICUS = 0x66;         // 'f' liquescent lower note of a falling pair
inline constexpr char GLYPH_ANCUS = 0x61;              // 'a' liquescent last note of a climacus
inline constexpr char GLYPH_INITIO_DEBILIS = 0x64;     // 'd' a weakened first note
inline constexpr char GLYPH_CAVUM = 0x6B;              // 'k' a hollow head drawn with a thin pen

// Whether a glyph is a note: a head at a pitch (not a clef, an accidental, a pausa or the spacer).
constexpr bool IsNoteCharacter(char glyph)
{
    switch (glyph) {
    case GLYPH_PUNCTUM:
    case GLYPH_HOLLOW_PUNCTUM:
    case GLYPH_RECITATION:
    case GLYPH_QUILISMA:
    case GLYPH_RHOMBUS:
    case GLYPH_LIQUESCENT:
    case GLYPH_PORRECTUS:
    case GLYPH_ORISCUS:
    case GLYPH_ORISCUS_SCAPUS:
    case GLYPH_STROPHA:
    case GLYPH_DISTROPHA:
    case GLYPH_TRISTROPHA:
    case GLYPH_VIRGA_REVERSA:
    case GLYPH_QUILISMA_QUADRATUM:
    case GLYPH_PES_QUADRATUM:
    case GLYPH_EPIPHONUS:
    case GLYPH_CEPHALICUS:
    case GLYPH_ANCUS:
    case GLYPH_INITIO_DEBILIS:
    case GLYPH_CAVUM:
        return true;
    default:
        return false;
    }
}

// Whether a note glyph is one of the small liquescent or weakened forms, sung lighter and shorter.
constexpr bool IsLiquescentCharacter(char glyph)
{
    return glyph == GLYPH_LIQUESCENT || glyph == GLYPH_EPIPHONUS || glyph == GLYPH_CEPHALICUS
        || glyph == GLYPH_ANCUS || glyph == GLYPH_INITIO_DEBILIS;
}

// How many notes of one pitch a record stands for: a distropha two, a tristropha three.
constexpr int RepeatedNotes(char glyph)
{
    return glyph == GLYPH_DISTROPHA ? 2 : glyph == GLYPH_TRISTROPHA ? 3 : 1;
}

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
