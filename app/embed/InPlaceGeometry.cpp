/*
 * Scales page sides by the ratio of two rectangles, turns a physical extent into pixels, and fits
 * such an extent into a given room. The functions keep no state.
 */
#include "InPlaceGeometry.h"

#include "MulDiv.h"

#include <algorithm>

namespace neumora {
namespace {

constexpr int kHimetricPerInch = 2540;

// A page side of 600 whose object grows from 300 to 450 becomes 900; a result of zero or less
// leaves the side as it was.
int ScaleSide(int page, int oldSide, int newSide)
{
    if (oldSide <= 0 || newSide <= 0)
        return page;
    const int scaled = MulDiv(page, newSide, oldSide);
    return scaled > 0 ? scaled : page;
}

} // namespace

QSize SizeChildPage(QSize page, QSize oldRect, QSize newRect)
{
    return QSize(ScaleSide(page.width(), oldRect.width(), newRect.width()),
                 ScaleSide(page.height(), oldRect.height(), newRect.height()));
}

QSize ExtentPixels(QSize himetric, int logPixelsX, int logPixelsY)
{
    return QSize(std::max(1, MulDiv(himetric.width(), logPixelsX, kHimetricPerInch)),
                 std::max(1, MulDiv(himetric.height(), logPixelsY, kHimetricPerInch)));
}

QRect FitItemRect(const QRect& room, QSize extent)
{
    if (room.isEmpty() || extent.isEmpty())
        return QRect(room.topLeft(), QSize());
    // Width-bound when the room is relatively wider than tall than the object, else height-bound.
    QSize size;
    // Cross-multiplying in 64 bits compares the two proportions without division or int overflow.
    if (qint64(room.width()) * extent.height() <= qint64(room.height()) * extent.width())
        size = QSize(room.width(), std::max(1, MulDiv(room.width(), extent.height(), extent.width())));
    else
        size = QSize(std::max(1, MulDiv(room.height(), extent.width(), extent.height())), room.height());
    // A 400 by 100 room and a square extent give a 100 by 100 rectangle, 150 pixels in from the
    // room's left.
    return QRect(QPoint(room.left() + (room.width() - size.width()) / 2, room.top()), size);
}

} // namespace neumora
