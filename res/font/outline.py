"""A small outline toolkit for the chant font.

Shapes are written in layout units (one pitch step is 10, a note box is 10 x 10,
its reference point at the bottom-left, y up) and scaled to font units only when
a glyph is drawn. Every glyph is made of contours that never overlap, so the
outline fills the same way under the non-zero and the even-odd rule.
"""

import math

from fontTools.pens.areaPen import AreaPen
from fontTools.pens.cu2quPen import Cu2QuPen
from fontTools.pens.reverseContourPen import ReverseContourPen
from fontTools.pens.transformPen import TransformPen

# Largest distance, in layout units, between a cubic and its quadratic approximation.
CURVE_TOLERANCE = 0.01


class Contour:
    """One closed contour: a start point and a chain of line, quadratic and cubic segments."""

    def __init__(self, x, y, hole=False):
        self.start = (x, y)
        self.segments = []
        self.hole = hole

    def line(self, x, y):
        self.segments.append(("line", [(x, y)]))
        return self

    def lines(self, *points):
        for x, y in points:
            self.line(x, y)
        return self

    def quad(self, cx, cy, x, y):
        self.segments.append(("quad", [(cx, cy), (x, y)]))
        return self

    def cubic(self, c1x, c1y, c2x, c2y, x, y):
        self.segments.append(("cubic", [(c1x, c1y), (c2x, c2y), (x, y)]))
        return self

    def bowed(self, x, y, inward):
        """A nearly straight edge to (x, y) whose middle is pushed `inward` units to the right
        of the direction of travel, into the ink of a clockwise contour: the slightly hollow
        edge a broad pen leaves. Negative values bulge outward."""
        (x0, y0) = self._end()
        dx, dy = x - x0, y - y0
        length = (dx * dx + dy * dy) ** 0.5
        # The middle of a quadratic lies halfway between the chord and its control point.
        nx, ny = dy / length, -dx / length
        mx, my = (x0 + x) / 2, (y0 + y) / 2
        return self.quad(mx + 2 * inward * nx, my + 2 * inward * ny, x, y)

    def arc(self, cx, cy, rx, ry, start, end):
        """An elliptic arc about (cx, cy) from the angle `start` to `end` (degrees, counter-clockwise
        when end > start); it begins at the contour's end, which must lie on the ellipse."""
        turns = max(1, math.ceil(abs(end - start) / 90))
        step = math.radians(end - start) / turns
        k = 4 / 3 * math.tan(step / 4)       # control distance of a cubic arc, per radius
        a = math.radians(start)
        for _ in range(turns):
            b = a + step
            self.cubic(cx + rx * (math.cos(a) - k * math.sin(a)), cy + ry * (math.sin(a) + k * math.cos(a)),
                       cx + rx * (math.cos(b) + k * math.sin(b)), cy + ry * (math.sin(b) - k * math.cos(b)),
                       cx + rx * math.cos(b), cy + ry * math.sin(b))
            a = b
        return self

    def _end(self):
        return self.segments[-1][1][-1] if self.segments else self.start

    def draw(self, pen):
        pen.moveTo(self.start)
        for kind, points in self.segments:
            if kind == "line":
                pen.lineTo(points[0])
            elif kind == "quad":
                pen.qCurveTo(*points)
            else:
                pen.curveTo(*points)
        pen.closePath()


def polygon(points, hole=False):
    contour = Contour(*points[0], hole=hole)
    return contour.lines(*points[1:])


def rounded(points, radius, hole=False):
    """A polygon whose corners are eased by quadratic arcs; `radius` is one distance for every
    corner or one per corner, measured along the edges."""
    n = len(points)
    radii = radius if isinstance(radius, (list, tuple)) else [radius] * n
    cuts = []
    for i, (px, py) in enumerate(points):
        cut = []
        for qx, qy in (points[i - 1], points[(i + 1) % n]):
            length = ((qx - px) ** 2 + (qy - py) ** 2) ** 0.5
            t = min(radii[i] / length, 0.5) if length else 0
            cut.append((px + (qx - px) * t, py + (qy - py) * t))
        cuts.append(cut)
    contour = Contour(*cuts[0][1], hole=hole)
    for i in list(range(1, n)) + [0]:
        contour.line(*cuts[i][0])
        contour.quad(*points[i], *cuts[i][1])
    return contour


def rectangle(x0, y0, x1, y1, hole=False):
    return polygon([(x0, y0), (x0, y1), (x1, y1), (x1, y0)], hole)


def ellipse(cx, cy, rx, ry, hole=False):
    k = 0.5523  # cubic control distance of a quarter circle
    contour = Contour(cx - rx, cy, hole)
    contour.cubic(cx - rx, cy + k * ry, cx - k * rx, cy + ry, cx, cy + ry)
    contour.cubic(cx + k * rx, cy + ry, cx + rx, cy + k * ry, cx + rx, cy)
    contour.cubic(cx + rx, cy - k * ry, cx + k * rx, cy - ry, cx, cy - ry)
    contour.cubic(cx - k * rx, cy - ry, cx - rx, cy - k * ry, cx - rx, cy)
    return contour


def signed_area(contour):
    pen = AreaPen()
    contour.draw(pen)
    return pen.value


def draw_glyph(contours, pen, scale):
    """Draws the contours into a TrueType glyph pen, scaled to font units, with filled
    contours clockwise and holes counter-clockwise as TrueType expects."""
    scaled = Cu2QuPen(TransformPen(pen, (scale, 0, 0, scale, 0, 0)), CURVE_TOLERANCE)
    for contour in contours:
        clockwise = signed_area(contour) < 0
        wanted = not contour.hole
        contour.draw(scaled if clockwise == wanted else ReverseContourPen(scaled))
