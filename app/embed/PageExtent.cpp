/*
 * Converts a page size to the extent told to containers by way of whole screen pixels, so the
 * result depends on the resolution.
 */
#include "PageExtent.h"

#include "InfoDC.h"
#include "MulDiv.h"
#include "NMADoc.h"

#include <cstdlib>

namespace neumora {
namespace {

constexpr int kHimetricPerInch = 2540;

} // namespace

QSize HundredthsOfInchToHimetric(QSize size, int logPixelsX, int logPixelsY)
{
    CInfoDC dc(logPixelsX, logPixelsY);
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(100, -100);
    dc.SetViewportExt(logPixelsX, logPixelsY);
    // At 96 dots per inch 850 by 1100 becomes 816 by -1056 pixels, then 21590 by 27940; the
    // negative window height gives the sign that abs removes.
    const QSize pixels = dc.LPtoDP(size);
    return QSize(std::abs(MulDiv(pixels.width(), kHimetricPerInch, logPixelsX)),
                 std::abs(MulDiv(pixels.height(), kHimetricPerInch, logPixelsY)));
}

QSize PageExtent(const CNMADoc& doc, QSize screenDpi)
{
    return HundredthsOfInchToHimetric(doc.m_settings.PageSize(), screenDpi.width(), screenDpi.height());
}

} // namespace neumora
