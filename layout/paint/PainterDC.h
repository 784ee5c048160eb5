#pragma once
// A context that draws with a QPainter on any paint device: a window, an image, a printer, a PDF or
// an SVG file. Logical points are mapped with the integer mapping and drawn in device pixels, so text
// stays upright although logical y grows upward.
#include "DeviceContext.h"

#include <QGlyphRun>
#include <QPainterPath>
#include <QPen>
#include <QRect>
#include <vector>

class QPainter;

class CPainterDC : public CDeviceContext {
public:
    // The resolution is the painter's device's logical resolution.
    CPainterDC(QPainter& painter, bool screenPaint);
    // Draws what is still held back.
    ~CPainterDC() override;

    // Text is held back and drawn a run of one font and colour at a time; whoever paints on the
    // painter itself between drawing calls of this context flushes it first.
    void Flush();

protected:
    void DoLine(QPoint from, QPoint to) override;
    void DoText(QPoint at, const QString& text) override;
    void DoFill(const CDcRect& rect, const CDcColor& color) override;
    void DoInvert(const CDcRect& rect) override;
    void DoPolygon(const CDcPolygon& logical, const CDcColor& color) override;

private:
    // What has been drawn, in device pixels, kept only where the device cannot invert what is on it
    // (PDF, SVG, printers): an inverted band is then redrawn from this list in inverse colours.
    struct Drawn {
        enum Kind { Line, Glyphs, Fill, Path } kind;
        QPoint a, b;
        QPen pen;
        QRect rect;
        QColor color;
        QGlyphRun glyphs;
        QPainterPath path; // Path: device pixels
    };
    QRect DeviceRect(const CDcRect& rect) const;
    void Paint(const Drawn& d, bool inverse);
    void Draw(Drawn&& d);
    void SetPenColor(const QColor& color);
    // Flushes the run unless it is already of this face and the text colour.
    void BeginRun(const CFontFace& face);

    QPainter& m_painter;
    bool m_bRaster;
    double m_deviceScale;   // device pixels per painter unit, the screen's pixel ratio included
    std::vector<Drawn> m_drawn;

    // The run of glyphs not drawn yet: one face, one colour, positions on the device.
    const CFontFace* m_runFace = nullptr;
    QRawFont m_runFont;
    // Where its glyphs come from: the raster engine's cache, images of our own (screen paints) or
    // their outlines, filled each time (pictures of a high resolution).
    enum class RunGlyphs { QtCache, Images, Outlines } m_runKind = RunGlyphs::QtCache;
    CDcColor m_runColor;
    QVector<quint32> m_runGlyphs;
    QVector<QPointF> m_runPositions;
};
