#pragma once
// The mapping from logical to device coordinates of a device context: a mapping mode, window and
// viewport origins and extents, and the integer conversions between the two spaces.
//   device = (logical − window origin) × viewport extent ÷ window extent + viewport origin
// Every conversion rounds like MulDiv, so the same numbers come out on every device.
#include <QPoint>
#include <QPointF>
#include <QSize>

enum : int {
    MM_TEXT = 1,        // one logical unit is one device pixel, y grows downward
    MM_ANISOTROPIC = 8, // extents chosen freely per axis
};

class CMapping {
public:
    int GetMapMode() const { return m_nMapMode; }
    // Entering MM_TEXT resets both extents to 1; the origins are kept. Returns the previous mode,
    // or 0 for an unknown mode (nothing changes).
    int SetMapMode(int mode);

    QSize GetWindowExt() const { return m_windowExt; }
    QSize GetViewportExt() const { return m_viewportExt; }
    QPoint GetWindowOrg() const { return m_windowOrg; }
    QPoint GetViewportOrg() const { return m_viewportOrg; }

    // Extents are fixed in MM_TEXT and can never be zero: both calls then fail and change nothing.
    bool SetWindowExt(int cx, int cy);
    bool SetViewportExt(int cx, int cy);
    // Window extent × num ÷ denom per axis, truncating. Ignored in MM_TEXT; fails on a zero
    // denominator or a zero result.
    bool ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom);

    // Return the previous origin.
    QPoint SetWindowOrg(int x, int y);
    QPoint SetViewportOrg(int x, int y);
    QPoint OffsetViewportOrg(int dx, int dy);

    QPoint LPtoDP(QPoint logical) const;
    QPoint DPtoLP(QPoint device) const;
    // A fractional logical point, not rounded: for outlines that must keep their shape at any size.
    QPointF LPtoDP(QPointF logical) const;
    // Lengths rather than positions: scaled by the absolute extents, origins left out.
    QSize LPtoDP(QSize logical) const;
    QSize DPtoLP(QSize device) const;

private:
    int m_nMapMode = MM_TEXT;
    QPoint m_windowOrg{0, 0};
    QPoint m_viewportOrg{0, 0};
    QSize m_windowExt{1, 1};
    QSize m_viewportExt{1, 1};
};
