#pragma once
// The raster engine keeps glyphs up to a pixel size in its cache and draws bigger ones as outlines.
// Its limit is left as Qt has it: raised (QT_MAX_CACHED_GLYPH_SIZE), Qt 6.4's cache draws nothing
// at all for glyphs past 64 pixels, so a zoomed page or a high-resolution picture lost its notes.
#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRawFont>
#include <QVector>

class QPainter;
class QTransform;

inline constexpr int kMaxCachedGlyphPixels = 64;

// Images of the glyphs bigger than that, for the screen: each glyph's outline filled once per font,
// device scale, colour and position within a device pixel, then copied wherever it is drawn again.
// Filled as the outline is, it looks as the outline drawn in its place does, at a fraction of the
// time. Only for raster devices shown on the screen: print and exports keep their glyphs as outlines.
class CGlyphImageCache {
public:
    // Whether glyphs can be drawn from images through this device transform: an upright, even scale.
    static bool Suits(const QTransform& device);
    // The glyphs at their origins (painter units) in the colour, as a solid pen draws them.
    static void Draw(QPainter& painter, const QRawFont& font, const QColor& color,
                     const QVector<quint32>& glyphs, const QVector<QPointF>& origins);

    // Steps per device pixel at which a glyph's origin is placed, across and down.
    static constexpr int kPhases = 8;
    // Past this many bytes of images the cache starts again, as zooming through sizes would fill it.
    static constexpr qsizetype kMaxBytes = 48 * 1024 * 1024;
};
