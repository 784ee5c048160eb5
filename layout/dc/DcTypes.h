#pragma once
// The drawing objects a device context selects: colours, pens, fonts, text alignment and background
// modes. Plain values of Qt Core, so that the page is laid out and drawn without Qt Gui.
#include <QList>
#include <QPointF>
#include <QString>

#include <cstdint>

// A colour of 8 bits a channel, alpha 255 opaque.
struct CDcColor {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::uint8_t alpha = 255;
    bool operator==(const CDcColor&) const = default;

    // The colour with red, green and blue inverted, alpha kept.
    constexpr CDcColor Inverse() const
    {
        return CDcColor{std::uint8_t(255 - red), std::uint8_t(255 - green), std::uint8_t(255 - blue), alpha};
    }
    // "#rrggbb", in small letters.
    QString Name() const;
};

inline constexpr CDcColor kDcBlack{0, 0, 0};
inline constexpr CDcColor kDcWhite{255, 255, 255};

// A polygon's corners in order, in logical units.
using CDcPolygon = QList<QPointF>;

// A solid pen. width is in logical units; 0 draws one device pixel wide on every device.
struct CDcPen {
    int width = 0;
    CDcColor color = kDcBlack;
    bool operator==(const CDcPen&) const = default;
};

// A font as the drawing code asks for it. height is in logical units of the context it is used in:
// positive is the cell height (ascent + descent), negative the em height; 0 draws and measures nothing.
// symbol fonts map each 8-bit code straight to the font's character of that code.
struct CDcFont {
    QString face;
    int height = 0;
    bool symbol = false;
    bool operator==(const CDcFont&) const = default;
};

enum : int {
    TA_LEFT = 0,
    TA_RIGHT = 2,
    TA_CENTER = 6,
    TA_TOP = 0,
    TA_BOTTOM = 8,
    TA_BASELINE = 24,
};

enum : int {
    TRANSPARENT = 1,
    OPAQUE = 2,
};

enum : int {
    LOGPIXELSX = 88,
    LOGPIXELSY = 90,
};

// Four edges in logical units, in the order the drawing code states them; not normalised.
struct CDcRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const CDcRect&) const = default;
};

struct CDcTextMetrics {
    int ascent = 0;
    int descent = 0;
    int height = 0; // ascent + descent
};
