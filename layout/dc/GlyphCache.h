#pragma once
// The raster engine keeps glyphs up to a pixel size in its cache and draws bigger ones as outlines,
// each time, which costs far more. Its limit (64 pixels) is below the note glyphs on a HiDPI screen
// or at a zoom past about 160 %, so the program raises it before the application object reads it.
#include <QByteArray>
#include <QtGlobal>

inline constexpr int kMaxCachedGlyphPixels = 256;

// Call before the QGuiApplication is made; a limit set in the environment is kept.
inline void RaiseGlyphCacheLimit()
{
    if (qEnvironmentVariableIsEmpty("QT_MAX_CACHED_GLYPH_SIZE"))
        qputenv("QT_MAX_CACHED_GLYPH_SIZE", QByteArray::number(kMaxCachedGlyphPixels));
}
