#include "PageExtent.h"

#include "InfoDC.h"
#include "MulDiv.h"
#include "NMADoc.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace neumora {
namespace {

constexpr int kHimetricPerInch = 2540;

QSize ScreenDpi()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return QSize(96, 96);
    return QSize(std::max(1, static_cast<int>(std::lround(screen->logicalDotsPerInchX()))),
                 std::max(1, static_cast<int>(std::lround(screen->logicalDotsPerInchY()))));
}

} // namespace

QSize HundredthsOfInchToHimetric(QSize size, int logPixelsX, int logPixelsY)
{
    CInfoDC dc(logPixelsX, logPixelsY);
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(100, -100);
    dc.SetViewportExt(logPixelsX, logPixelsY);
    const QSize pixels = dc.LPtoDP(size);
    return QSize(std::abs(MulDiv(pixels.width(), kHimetricPerInch, logPixelsX)),
                 std::abs(MulDiv(pixels.height(), kHimetricPerInch, logPixelsY)));
}

QSize PageExtent(const CNMADoc& doc)
{
    const QSize dpi = ScreenDpi();
    return HundredthsOfInchToHimetric(doc.m_settings.PageSize(), dpi.width(), dpi.height());
}

} // namespace neumora
