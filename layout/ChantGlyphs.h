#pragma once
// Characters of the chant font that are drawn for marks rather than stored as a record's glyph.
// The records' own glyphs are the GLYPH_* codes of NoteCharacters.h.
#include "NoteDef.h"

inline constexpr char CH_NOTE_RECT = 0x00;      // outline of a note box
inline constexpr char CH_DOT = 0x4E;            // 'N'
inline constexpr char CH_ICTUS = 0x4F;          // 'O'
inline constexpr char CH_EPISEMA_UPPER = 0x50;  // 'P'
inline constexpr char CH_EPISEMA_LOWER = 0x51;  // 'Q'
inline constexpr char CH_VEPISEMA_FRONT = 0x52; // 'R'
inline constexpr char CH_VEPISEMA_BACK = 0x53;  // 'S'
inline constexpr char CH_LEDGER = 0x54;         // 'T'
inline constexpr char CH_ABOVE = 0x55;          // 'U': marks a pitch above the staff's range
inline constexpr char CH_BELOW = 0x56;          // 'V': marks a pitch below it
inline constexpr char CH_CUSTOS_LOW = 0x5B;     // '['
inline constexpr char CH_CUSTOS_HIGH = 0x5C;    // backslash
inline constexpr char CH_VEPISEMA_MARK = 0x72;  // 'r': a long front episema that is no stem
inline constexpr char CH_PES_LOWER = 0x57;      // 'W': a punctum under another in a pes's column

// The one-character string that draws a chant-font code; codes are bytes, 0x80 and up included.
// Made once: a paint draws thousands of them.
#include <QString>

#include <array>

namespace neumora {

inline const QString& ChantChar(char code)
{
    static const std::array<QString, 256> table = [] {
        std::array<QString, 256> t;
        for (int c = 0; c < 256; ++c)
            t[c] = QString(QChar(static_cast<char16_t>(c)));
        return t;
    }();
    return table[static_cast<unsigned char>(code)];
}

} // namespace neumora
