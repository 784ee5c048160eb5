#pragma once
// The drawing objects a device context selects: pens, fonts, text alignment and background modes.
#include <QColor>
#include <QString>

// A solid pen. width is in logical units; 0 draws one device pixel wide on every device.
struct CDcPen {
    int width = 0;
    QColor color = Qt::black;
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
