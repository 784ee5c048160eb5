// The page's extent on the program's screen.
#include "PageExtent.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace neumora {

QSize ScreenDpi()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return QSize(96, 96);
    // Screens may report fractions, so 95.6 becomes 96. The lower bound of 1 matters because
    // PageExtent passes these values on as divisors.
    return QSize(std::max(1, static_cast<int>(std::lround(screen->logicalDotsPerInchX()))),
                 std::max(1, static_cast<int>(std::lround(screen->logicalDotsPerInchY()))));
}

QSize PageExtent(const CNMADoc& doc)
{
    // The three-part work stays in the other overload, which needs no screen.
    return PageExtent(doc, ScreenDpi());
}

} // namespace neumora
