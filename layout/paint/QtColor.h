#pragma once
// The drawing code's colours as the painter takes them, and back.
#include "DcTypes.h"

#include <QColor>

inline QColor ToQColor(const CDcColor& c)
{
    return QColor(c.red, c.green, c.blue, c.alpha);
}

inline CDcColor ToDcColor(const QColor& c)
{
    const QRgb rgba = c.rgba();
    return CDcColor{std::uint8_t(qRed(rgba)), std::uint8_t(qGreen(rgba)), std::uint8_t(qBlue(rgba)),
                    std::uint8_t(qAlpha(rgba))};
}
