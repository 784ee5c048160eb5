#pragma once
#include <QRect>
// A device context: the mapping, the selected pen and font, text alignment, background mode and current
// position, over some output. The drawing calls take logical coordinates; implementations receive them
// with the state in force and put them on a real device or into a list.
#include "DcTypes.h"
#include "FontRealiser.h"
#include "Mapping.h"

#include <QPoint>
#include <QSize>

class CDeviceContext {
public:
    // logPixelsX/Y are the device's resolution in pixels per inch. screenPaint marks the context that
    // paints a window on the screen, which draws the page frame and the diagnostic overlays.
    CDeviceContext(int logPixelsX, int logPixelsY, bool screenPaint);
    virtual ~CDeviceContext();
    CDeviceContext(const CDeviceContext&) = delete;
    CDeviceContext& operator=(const CDeviceContext&) = delete;

    int GetDeviceCaps(int index) const;
    bool IsScreenPaint() const { return m_bScreenPaint; }

    CMapping& Mapping() { return m_mapping; }
    const CMapping& Mapping() const { return m_mapping; }
    int SetMapMode(int mode) { return m_mapping.SetMapMode(mode); }
    bool SetWindowExt(int cx, int cy) { return m_mapping.SetWindowExt(cx, cy); }
    bool SetViewportExt(int cx, int cy) { return m_mapping.SetViewportExt(cx, cy); }
    bool ScaleWindowExt(int xn, int xd, int yn, int yd) { return m_mapping.ScaleWindowExt(xn, xd, yn, yd); }
    QPoint SetWindowOrg(int x, int y) { return m_mapping.SetWindowOrg(x, y); }
    QPoint GetWindowOrg() const { return m_mapping.GetWindowOrg(); }
    QPoint SetViewportOrg(int x, int y) { return m_mapping.SetViewportOrg(x, y); }
    QPoint LPtoDP(QPoint p) const { return m_mapping.LPtoDP(p); }
    QPoint DPtoLP(QPoint p) const { return m_mapping.DPtoLP(p); }
    QSize LPtoDP(QSize s) const { return m_mapping.LPtoDP(s); }
    QSize DPtoLP(QSize s) const { return m_mapping.DPtoLP(s); }

    // Each returns what was in force before.
    CDcPen SelectPen(const CDcPen& pen);
    CDcFont SelectFont(const CDcFont& font);
    int SetTextAlign(int align);
    int SetBkMode(int mode);
    CDcColor SetBkColor(const CDcColor& color);
    CDcColor SetTextColor(const CDcColor& color);
    const CDcPen& GetPen() const { return m_pen; }
    const CDcFont& GetFont() const { return m_font; }
    int GetTextAlign() const { return m_nTextAlign; }
    int GetBkMode() const { return m_nBkMode; }
    CDcColor GetBkColor() const { return m_bkColor; }
    CDcColor GetTextColor() const { return m_textColor; }
    QPoint GetCurrentPosition() const { return m_current; }

    QPoint MoveTo(int x, int y);
    void LineTo(int x, int y);
    // The text at (x, y) with the selected font, aligned by the text alignment, upright on the device
    // whichever way the mapping's axes run.
    void TextOut(int x, int y, const QString& text);
    // The rectangle (x, y) to (x + cx, y + cy), either corner first.
    void FillSolidRect(int x, int y, int cx, int cy, const CDcColor& color);
    void InvertRect(const CDcRect& rect);
    // The polygon (logical units, fractional) filled in the colour, its edges smoothed: the shapes
    // of the neumes that no one character draws, such as an oblique of any interval.
    void FillPolygon(const CDcPolygon& logical, const CDcColor& color);
    // Only this part of the device is drawn on (device pixels, as a paint's update rectangle); none
    // set means the whole device.
    void SetClipBox(const QRect& device) { m_rcClipBox = device; }
    // Whether anything drawn in the rectangle (logical units) can be seen.
    bool RectVisible(const CDcRect& rect) const;

    // Measurements with the selected font, in logical units of this context.
    QSize GetTextExtent(const QString& text);
    QSize GetGlyphBlackBox(char16_t ch);
    CDcTextMetrics GetTextMetrics();
    // The selected font as TextOut draws it, in device pixels.
    const CRealFont& RealisedFont();
    // Device pixels per logical unit on each axis.
    double ScaleX() const;
    double ScaleY() const;

protected:
    virtual void DoLine(QPoint from, QPoint to) = 0;
    virtual void DoText(QPoint at, const QString& text) = 0;
    virtual void DoFill(const CDcRect& rect, const CDcColor& color) = 0;
    virtual void DoInvert(const CDcRect& rect) = 0;
    virtual void DoPolygon(const CDcPolygon& logical, const CDcColor& color) = 0;

    CFontRealiser& Fonts() { return m_fonts; }
    // A text drawn at the logical point with the font, on the device: its first glyph's origin on the
    // baseline as the text alignment places it, and its width (device pixels).
    struct PlacedText {
        QPointF start;
        double width = 0;
    };
    PlacedText PlaceText(QPoint at, const CRealFont& font, const QString& text) const;
    // The device pixels an opaque background fills behind the text.
    static QRect TextCell(const PlacedText& placed, const CRealFont& font);
    // Each glyph of the placed text in turn: onFace(face) before the first glyph of each face the
    // text goes over to (a character its own face lacks comes from another), then onGlyph(glyph, i,
    // x), with i its first code unit in the text and x its origin. Characters with nothing to draw
    // are passed over. Inline, for the paint's every glyph.
    template <class OnFace, class OnGlyph>
    static void ForEachGlyph(const CRealFont& font, const QString& text, double x, OnFace&& onFace,
                             OnGlyph&& onGlyph)
    {
        quint8 face = CRealFont::kNoFace;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const CRealFont::Glyph& g = font.GlyphAt(text, i);
            if (g.face == CRealFont::kNoFace)
                continue;
            if (g.face != face) {
                face = g.face;
                onFace(font.FaceOf(g));
            }
            onGlyph(g, i, x);
            x += g.advance;
        }
    }

private:
    int m_nLogPixelsX;
    int m_nLogPixelsY;
    bool m_bScreenPaint;
    QRect m_rcClipBox;
    CMapping m_mapping;
    CDcPen m_pen;
    CDcFont m_font;
    int m_nTextAlign = TA_LEFT | TA_TOP;
    int m_nBkMode = OPAQUE;
    CDcColor m_bkColor = kDcWhite;
    CDcColor m_textColor = kDcBlack;
    QPoint m_current{0, 0};
    CFontRealiser m_fonts;
};
