#pragma once
// A context that draws nothing and lists every primitive call with the state in force, so a drawing
// pass can be checked call by call instead of pixel by pixel.
#include "DeviceContext.h"

#include <QString>
#include <vector>

struct tagDcCall {
    enum Kind { Line, Text, Fill, Invert, Polygon };
    Kind kind = Line;
    QString text;        // Text
    QPoint from, to;     // Line: both ends; Text: from is the reference point. Logical units as passed.
    QPoint pageFrom, pageTo; // the same points with the window origin taken out
    CDcRect rect;        // Fill, Invert: as passed (logical)
    CDcRect pageRect;    // with the window origin taken out
    CDcPolygon points;    // Polygon: as passed (logical)
    CDcPolygon pagePoints; // with the window origin taken out
    CDcColor color;        // Fill, Polygon colour; Text: the text colour
    CDcPen pen;
    CDcFont font;
    int textAlign = 0;
    int bkMode = 0;

    QString ToString() const;
};

class CRecordingDC : public CDeviceContext {
public:
    explicit CRecordingDC(int logPixels = 96, bool screenPaint = false)
        : CDeviceContext(logPixels, logPixels, screenPaint) {}

    const std::vector<tagDcCall>& Calls() const { return m_calls; }
    std::vector<tagDcCall> CallsOf(tagDcCall::Kind kind) const;
    // The text calls drawing exactly this text.
    std::vector<tagDcCall> TextCalls(const QString& text) const;
    void Clear() { m_calls.clear(); }
    QString Dump() const;

protected:
    void DoLine(QPoint from, QPoint to) override;
    void DoText(QPoint at, const QString& text) override;
    void DoFill(const CDcRect& rect, const CDcColor& color) override;
    void DoInvert(const CDcRect& rect) override;
    void DoPolygon(const CDcPolygon& logical, const CDcColor& color) override;

private:
    tagDcCall Begin(tagDcCall::Kind kind) const;
    QPoint ToPage(QPoint p) const;
    CDcRect ToPage(const CDcRect& r) const;

    std::vector<tagDcCall> m_calls;
};
