/*
 * Draws one page into a PDF content stream in device pixels, which a transform written first turns
 * into points. Text is held back as a run of one face and colour, and lines, fills, inversions and
 * polygons flush it first to keep the drawing order. Each face is matched to a font of the
 * document, shared by its sizes and by the pages; a face that cannot be embedded leaves an error
 * for the caller to check before EndPage.
 */
#include "PdfDC.h"

#include "SfntFontSource.h"
#include "TrueTypeSubset.h"

#include <algorithm>
#include <cmath>

using neumora::sfnt::CSfntFont;

namespace {

// The face's font file: the one our own font source read it from, else one made of the tables the
// face hands out.
std::shared_ptr<const CSfntFont> FileOf(const CFontFace& face, QString* why)
{
    if (const auto* sfnt = dynamic_cast<const CSfntFace*>(&face))
        return sfnt->File();
    QList<QPair<quint32, QByteArray>> tables;
    // Tables the face lacks come back empty and are left out of the assembled file.
    for (const char* tag : {"head", "hhea", "hmtx", "maxp", "loca", "glyf", "OS/2", "post", "name", "cvt ", "fpgm",
                            "prep"})
        if (QByteArray bytes = face.FontTable(tag); !bytes.isEmpty())
            tables.append({SfntTag({tag[0], tag[1], tag[2], tag[3], 0}), std::move(bytes)});
    return CSfntFont::ReadOutlines(AssembleSfnt(std::move(tables)), 0, why);
}

} // namespace

CPdfDC::CPdfDC(CPdfDocument& document, int dpi, QSizeF pagePoints)
    : CDeviceContext(dpi, dpi, false), m_document(document), m_pagePoints(pagePoints)
{
    // Device pixels to points, y turned down from the page's top edge.
    const double scale = 72.0 / dpi;
    // At 1200 dpi the scale is 0.06, so on a page 792 points high device y 0 lands at 792 and y
    // 13200 at 0, the bottom edge.
    m_content.Transform(scale, 0, 0, -scale, 0, pagePoints.height());
}

void CPdfDC::EndPage()
{
    // The page is added with the content as it stands, so the held text has to be in it by now.
    Flush();
    m_document.AddPage(m_pagePoints, m_content);
}

QRectF CPdfDC::DeviceRect(const CDcRect& r) const
{
    const QPoint a = LPtoDP(QPoint(r.left, r.top));
    const QPoint b = LPtoDP(QPoint(r.right, r.bottom));
    return QRectF(QPointF(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                  QPointF(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

CPdfFont* CPdfDC::FontOf(const CFontFace& face)
{
    // Text mostly stays in one face, so the last answer is tried before the table.
    if (&face == m_lastFace)
        return m_lastFont;
    CPdfFont* font = m_fonts.value(&face);
    if (!font) {
        // One font for every size of a face, over all the document's pages.
        const QString key = face.FamilyName() + u'|' + face.Identity();
        // Two sizes of a face are different objects and miss each other in m_fonts, but they share
        // this key and so find the same font.
        font = m_document.FindFont(key);
        if (!font) {
            QString why;
            const auto file = FileOf(face, &why);
            if (file && !file->EmbeddingAllowed())
                why = QStringLiteral("its licence does not allow embedding it");
            if (!file || !file->EmbeddingAllowed()) {
                // Only the first reason is kept; drawing goes on, without the text of this face.
                if (m_error.isEmpty())
                    m_error = QStringLiteral("the face %1 cannot be embedded: %2").arg(face.FamilyName(), why);
                return nullptr;
            }
            font = &m_document.Font(key, file);
        }
        m_fonts.insert(&face, font);
    }
    m_lastFace = &face;
    m_lastFont = font;
    return font;
}

void CPdfDC::Flush()
{
    if (m_runGlyphs.isEmpty())
        return;
    // Glyphs are queued only while m_runFont is set, so a run that is not empty has both a font
    // and a face.
    m_content.Glyphs(*m_runFont, m_runFace->PixelSize(), m_runColor, m_runGlyphs.constData(),
                     m_runPositions.constData(), m_runGlyphs.size());
    m_runGlyphs.clear();
    m_runPositions.clear();
}

void CPdfDC::BeginRun(const CFontFace& face)
{
    const CDcColor color = GetTextColor();
    if (&face == m_runFace && color == m_runColor)
        return;
    // Has to precede the new face and colour, as the waiting glyphs are written with the old ones.
    Flush();
    m_runFace = &face;
    m_runFont = FontOf(face);
    m_runColor = color;
}

void CPdfDC::DoLine(QPoint from, QPoint to)
{
    const QPoint a = LPtoDP(from), b = LPtoDP(to);
    // A line's last point is not part of it, so a line of no length draws nothing.
    if (a == b)
        return;
    Flush();
    const CDcPen& pen = GetPen();
    // In device pixels, like the coordinates: at 1200 dpi a width of 10 comes out as 0.6 points.
    // Zero stays zero, the thinnest line.
    const double width = pen.width <= 0 ? 0.0 : std::max(1.0, std::round(pen.width * ScaleX()));
    m_content.Line(a, b, width, pen.color);
}

void CPdfDC::DoText(QPoint at, const QString& text)
{
    const CRealFont& font = RealisedFont();
    if (!font.IsValid() || text.isEmpty())
        return;
    const PlacedText placed = PlaceText(at, font, text);
    if (GetBkMode() == OPAQUE) {
        // Otherwise text still waiting would be written after this background and cover it.
        Flush();
        m_content.FillRect(TextCell(placed, font), GetBkColor());
    }
    const double baseline = placed.start.y();
    ForEachGlyph(font, text, placed.start.x(), [this](const CFontFace& face) { BeginRun(face); },
                 [&](const CRealFont::Glyph& g, qsizetype i, double x) {
                     // The face could not be embedded: its glyphs are dropped and m_error holds
                     // the reason.
                     if (!m_runFont)
                         return;
                     // A character beyond the 16-bit range takes two units of the string, and Use
                     // must get both, not half a pair.
                     const qsizetype units = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
                     m_runFont->Use(g.index, QStringView(text).sliced(i, units));
                     m_runGlyphs.append(g.index);
                     m_runPositions.append(QPointF(x, baseline));
                 });
}

void CPdfDC::DoFill(const CDcRect& rect, const CDcColor& color)
{
    Flush();
    m_content.FillRect(DeviceRect(rect), color);
}

void CPdfDC::DoInvert(const CDcRect& rect)
{
    const QRectF band = DeviceRect(rect);
    if (band.isEmpty())
        return;
    // The inversion acts only on what the stream has painted before it, so waiting text must be
    // written first.
    Flush();
    m_content.InvertRect(band);
}

void CPdfDC::DoPolygon(const CDcPolygon& logical, const CDcColor& color)
{
    Flush();
    QList<QPointF> device;
    device.reserve(logical.size());
    for (const QPointF p : logical)
        device.append(Mapping().LPtoDP(p));
    // An outline of fewer than three points writes nothing.
    m_content.FillPolygon(device.constData(), device.size(), color);
}
