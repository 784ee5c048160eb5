/*
 * Keeps the origins and extents of a mapping and converts points and lengths between logical and
 * device units. Points go through MapAxis, lengths through ScaleLength, and each reverse
 * conversion swaps the window's and viewport's roles. Both extents serve as divisors, so the
 * setters refuse zero.
 */
#include "Mapping.h"

#include "MulDiv.h"

#include <cstdint>
#include <cstdlib>
#include <utility>

using neumora::MulDiv64;
using neumora::SaturateToInt;

namespace {

int MapAxis(int v, int fromOrg, int fromExt, int toExt, int toOrg)
{
    // Rounds before adding the target origin, so moving that origin never changes the rounding.
    // From 150 with origin 100, extents 100 to 25 and target origin 10: 50 × 25 / 100 = 12.5
    // becomes 13, and the result is 23.
    const std::int64_t scaled = MulDiv64(std::int64_t(v) - fromOrg, toExt, fromExt);
    return SaturateToInt(scaled + toOrg);
}

int ScaleLength(int v, int toExt, int fromExt)
{
    // Widened before abs, since the lowest int has no positive counterpart in 32 bits. A flipped
    // axis leaves the length's sign alone.
    return SaturateToInt(MulDiv64(v, std::abs(std::int64_t(toExt)), std::abs(std::int64_t(fromExt))));
}

} // namespace

int CMapping::SetMapMode(int mode)
{
    if (mode != MM_TEXT && mode != MM_ANISOTROPIC)
        return 0;
    const int previous = m_nMapMode;
    m_nMapMode = mode;
    // MM_ANISOTROPIC starts from the extents in force, which are 1 to 1 after MM_TEXT.
    if (mode == MM_TEXT) {
        m_windowExt = QSize(1, 1);
        m_viewportExt = QSize(1, 1);
    }
    return previous;
}

bool CMapping::SetWindowExt(int cx, int cy)
{
    if (m_nMapMode == MM_TEXT || cx == 0 || cy == 0)
        return false;
    m_windowExt = QSize(cx, cy);
    return true;
}

bool CMapping::SetViewportExt(int cx, int cy)
{
    if (m_nMapMode == MM_TEXT || cx == 0 || cy == 0)
        return false;
    m_viewportExt = QSize(cx, cy);
    return true;
}

bool CMapping::ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom)
{
    // Reports success though nothing changes, unlike the two extent setters.
    if (m_nMapMode == MM_TEXT)
        return true;
    if (xDenom == 0 || yDenom == 0)
        return false;
    // Both axes are worked out before either is stored, so a failure leaves the extent whole. 100
    // × 1 / 3 gives 33.
    const std::int64_t cx = std::int64_t(m_windowExt.width()) * xNum / xDenom;
    const std::int64_t cy = std::int64_t(m_windowExt.height()) * yNum / yDenom;
    if (cx == 0 || cy == 0)
        return false;
    m_windowExt = QSize(SaturateToInt(cx), SaturateToInt(cy));
    return true;
}

QPoint CMapping::SetWindowOrg(int x, int y)
{
    return std::exchange(m_windowOrg, QPoint(x, y));
}

QPoint CMapping::SetViewportOrg(int x, int y)
{
    return std::exchange(m_viewportOrg, QPoint(x, y));
}

QPoint CMapping::OffsetViewportOrg(int dx, int dy)
{
    const QPoint o = m_viewportOrg;
    return std::exchange(m_viewportOrg, QPoint(SaturateToInt(std::int64_t(o.x()) + dx),
                                               SaturateToInt(std::int64_t(o.y()) + dy)));
}

QPoint CMapping::LPtoDP(QPoint p) const
{
    return QPoint(MapAxis(p.x(), m_windowOrg.x(), m_windowExt.width(), m_viewportExt.width(), m_viewportOrg.x()),
                  MapAxis(p.y(), m_windowOrg.y(), m_windowExt.height(), m_viewportExt.height(), m_viewportOrg.y()));
}

QPointF CMapping::LPtoDP(QPointF p) const
{
    // The subtraction makes the expression a double, so the division by the integer extent keeps
    // its fraction.
    auto axis = [](double v, int wo, int we, int ve, int vo) { return (v - wo) * ve / we + vo; };
    return QPointF(axis(p.x(), m_windowOrg.x(), m_windowExt.width(), m_viewportExt.width(), m_viewportOrg.x()),
                   axis(p.y(), m_windowOrg.y(), m_windowExt.height(), m_viewportExt.height(), m_viewportOrg.y()));
}

QPoint CMapping::DPtoLP(QPoint p) const
{
    // Not an exact inverse: with window extent 100, viewport extent 25 and zero origins, logical 1
    // maps to device 0 and back to 0.
    return QPoint(MapAxis(p.x(), m_viewportOrg.x(), m_viewportExt.width(), m_windowExt.width(), m_windowOrg.x()),
                  MapAxis(p.y(), m_viewportOrg.y(), m_viewportExt.height(), m_windowExt.height(), m_windowOrg.y()));
}

QSize CMapping::LPtoDP(QSize s) const
{
    return QSize(ScaleLength(s.width(), m_viewportExt.width(), m_windowExt.width()),
                 ScaleLength(s.height(), m_viewportExt.height(), m_windowExt.height()));
}

QSize CMapping::DPtoLP(QSize s) const
{
    return QSize(ScaleLength(s.width(), m_windowExt.width(), m_viewportExt.width()),
                 ScaleLength(s.height(), m_windowExt.height(), m_viewportExt.height()));
}
