#pragma once
// The pictures of the palette buttons, drawn at run time from the chant font so that they are
// sharp at any screen scale: the icon draws itself at the size and pixel ratio it is shown at.
#include <QIcon>

#include <cstdint>

// Button picture sizes in logical pixels.
inline constexpr QSize kGlyphIconSize{16, 15};
inline constexpr QSize kModeIconSize{62, 15};

namespace neumora {

// A glyph palette button: the neume, accidental, clef or pausa that the glyph enters.
QIcon GlyphIcon(char glyph);
// A modifier button: the mark of the bit (NF_DOT ...) beside a faint punctum.
QIcon ModifierIcon(uint32_t flag);
// The mode button: the mode's word, a separator and a small downward arrow.
QIcon ModeIcon(int mode);

} // namespace neumora
