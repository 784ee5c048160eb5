// The arithmetic of a chant edited in place: the page that a resized object asks for, the object's
// rectangle in the room its container gives it, and the container's zoom.
#pragma once

#include <QRect>
#include <QSize>

namespace neumora {

// WM_SIZECHILD: the page scaled by the object's new size against its old one, axis by axis, so a
// wider object holds more notes on each line. An old side of 0 (or a result out of range) keeps
// that side of the page.
QSize SizeChildPage(QSize page, QSize oldRect, QSize newRect);

// The object's extent (hundredths of a millimetre) in pixels at that resolution.
QSize ExtentPixels(QSize himetric, int logPixelsX, int logPixelsY);

// The largest rectangle of the extent's proportions in the room, at its top, centred across it:
// the whole object shows, undistorted.
QRect FitItemRect(const QRect& room, QSize extentPixels);

} // namespace neumora
