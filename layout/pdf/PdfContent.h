#pragma once
// A page's content stream: the drawing operators, with the colour, line width and font kept so that
// each is written only when it changes. Colours are opaque: their alpha is not written.
#include "DcTypes.h"

#include <QByteArray>
#include <QPointF>
#include <QRectF>
#include <QList>
#include <QStringView>

class CPdfFont;


class CPdfContent {
public:
    CPdfContent();

    // Maps the coordinates of what follows onto the page's points: x' = a x + c y + e, y' = b x + d y + f.
    void Transform(double a, double b, double c, double d, double e, double f);
    void Save();
    void Restore();
    // Only the inside of the rectangle is drawn on until Restore.
    void ClipRect(const QRectF& rect);

    // Width 0 is the thinnest line the device can draw. Lines have round ends and joins.
    void Line(QPointF from, QPointF to, double width, CDcColor color);
    void FillRect(const QRectF& rect, CDcColor color);
    // Closed, filled by the even-odd rule.
    void FillPolygon(const QPointF* points, qsizetype count, CDcColor color);
    // Every colour inside the rectangle turned into its inverse.
    void InvertRect(const QRectF& rect);

    // A run of glyphs of one font, size (the em, in the units of the transform) and colour, each at its
    // own place on the baseline's origin; upright where the transform turns y down.
    void Glyphs(CPdfFont& font, double size, CDcColor color, const quint32* glyphs, const QPointF* at,
                qsizetype count);

    const QByteArray& Data() const { return m_data; }
    // The fonts used, in the order first used.
    const QList<const CPdfFont*>& Fonts() const { return m_fonts; }
    bool Inverts() const { return m_bInverts; }

private:
    void Num(double v);
    void SetColor(CDcColor color, CDcColor& current, const char* op);
    void SetFill(CDcColor color);
    void SetStroke(CDcColor color);

    QByteArray m_data;
    QList<const CPdfFont*> m_fonts;
    bool m_bInverts = false;
    // What is in force; forgotten at Restore, as the graphics state goes back to one unknown here.
    struct State {
        CDcColor fill, stroke;
        double width = 1;
        const CPdfFont* font = nullptr;
        double size = 0;
    } m_state;
    QList<State> m_saved;
};
