/*
 * Turns each primitive drawing call into a record appended to m_calls, in call order. Every
 * override starts from Begin, which stores the drawing state at that moment, then keeps the
 * coordinates as passed and again with the window origin taken out. CallsOf and TextCalls filter
 * that list, and Dump writes it as text, one record per line.
 */
#include "RecordingDC.h"

#include <QStringList>

QString tagDcCall::ToString() const
{
    auto pt = [](QPoint p) { return QStringLiteral("(%1,%2)").arg(p.x()).arg(p.y()); };
    auto rc = [](const CDcRect& r) {
        return QStringLiteral("(%1,%2,%3,%4)").arg(r.left).arg(r.top).arg(r.right).arg(r.bottom);
    };
    switch (kind) {
    case Line:
        // The pen width is printed here, but the pen of the other kinds is recorded without
        // appearing in the text.
        return QStringLiteral("Line %1-%2 pen %3").arg(pt(pageFrom), pt(pageTo)).arg(pen.width);
    case Text: {
        QString shown;
        // Characters below 0x20 become hex, so a tab shows as \x09 and a line feed in the text
        // cannot split a record over two lines of Dump.
        for (QChar c : text)
            shown += c.unicode() < 0x20 ? QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0')) : QString(c);
        // Both values go into one arg call, so a "%2" inside the recorded text is not taken for a
        // placeholder.
        return QStringLiteral("Text '%1' at %2").arg(shown, pt(pageFrom));
    }
    case Fill:
        return QStringLiteral("Fill %1 %2").arg(rc(pageRect), color.Name());
    case Invert:
        return QStringLiteral("Invert %1").arg(rc(pageRect));
    case Polygon: {
        QStringList corners;
        for (QPointF p : pagePoints)
            corners << QStringLiteral("(%1,%2)").arg(p.x()).arg(p.y());
        return QStringLiteral("Polygon %1 %2").arg(corners.join(QLatin1Char(' ')), color.Name());
    }
    }
    return {};
}

// The records are copied out, so the result stays valid after Clear or further drawing.
std::vector<tagDcCall> CRecordingDC::CallsOf(tagDcCall::Kind kind) const
{
    std::vector<tagDcCall> out;
    for (const tagDcCall& c : m_calls)
        if (c.kind == kind)
            out.push_back(c);
    return out;
}

std::vector<tagDcCall> CRecordingDC::TextCalls(const QString& text) const
{
    std::vector<tagDcCall> out;
    for (const tagDcCall& c : m_calls)
        if (c.kind == tagDcCall::Text && c.text == text)
            out.push_back(c);
    return out;
}

QString CRecordingDC::Dump() const
{
    QStringList lines;
    for (const tagDcCall& c : m_calls)
        lines << c.ToString();
    return lines.join(QLatin1Char('\n'));
}

// Only the origin is subtracted, with no scaling: with the origin at (10,20), the point (15,50)
// becomes (5,30).
QPoint CRecordingDC::ToPage(QPoint p) const
{
    return p - GetWindowOrg();
}

CDcRect CRecordingDC::ToPage(const CDcRect& r) const
{
    const QPoint o = GetWindowOrg();
    return CDcRect{r.left - o.x(), r.top - o.y(), r.right - o.x(), r.bottom - o.y()};
}

// The text colour is left out here because color means something different per kind; the callers
// that need it set it themselves.
tagDcCall CRecordingDC::Begin(tagDcCall::Kind kind) const
{
    tagDcCall c;
    c.kind = kind;
    c.pen = GetPen();
    c.font = GetFont();
    c.textAlign = GetTextAlign();
    c.bkMode = GetBkMode();
    return c;
}

void CRecordingDC::DoLine(QPoint from, QPoint to)
{
    tagDcCall c = Begin(tagDcCall::Line);
    c.from = from;
    c.to = to;
    c.pageFrom = ToPage(from);
    c.pageTo = ToPage(to);
    m_calls.push_back(c);
}

void CRecordingDC::DoText(QPoint at, const QString& text)
{
    tagDcCall c = Begin(tagDcCall::Text);
    c.text = text;
    c.from = at;
    c.pageFrom = ToPage(at);
    c.color = GetTextColor();
    m_calls.push_back(c);
}

void CRecordingDC::DoFill(const CDcRect& rect, const CDcColor& color)
{
    tagDcCall c = Begin(tagDcCall::Fill);
    c.rect = rect;
    c.pageRect = ToPage(rect);
    c.color = color;
    m_calls.push_back(c);
}

void CRecordingDC::DoInvert(const CDcRect& rect)
{
    tagDcCall c = Begin(tagDcCall::Invert);
    c.rect = rect;
    c.pageRect = ToPage(rect);
    m_calls.push_back(c);
}

void CRecordingDC::DoPolygon(const CDcPolygon& logical, const CDcColor& color)
{
    tagDcCall c = Begin(tagDcCall::Polygon);
    c.points = logical;
    // The subtraction is done in floating point, so fractional corners are kept; the integer
    // ToPage would lose them.
    const QPointF origin(GetWindowOrg());
    c.pagePoints.reserve(logical.size());
    for (QPointF p : logical)
        c.pagePoints.append(p - origin);
    c.color = color;
    m_calls.push_back(c);
}
