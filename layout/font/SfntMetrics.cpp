/*
 * Scales design units to pixels in 64ths and finds the box an outline's ink fills. OutlineBounds
 * scales each point first, then walks the contours, turning them into lines and cubics whose
 * extremes CBounds gathers. The order of the roundings and of the floating-point steps is part of
 * the result, so an algebraically equal rewrite can change the last bits.
 */
#include "SfntMetrics.h"

#include "SfntFixed.h"

#include <QPointF>

#include <algorithm>
#include <cmath>

namespace neumora::sfnt {

double ScaledVertical(int units, int unitsPerEm, double pixels)
{
    // 905 units of 1000 at 12 pixels are 10.86 pixels, or 695.04 64ths: rounded to 695, they give
    // 10.859375.
    return QtRound(units * pixels / unitsPerEm * 64) / 64.0;
}

double ScaledAdvance(int units, int unitsPerEm, double pixels)
{
    // The linear advance, in 16.16 pixels, cut down to 26.6.
    const int64_t scale = DivFix(PixelSize26(pixels), unitsPerEm);
    // Dividing by 64 takes the 64ths out of the scale and leaves 16.16 pixels; the shift by 10
    // then cuts to 64ths. With 333 units of 1000 at 16 pixels the scale is 67109, linear is about
    // 349177, and the shift gives 340, not 341: 5.3125 pixels.
    const int64_t linear = MulDiv(units, scale, 64);
    return double(linear >> 10) / 64.0;
}

namespace {

// Bounds of a path of lines and cubic curves, the curves by their extremes.
class CBounds {
public:
    void Add(QPointF p)
    {
        // The first point sets both corners, so the origin is not drawn into the box.
        if (m_empty) {
            m_min = m_max = p;
            m_empty = false;
            return;
        }
        m_min.rx() = std::min(m_min.x(), p.x());
        m_min.ry() = std::min(m_min.y(), p.y());
        m_max.rx() = std::max(m_max.x(), p.x());
        m_max.ry() = std::max(m_max.y(), p.y());
    }
    void AddCubic(QPointF p0, QPointF p1, QPointF p2, QPointF p3)
    {
        QPointF lo(std::min(p0.x(), p3.x()), std::min(p0.y(), p3.y()));
        QPointF hi(std::max(p0.x(), p3.x()), std::max(p0.y(), p3.y()));
        const auto check = [&](double t) {
            // Written as a negation so that a NaN is turned away too.
            if (!(t >= 0 && t <= 1))
                return;
            const QPointF q = PointAt(p0, p1, p2, p3, t);
            if (q.x() < lo.x())
                lo.rx() = q.x();
            else if (q.x() > hi.x())
                hi.rx() = q.x();
            if (q.y() < lo.y())
                lo.ry() = q.y();
            else if (q.y() > hi.y())
                hi.ry() = q.y();
        };
        for (int axis = 0; axis < 2; ++axis) {
            const auto c = [&](QPointF p) { return axis == 0 ? p.x() : p.y(); };
            // The derivative's coefficients, as the painter's path works them out (to the last bit).
            const double a = 3 * (-c(p0) + 3 * c(p1) - 3 * c(p2) + c(p3));
            const double b = 6 * (c(p0) - 2 * c(p1) + c(p2));
            const double k = 3 * (-c(p0) + c(p1));
            // A quadratic raised to a cubic has no cubic term, so it comes here, where the
            // derivative is linear. Values 0, 4, 4, 0 give a = 0, b = -24, k = 12, so t = 0.5 and
            // the extreme is 3. With b near zero as well, the end points suffice.
            if (std::abs(a) <= 1e-12) {
                if (!(std::abs(b) <= 1e-12))
                    check(-k / b);
            } else if (const double d = b * b - 4 * a * k; d >= 0) {
                const double root = std::sqrt(d);
                const double rcp = 1 / (2 * a);
                check((-b + root) * rcp);
                check((-b - root) * rcp);
            }
        }
        Add(lo);
        Add(hi);
    }
    QRectF Rect() const { return m_empty ? QRectF() : QRectF(m_min, m_max); }

private:
    static QPointF PointAt(QPointF p0, QPointF p1, QPointF p2, QPointF p3, double t)
    {
        const double m = 1. - t;
        const auto at = [&](double x1, double x2, double x3, double x4) {
            double a = x1 * m + x2 * t;
            double b = x2 * m + x3 * t;
            const double c = x3 * m + x4 * t;
            a = a * m + b * t;
            b = b * m + c * t;
            return a * m + b * t;
        };
        return QPointF(at(p0.x(), p1.x(), p2.x(), p3.x()), at(p0.y(), p1.y(), p2.y(), p3.y()));
    }
    QPointF m_min, m_max;
    bool m_empty = true;
};

} // namespace

QRectF OutlineBounds(const Outline& outline, int unitsPerEm, double pixels)
{
    const int64_t size = PixelSize26(pixels);
    // Outline points are font units × 64, so 1 << 10 rather than 1 << 16 cancels that factor once
    // MulFix has divided by 65536.
    const int64_t scale = MulDiv(size, 1 << 10, unitsPerEm);
    const auto point = [&](int i) {
        const Outline::Point& p = outline.points[i];
        return QPointF(MulFix(p.x, scale) / 64.0, -(MulFix(p.y, scale) / 64.0));
    };
    // The contours become lines and cubic curves as the painter's path gets them: a quadratic
    // curve raised to a cubic, a contour starting off the curve started between its ends. A
    // contour that is a lone point leaves no mark once the next contour starts.
    CBounds bounds;
    QPointF pending;
    bool hasPending = false;
    int i = 0;
    for (int contour = 0; contour < outline.contourEnds.size(); ++contour) {
        const int last = outline.contourEnds[contour];
        // A contour end past the points or before the contour's start stops the walk; the bounds
        // gathered so far stand.
        if (last >= outline.points.size() || last < i)
            break;
        QPointF start = point(i);
        if (!outline.points[i].onCurve) {
            start = outline.points[last].onCurve ? point(last) : (point(last) + start) / 2.0;
            // Steps back so that the loop reads this first point again, as a control point.
            --i;
        }
        bool drawn = false;
        QPointF c[4];
        c[0] = start;
        int n = 1;
        const auto curve = [&] {
            bounds.AddCubic(c[0], c[1], c[2], c[3]);
            drawn = true;
        };
        while (i < last) {
            ++i;
            c[n++] = point(i);
            if (outline.points[i].onCurve) {
                if (n == 2) {
                    bounds.Add(c[1]);
                    drawn = true;
                    c[0] = c[1];
                    n = 1;
                    continue;
                }
                // The end must be saved from c[2] before that is overwritten, and c[1] changed
                // last, since both new controls need its old value.
                c[3] = c[2];
                c[2] = (2 * c[1] + c[3]) / 3;
                c[1] = (2 * c[1] + c[0]) / 3;
            } else {
                if (n < 3)
                    continue;
                // Two control points in a row imply a curve point halfway between them. The curve
                // ends there, and the step back makes the second control open the next curve.
                c[3] = (c[1] + c[2]) / 2;
                c[2] = (2 * c[1] + c[3]) / 3;
                c[1] = (2 * c[1] + c[0]) / 3;
                --i;
            }
            curve();
            c[0] = c[3];
            n = 1;
        }
        // A control point is still held, so the contour closes with a curve back to its start.
        if (n != 1) {
            c[3] = start;
            if (n == 2) {
                c[2] = (2 * c[1] + c[3]) / 3;
                c[1] = (2 * c[1] + c[0]) / 3;
            }
            curve();
        }
        // A lone point is only kept aside: a later drawn contour drops it and a later lone one
        // replaces it, so it counts only if it comes last.
        if (drawn || n != 1) {
            hasPending = false;
            bounds.Add(start);
        } else {
            pending = start;
            hasPending = true;
        }
        ++i;
    }
    if (hasPending)
        bounds.Add(pending);
    return bounds.Rect();
}

} // namespace neumora::sfnt
