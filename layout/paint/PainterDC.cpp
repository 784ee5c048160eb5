/*
 * Turns logical drawing calls into QPainter calls in device pixels. Text gathers in a run of one
 * face and colour, and the other drawing methods flush that run before they paint, so things land
 * in the order they were asked for. Where the device is not a raster one, Draw also records what
 * it paints, and DoInvert replays that record in inverse colours; a raster device inverts its
 * pixels in place.
 */
#include "PainterDC.h"

#include "GlyphCache.h"
#include "QtColor.h"
#include "RawFontSource.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

QColor Inverse(const QColor& c)
{
    return QColor(255 - c.red(), 255 - c.green(), 255 - c.blue(), c.alpha());
}

QPen DevicePen(const CDcPen& pen, double scale)
{
    if (pen.width <= 0)
        return QPen(ToQColor(pen.color), 0); // cosmetic: one device pixel
    // Whole device pixels, at least one: a width of 20 at scale 0.13 gives 2.6 and becomes 3,
    // while 3 gives 0.39 and would round to 0, which Qt takes as cosmetic.
    const double w = std::max(1.0, std::round(pen.width * scale));
    return QPen(ToQColor(pen.color), w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

int DeviceDpiX(QPainter& p) { return p.device() ? p.device()->logicalDpiX() : 96; }
int DeviceDpiY(QPainter& p) { return p.device() ? p.device()->logicalDpiY() : 96; }

} // namespace

// The determinant is the transform's area scale, so its root is the length scale: doubling both
// ways gives 4, hence 2. It is measured once, here, so the painter's scale has to be set before
// the context is made.
CPainterDC::CPainterDC(QPainter& painter, bool screenPaint)
    : CDeviceContext(DeviceDpiX(painter), DeviceDpiY(painter), screenPaint),
      m_painter(painter),
      m_bRaster(painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Raster),
      m_deviceScale(std::sqrt(std::abs(painter.deviceTransform().determinant())))
{
}

CPainterDC::~CPainterDC()
{
    // The painter is held by reference and must still be active here, or the last run has nowhere
    // to go.
    Flush();
}

QRect CPainterDC::DeviceRect(const CDcRect& r) const
{
    const QPoint a = LPtoDP(QPoint(r.left, r.top));
    const QPoint b = LPtoDP(QPoint(r.right, r.bottom));
    // Right and bottom edges are exclusive, whichever corner comes first.
    const int x0 = std::min(a.x(), b.x()), x1 = std::max(a.x(), b.x());
    const int y0 = std::min(a.y(), b.y()), y1 = std::max(a.y(), b.y());
    // Built from a width and a height, as a QRect made of two corners would include the last
    // pixel: edges 10 and 30 give width 20, pixels 10 to 29.
    return QRect(x0, y0, x1 - x0, y1 - y0);
}

// A pen set anew for each glyph costs more than drawing the glyph from the cache.
void CPainterDC::SetPenColor(const QColor& color)
{
    // Style and width are compared too, since a line painted in between leaves its own pen on the
    // painter.
    const QPen& pen = m_painter.pen();
    if (pen.style() == Qt::SolidLine && pen.widthF() == 0 && pen.brush().style() == Qt::SolidPattern
        && pen.color() == color)
        return;
    m_painter.setPen(QPen(color, 0));
}

// Leaves the record itself unchanged, so that DoInvert can replay it for any number of bands.
void CPainterDC::Paint(const Drawn& d, bool inverse)
{
    switch (d.kind) {
    case Drawn::Line: {
        QPen pen = d.pen;
        if (inverse)
            pen.setColor(Inverse(pen.color()));
        m_painter.setPen(pen);
        m_painter.drawLine(d.a, d.b);
        break;
    }
    case Drawn::Glyphs:
        SetPenColor(inverse ? Inverse(d.color) : d.color);
        // The positions are already places on the device, so the run's own origin is zero.
        m_painter.drawGlyphRun(QPointF(0, 0), d.glyphs);
        break;
    case Drawn::Fill:
        m_painter.fillRect(d.rect, inverse ? Inverse(d.color) : d.color);
        break;
    case Drawn::Path: {
        // Smoothed as the glyphs are, so an oblique and the heads it joins look alike.
        const bool smooth = m_painter.testRenderHint(QPainter::Antialiasing);
        m_painter.setRenderHint(QPainter::Antialiasing, true);
        m_painter.fillPath(d.path, inverse ? Inverse(d.color) : d.color);
        m_painter.setRenderHint(QPainter::Antialiasing, smooth);
        break;
    }
    }
}

void CPainterDC::Draw(Drawn&& d)
{
    // Painted before the move empties it. The record is kept as long as the context, since an
    // inversion may come at any later call.
    Paint(d, false);
    if (!m_bRaster)
        m_drawn.push_back(std::move(d));
}

void CPainterDC::Flush()
{
    if (m_runGlyphs.isEmpty())
        return;
    // The transform is asked at drawing time; one that does not suit falls through to the ordinary
    // glyph run. Images are chosen for raster devices only, so going round Draw loses no record.
    if (m_runKind == RunGlyphs::Images && CGlyphImageCache::Suits(m_painter.deviceTransform())) {
        CGlyphImageCache::Draw(m_painter, m_runFont, ToQColor(m_runColor), m_runGlyphs, m_runPositions);
        m_runGlyphs.clear();
        m_runPositions.clear();
        return;
    }
    Drawn d{Drawn::Glyphs, {}, {}, {}, {}, ToQColor(m_runColor), {}, {}};
    d.glyphs.setRawFont(m_runFont);
    d.glyphs.setGlyphIndexes(m_runGlyphs);
    d.glyphs.setPositions(m_runPositions);
    m_runGlyphs.clear();
    m_runPositions.clear();
    Draw(std::move(d));
}

void CPainterDC::DoLine(QPoint from, QPoint to)
{
    Drawn d{Drawn::Line, LPtoDP(from), LPtoDP(to), {}, {}, {}, {}, {}};
    // A line's last point is not part of it, so a line of no length draws nothing.
    if (d.a == d.b)
        return;
    Flush();
    d.pen = DevicePen(GetPen(), ScaleX());
    Draw(std::move(d));
}

void CPainterDC::BeginRun(const CFontFace& face)
{
    // Flush empties the glyphs but leaves face, font, colour and kind, so later text of the same
    // sort goes on without setting them up again.
    if (&face == m_runFace && GetTextColor() == m_runColor)
        return;
    // Must come before the fields change: the waiting glyph indexes belong to the old font.
    Flush();
    m_runFace = &face;
    m_runFont = RawFontOf(face);
    m_runColor = GetTextColor();
    // The size that counts is the one on the device: a 40 pixel face at scale 2 is 80 and past the
    // limit, at scale 1 it stays in Qt's cache.
    if (!m_bRaster || face.PixelSize() * m_deviceScale < kMaxCachedGlyphPixels)
        m_runKind = RunGlyphs::QtCache;
    else
        m_runKind = IsScreenPaint() ? RunGlyphs::Images : RunGlyphs::Outlines;
}

void CPainterDC::DoText(QPoint at, const QString& text)
{
    const CRealFont& font = RealisedFont();
    if (!font.IsValid() || text.isEmpty())
        return;
    const PlacedText placed = PlaceText(at, font, text);
    if (GetBkMode() == OPAQUE) {
        // Earlier text has to be painted before this background, or it would come out on top of
        // it.
        Flush();
        Draw(Drawn{Drawn::Fill, {}, {}, {}, TextCell(placed, font), ToQColor(GetBkColor()), {}, {}});
    }
    const double baseline = placed.start.y();
    ForEachGlyph(font, text, placed.start.x(), [this](const CFontFace& face) { BeginRun(face); },
                 [this, baseline](const CRealFont::Glyph& g, qsizetype, double x) {
                     m_runGlyphs.append(g.index);
                     m_runPositions.append(QPointF(x, baseline));
                 });
    // Glyphs too big for the cache are drawn as outlines, and one outline of a long run is slower
    // to fill than the outlines of its glyphs one by one.
    if (m_runKind == RunGlyphs::Outlines)
        Flush();
}

void CPainterDC::DoFill(const CDcRect& rect, const CDcColor& color)
{
    Flush();
    Draw(Drawn{Drawn::Fill, {}, {}, {}, DeviceRect(rect), ToQColor(color), {}, {}});
}

void CPainterDC::DoInvert(const CDcRect& rect)
{
    const QRect band = DeviceRect(rect);
    if (band.isEmpty())
        return;
    // The waiting text must be on the device, and in the record, before the band is inverted.
    Flush();
    m_painter.save();
    if (m_bRaster) {
        // This mode flips what is already there and ignores the source colour; the black fill only
        // gives the shape.
        m_painter.setCompositionMode(QPainter::RasterOp_NotDestination);
        m_painter.fillRect(band, Qt::black);
    } else {
        // No raster operations here: paint the inverse of the white page and of everything drawn on it.
        m_painter.setClipRect(band, Qt::IntersectClip);
        m_painter.fillRect(band, Qt::black);
        for (const Drawn& d : m_drawn)
            Paint(d, true);
    }
    // Takes back the composition mode or the clip, and the pens the replay has set.
    m_painter.restore();
}

void CPainterDC::DoPolygon(const CDcPolygon& logical, const CDcColor& color)
{
    Flush();
    Drawn d{Drawn::Path, {}, {}, {}, {}, ToQColor(color), {}, {}};
    QPolygonF device;
    device.reserve(logical.size());
    for (QPointF p : logical)
        device << Mapping().LPtoDP(p);
    d.path.addPolygon(device);
    d.path.closeSubpath();
    Draw(std::move(d));
}
