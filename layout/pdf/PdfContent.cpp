/*
 * Appends PDF operators to one byte buffer as the drawing calls come. A copy of the colours, line
 * width and font in force lets an operator be left out when it would change nothing, so that copy
 * must follow what the reader of the stream has: Save and Restore push and pop it together with
 * the q and Q they write.
 */
#include "PdfContent.h"

#include "PdfFont.h"
#include "PdfObjects.h"

#include <cmath>

CPdfContent::CPdfContent()
{
    m_data.reserve(64 * 1024);
    // Round ends and joins for every line of the page.
    m_data += "1 J 1 j\n";
}

void CPdfContent::Num(double v)
{
    pdf::AppendNumber(m_data, v);
    m_data += ' ';
}

void CPdfContent::Transform(double a, double b, double c, double d, double e, double f)
{
    for (const double v : {a, b, c, d, e, f})
        Num(v);
    m_data += "cm\n";
}

void CPdfContent::Save()
{
    m_saved.append(m_state);
    m_data += "q\n";
}

void CPdfContent::Restore()
{
    // A Q without its q would make the stream invalid, so an unmatched call writes nothing.
    if (m_saved.isEmpty())
        return;
    m_state = m_saved.takeLast();
    m_data += "Q\n";
}

void CPdfContent::ClipRect(const QRectF& r)
{
    Num(r.x());
    Num(r.y());
    Num(r.width());
    Num(r.height());
    // W marks the path as the clip and n ends it unpainted. Only Q widens a clip again, so call
    // Save first.
    m_data += "re W n\n";
}

void CPdfContent::SetColor(CDcColor c, CDcColor& current, const char* op)
{
    if (c == current)
        return;
    current = c;
    // PDF takes components from 0 to 1: 51 becomes 0.2.
    Num(c.red / 255.0);
    Num(c.green / 255.0);
    Num(c.blue / 255.0);
    m_data += op;
}

void CPdfContent::SetFill(CDcColor color)
{
    SetColor(color, m_state.fill, "rg\n");
}

void CPdfContent::SetStroke(CDcColor color)
{
    SetColor(color, m_state.stroke, "RG\n");
}

void CPdfContent::Line(QPointF from, QPointF to, double width, CDcColor color)
{
    SetStroke(color);
    if (width != m_state.width) {
        m_state.width = width;
        Num(width);
        m_data += "w\n";
    }
    Num(from.x());
    Num(from.y());
    m_data += "m ";
    Num(to.x());
    Num(to.y());
    m_data += "l S\n";
}

void CPdfContent::FillRect(const QRectF& r, CDcColor color)
{
    SetFill(color);
    Num(r.x());
    Num(r.y());
    Num(r.width());
    Num(r.height());
    m_data += "re f\n";
}

void CPdfContent::FillPolygon(const QPointF* points, qsizetype count, CDcColor color)
{
    if (count < 3)
        return;
    SetFill(color);
    for (qsizetype i = 0; i < count; ++i) {
        Num(points[i].x());
        Num(points[i].y());
        m_data += i == 0 ? "m " : "l ";
    }
    m_data += "h f*\n";
}

void CPdfContent::InvertRect(const QRectF& r)
{
    // White in the difference blend mode: each colour under it becomes its inverse.
    m_bInverts = true;
    // Keeps the blend mode and the white fill to this one rectangle; Restore brings back the
    // remembered colour too.
    Save();
    m_data += "/Inv gs\n";
    FillRect(r, kDcWhite);
    Restore();
}

void CPdfContent::Glyphs(CPdfFont& font, double size, CDcColor color, const quint32* glyphs, const QPointF* at,
                         qsizetype count)
{
    // The size is a divisor below, so zero must not get through.
    if (count <= 0 || size <= 0)
        return;
    if (!m_fonts.contains(&font))
        m_fonts.append(&font);
    SetFill(color);
    m_data += "BT\n";
    // Font and size outlast ET in the graphics state, so they need not be repeated in each text
    // object.
    if (m_state.font != &font || m_state.size != size) {
        m_state.font = &font;
        m_state.size = size;
        m_data += '/' + font.Resource() + ' ';
        Num(size);
        m_data += "Tf\n";
    }
    // Where the reader puts the next glyph by the font's widths, and the run's open array.
    QPointF pen;
    // The text matrix does not outlast ET, so the first glyph of each run sets its own.
    bool open = false;
    static const char hex[] = "0123456789ABCDEF";
    for (qsizetype i = 0; i < count; ++i) {
        const QPointF p = at[i];
        if (!open || std::abs(p.y() - pen.y()) > 1e-6) {
            if (open)
                m_data += "] TJ\n";
            // Turned over once more, since the page's transform has y growing down and the letters
            // would stand on their heads.
            m_data += "1 0 0 -1 ";
            Num(p.x());
            Num(p.y());
            m_data += "Tm [";
            open = true;
        } else {
            // Positive moves the next glyph back, in thousandths of the em.
            const double adjust = (pen.x() - p.x()) * 1000.0 / size;
            // At size 50, with the pen at 120 and the glyph wanted at 121, this is -20, which
            // moves it forward by 1. Anything below the limit is too small to matter.
            if (std::abs(adjust) >= 0.0005) {
                m_data += ' ';
                pdf::AppendNumber(m_data, adjust);
                m_data += ' ';
            }
        }
        const quint32 g = glyphs[i];
        // Two-byte codes, high digit first: glyph 419 is written <01A3>.
        const char code[6] = {'<', hex[(g >> 12) & 15], hex[(g >> 8) & 15], hex[(g >> 4) & 15], hex[g & 15], '>'};
        m_data.append(code, 6);
        // Widths are in thousandths of the em: 600 at size 50 moves the pen by 30.
        pen = QPointF(p.x() + font.Width(g) * size / 1000.0, p.y());
    }
    m_data += "] TJ\nET\n";
}
