// The main window's rectangle in the settings store: "Startup"/"App Position", 16 raw bytes
// holding left, top, right and bottom as little-endian signed 32-bit values.
#pragma once

#include <QList>
#include <QRect>

class QSettings;

namespace neumora {

// Screen rectangle as left, top, right, bottom (right and bottom exclusive).
struct WindowRect {
    qint32 left = 0, top = 0, right = 400, bottom = 400;
    friend bool operator==(const WindowRect&, const WindowRect&) = default;

    QRect ToQRect() const { return QRect(left, top, right - left, bottom - top); }
    static WindowRect FromQRect(const QRect& r) { return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }
};

// (0, 0, 400, 400) when the entry is absent, shorter than 16 bytes, or describes no usable window.
WindowRect ReadAppPosition(QSettings& settings);
void WriteAppPosition(QSettings& settings, const WindowRect& rect);

// The rectangle itself while enough of it lies on one of the screens to be seen and dragged;
// (0, 0, 400, 400) when it would open where no screen is any more (a monitor unplugged).
WindowRect KeepOnScreen(const WindowRect& rect, const QList<QRect>& screens);

} // namespace neumora
