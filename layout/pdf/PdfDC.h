#pragma once
// A context that draws one page of a PDF document: lines, fills and polygons as PDF paths, text as
// runs of glyph ids in the faces the fonts realise, each face embedded as a subset. Coordinates are
// device pixels at the resolution given, with y down as on the page.
#include "DeviceContext.h"
#include "PdfDocument.h"

#include <QHash>
#include <QList>

class CPdfDC : public CDeviceContext {
public:
    CPdfDC(CPdfDocument& document, int dpi, QSizeF pagePoints);
    // The page is added to the document by EndPage, not here: a page drawn in part is left out.
    ~CPdfDC() override = default;

    // Adds the page as drawn to the document.
    void EndPage();
    // Why the page cannot be written as drawn (a face whose tables cannot be embedded), empty when it can.
    const QString& Error() const { return m_error; }

protected:
    void DoLine(QPoint from, QPoint to) override;
    void DoText(QPoint at, const QString& text) override;
    void DoFill(const CDcRect& rect, const CDcColor& color) override;
    void DoInvert(const CDcRect& rect) override;
    void DoPolygon(const CDcPolygon& logical, const CDcColor& color) override;

private:
    QRectF DeviceRect(const CDcRect& rect) const;
    // The document's font of the face; null (and the error set) when it cannot be embedded.
    CPdfFont* FontOf(const CFontFace& face);
    // Starts a run of glyphs of the face unless one of it and the text colour is open.
    void BeginRun(const CFontFace& face);
    void Flush();

    CPdfDocument& m_document;
    QSizeF m_pagePoints;
    CPdfContent m_content;
    QString m_error;
    // The faces met so far: a page draws from few, thousands of times.
    const CFontFace* m_lastFace = nullptr;
    CPdfFont* m_lastFont = nullptr;
    QHash<const CFontFace*, CPdfFont*> m_fonts;

    // The run of glyphs not written yet.
    const CFontFace* m_runFace = nullptr;
    CPdfFont* m_runFont = nullptr;
    CDcColor m_runColor;
    QList<quint32> m_runGlyphs;
    QList<QPointF> m_runPositions;
};
