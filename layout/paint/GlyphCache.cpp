#include "GlyphCache.h"

#include <QHash>
#include <QMutex>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <cmath>

namespace {

struct Key {
    QRawFont font;
    double scale;
    quint32 glyph;
    QRgb color;
    int phaseX, phaseY;
    bool operator==(const Key&) const = default;
};

size_t qHash(const Key& k, size_t seed = 0)
{
    return qHashMulti(seed, k.font, k.scale, k.glyph, k.color, k.phaseX, k.phaseY);
}

struct Entry {
    QImage image;    // null for a blank glyph
    QPoint offset;   // of its top-left corner from the device pixel holding the glyph's origin
};

// The outline filled as the raster engine fills an outline glyph: smoothed, winding, in the colour.
Entry Render(const Key& k)
{
    QPainterPath outline = k.font.pathForGlyph(k.glyph);
    outline.setFillRule(Qt::WindingFill);
    const QPainterPath device = (QTransform::fromScale(k.scale, k.scale)
                                 * QTransform::fromTranslate(double(k.phaseX) / CGlyphImageCache::kPhases,
                                                             double(k.phaseY) / CGlyphImageCache::kPhases))
                                    .map(outline);
    const QRect box = device.boundingRect().toAlignedRect().adjusted(-1, -1, 1, 1);
    if (device.isEmpty() || box.isEmpty())
        return {};
    Entry e{QImage(box.size(), QImage::Format_ARGB32_Premultiplied), box.topLeft()};
    e.image.fill(Qt::transparent);
    QPainter p(&e.image);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(-box.topLeft());
    p.fillPath(device, QColor::fromRgba(k.color));
    return e;
}

// A position in device pixels to the nearest step: the pixel and the step within it.
void Quantise(double v, int& pixel, int& phase)
{
    const auto steps = static_cast<long long>(std::llround(v * CGlyphImageCache::kPhases));
    const long long whole = steps >= 0 ? steps / CGlyphImageCache::kPhases
                                       : -((-steps + CGlyphImageCache::kPhases - 1) / CGlyphImageCache::kPhases);
    pixel = static_cast<int>(whole);
    phase = static_cast<int>(steps - whole * CGlyphImageCache::kPhases);
}

} // namespace

bool CGlyphImageCache::Suits(const QTransform& device)
{
    return device.type() <= QTransform::TxScale && device.m11() > 0 && qFuzzyCompare(device.m11(), device.m22());
}

void CGlyphImageCache::Draw(QPainter& painter, const QRawFont& font, const QColor& color,
                            const QVector<quint32>& glyphs, const QVector<QPointF>& origins)
{
    // Every screen paints on the GUI thread; the lock keeps any other paint safe all the same.
    static QMutex mutex;
    // Never destroyed: the fonts it holds outlive no application object at exit this way.
    static auto* cache = new QHash<Key, Entry>;
    static qsizetype bytes = 0;
    const QMutexLocker lock(&mutex);

    const QTransform device = painter.deviceTransform();
    const QTransform world = painter.worldTransform();
    // Images are put on whole device pixels, unscaled.
    painter.setWorldTransform(device.inverted() * world);
    Key key{font, device.m11(), 0, color.rgba(), 0, 0};
    for (qsizetype i = 0; i < glyphs.size() && i < origins.size(); ++i) {
        const QPointF at = device.map(origins[i]);
        int x = 0, y = 0;
        Quantise(at.x(), x, key.phaseX);
        Quantise(at.y(), y, key.phaseY);
        key.glyph = glyphs[i];
        auto it = cache->constFind(key);
        if (it == cache->constEnd()) {
            if (bytes > kMaxBytes) {
                cache->clear();
                bytes = 0;
            }
            it = cache->insert(key, Render(key));
            bytes += it->image.sizeInBytes();
        }
        if (!it->image.isNull())
            painter.drawImage(QPoint(x, y) + it->offset, it->image);
    }
    painter.setWorldTransform(world);
}
