#pragma once
// The raster engine keeps glyphs up to a pixel size in its cache and draws bigger ones as outlines.
// Its limit is left as Qt has it: raised (QT_MAX_CACHED_GLYPH_SIZE), Qt 6.4's cache draws nothing
// at all for glyphs past 64 pixels, so a zoomed page or a high-resolution picture lost its notes.
inline constexpr int kMaxCachedGlyphPixels = 64;
