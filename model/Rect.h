#pragma once
// A rectangle of four signed 32-bit values in layout units. Layout units have y growing
// upward, so a note box has top > bottom; QRect's conventions do not fit and are not used here.

struct tagRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    // Left <= right and top <= bottom, whichever way round the corners were given.
    constexpr tagRect Normalized() const
    {
        tagRect r = *this;
        if (r.left > r.right) {
            const int t = r.left;
            r.left = r.right;
            r.right = t;
        }
        if (r.top > r.bottom) {
            const int t = r.top;
            r.top = r.bottom;
            r.bottom = t;
        }
        return r;
    }

    // True when the two normalised rectangles share an area; touching along an edge or a corner
    // does not count.
    constexpr bool Intersects(const tagRect& other) const
    {
        const tagRect a = Normalized();
        const tagRect b = other.Normalized();
        const int l = a.left > b.left ? a.left : b.left;
        const int r = a.right < b.right ? a.right : b.right;
        const int t = a.top > b.top ? a.top : b.top;
        const int bt = a.bottom < b.bottom ? a.bottom : b.bottom;
        return l < r && t < bt;
    }

    friend constexpr bool operator==(const tagRect&, const tagRect&) = default;
};

static_assert(sizeof(tagRect) == 16, "a rectangle is four 32-bit values");
