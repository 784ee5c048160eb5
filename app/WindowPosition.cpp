#include "WindowPosition.h"

#include "Settings.h"

#include <QSettings>
#include <QtEndian>

#include <algorithm>
#include <cstdlib>

namespace neumora {
namespace {

const char kKey[] = "Startup/App Position";
const char kMaximizedKey[] = "Startup/App Maximized";

} // namespace

std::optional<WindowRect> ReadAppPosition(QSettings& settings)
{
    const QByteArray bytes = settings.value(kKey).toByteArray();
    if (bytes.size() < 16)
        return std::nullopt;
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData());
    const WindowRect r{qFromLittleEndian<qint32>(p), qFromLittleEndian<qint32>(p + 4),
        qFromLittleEndian<qint32>(p + 8), qFromLittleEndian<qint32>(p + 12)};
    // An empty or inverted rectangle would give a window that cannot be seen or grabbed;
    // widths are compared in 64 bits so that extreme values cannot overflow. A corner beyond any
    // arrangement of screens is a damaged entry too, and near the ends of the 32-bit range the
    // rectangle's own arithmetic (moving it, meeting a screen) would overflow.
    constexpr qint64 kFarthest = 1'000'000;
    const qint64 w = qint64(r.right) - r.left, h = qint64(r.bottom) - r.top;
    if (w <= 0 || h <= 0 || w > 100000 || h > 100000 || std::abs(qint64(r.left)) > kFarthest
        || std::abs(qint64(r.top)) > kFarthest)
        return WindowRect{};
    return r;
}

void WriteAppPosition(QSettings& settings, const WindowRect& rect)
{
    QByteArray bytes(16, '\0');
    auto* p = reinterpret_cast<uchar*>(bytes.data());
    qToLittleEndian<qint32>(rect.left, p);
    qToLittleEndian<qint32>(rect.top, p + 4);
    qToLittleEndian<qint32>(rect.right, p + 8);
    qToLittleEndian<qint32>(rect.bottom, p + 12);
    SetIfChanged(settings, kKey, bytes);
}

bool ReadAppMaximized(QSettings& settings)
{
    return settings.value(kMaximizedKey, false).toBool();
}

void WriteAppMaximized(QSettings& settings, bool maximized)
{
    SetIfChanged(settings, kMaximizedKey, maximized);
}

WindowPlacement ReadWindowPlacement(QSettings& settings, const std::optional<QRect>& firstStartArea)
{
    WindowPlacement placement;
    placement.rect = ReadAppPosition(settings).value_or(firstStartArea ? FirstStartPosition(*firstStartArea) : WindowRect{});
    placement.maximized = ReadAppMaximized(settings);
    return placement;
}

WindowRect FirstStartPosition(const QRect& workArea)
{
    // A work area of 1920 x 1080 at the origin gives 1440 x 810, centred as left 240, top 135,
    // right 1680, bottom 945.
    const QSize size = workArea.size() * 3 / 4;
    if (size.width() < 400 || size.height() < 400)
        return {};
    QRect r(QPoint(), size);
    r.moveCenter(workArea.center());
    return WindowRect::FromQRect(r);
}

WindowRect KeepOnScreen(const WindowRect& rect, const QList<QRect>& workAreas)
{
    const QRect r = rect.ToQRect();
    const QRect* best = nullptr;
    qint64 bestArea = 0;
    for (const QRect& area : workAreas) {
        const QRect seen = r.intersected(area);
        if (seen.width() < 50 || seen.height() < 30)
            continue;
        // The comparison is strict, so on a tie the earlier work area is kept.
        if (const qint64 a = qint64(seen.width()) * seen.height(); a > bestArea) {
            bestArea = a;
            best = &area;
        }
    }
    if (!best)
        return {};
    // Shrinking comes first: std::clamp needs its lower bound not to exceed its upper one, which
    // holds only once the rectangle fits.
    QRect fitted(r.topLeft(), r.size().boundedTo(best->size()));
    // In an area from 0 to 1920, a window 800 wide at left 1500 moves to 1120.
    fitted.moveLeft(std::clamp(fitted.left(), best->left(), best->right() + 1 - fitted.width()));
    fitted.moveTop(std::clamp(fitted.top(), best->top(), best->bottom() + 1 - fitted.height()));
    return WindowRect::FromQRect(fitted);
}

QPoint FirstBarPlace(const QRect& window, int menusBottom, QSize bar, const QRect& workArea)
{
    // Room for the window manager's frame of the window and of the bar.
    constexpr int kGap = 12;
    const int top = std::clamp(window.top(), workArea.top(), std::max(workArea.top(), workArea.bottom() - bar.height()));
    if (window.right() + kGap + bar.width() <= workArea.right())
        return QPoint(window.right() + kGap, top);
    if (window.left() - kGap - bar.width() >= workArea.left())
        return QPoint(window.left() - kGap - bar.width(), top);
    return QPoint(std::max(workArea.left(), window.right() - kGap - bar.width()), menusBottom + kGap);
}

} // namespace neumora
