#include "WindowPosition.h"

#include <QSettings>
#include <QtEndian>

namespace neumora {
namespace {

const char kKey[] = "Startup/App Position";

} // namespace

WindowRect ReadAppPosition(QSettings& settings)
{
    const QByteArray bytes = settings.value(kKey).toByteArray();
    if (bytes.size() < 16)
        return {};
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData());
    const WindowRect r{qFromLittleEndian<qint32>(p), qFromLittleEndian<qint32>(p + 4),
        qFromLittleEndian<qint32>(p + 8), qFromLittleEndian<qint32>(p + 12)};
    // An empty or inverted rectangle would give a window that cannot be seen or grabbed;
    // widths are compared in 64 bits so that extreme values cannot overflow.
    const qint64 w = qint64(r.right) - r.left, h = qint64(r.bottom) - r.top;
    if (w <= 0 || h <= 0 || w > 100000 || h > 100000)
        return {};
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
    settings.setValue(kKey, bytes);
}

WindowRect KeepOnScreen(const WindowRect& rect, const QList<QRect>& screens)
{
    const QRect r = rect.ToQRect();
    for (const QRect& screen : screens) {
        const QRect seen = r.intersected(screen);
        if (seen.width() >= 50 && seen.height() >= 30)
            return rect;
    }
    return {};
}

} // namespace neumora
