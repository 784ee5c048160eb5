// The main window's place in the settings store: "Startup"/"App Position", 16 raw bytes holding
// left, top, right and bottom as little-endian signed 32-bit values, and beside it
// "Startup"/"App Maximized". The rectangle is the window without its frame (the frame's size is
// the window manager's and is known only once the window shows), and while the window is
// maximised it is the place the window returns to.
#pragma once

#include <QList>
#include <QRect>

#include <optional>

class QSettings;

namespace neumora {

// Screen rectangle as left, top, right, bottom (right and bottom exclusive).
struct WindowRect {
    qint32 left = 0, top = 0, right = 400, bottom = 400;
    friend bool operator==(const WindowRect&, const WindowRect&) = default;

    QRect ToQRect() const { return QRect(left, top, right - left, bottom - top); }
    static WindowRect FromQRect(const QRect& r) { return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }
};

struct WindowPlacement {
    WindowRect rect;
    bool maximized = false;
};

// Nothing when the entry is absent or shorter than 16 bytes; (0, 0, 400, 400) when it describes
// no usable window (empty, inverted, larger than 100,000 pixels, or a corner farther than a million
// pixels from the origin).
std::optional<WindowRect> ReadAppPosition(QSettings& settings);
void WriteAppPosition(QSettings& settings, const WindowRect& rect);
bool ReadAppMaximized(QSettings& settings);
void WriteAppMaximized(QSettings& settings, bool maximized);

// The window's place as the last run left it; without one, a first start's in the work area given
// (the primary screen's, when there is a screen).
WindowPlacement ReadWindowPlacement(QSettings& settings, const std::optional<QRect>& firstStartArea);

// The window of a first start: three quarters of the work area, centred in it.
WindowRect FirstStartPosition(const QRect& workArea);

// The rectangle moved, and shrunk where it is larger, into the work area of the screen that shows
// most of it; (0, 0, 400, 400) when no screen shows enough of it to be seen and dragged (a monitor
// unplugged).
WindowRect KeepOnScreen(const WindowRect& rect, const QList<QRect>& workAreas);

// Where a floating bar of this size first opens: beside the window (right, else left) where the work
// area has room, else inside its right edge below its menus and toolbar (menusBottom, a screen y),
// so that it never covers the menu bar. The top-left point of the bar's frame.
QPoint FirstBarPlace(const QRect& window, int menusBottom, QSize bar, const QRect& workArea);

} // namespace neumora
