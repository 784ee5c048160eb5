"""The outlines of the chant font, in layout units.

Every character is drawn by the program at one point: a note at the bottom-left of its
10 x 10 box, on the baseline. Staff lines are 20 units apart and one pitch step is 10, so
a note box centred on a staff line has that line at y = 5. Marks that belong to a note
(dot, episemas, ictus, ledger segment) are drawn at the note's own point and carry their
offset in the outline.
"""

from outline import Contour, ellipse, polygon, rectangle, rounded

NOTE_ADVANCE_FU = 488  # a quarter em: "M" measures 10 px at 30 pt on a 96 dpi screen

STEP = 10          # one pitch step
PITCH_MID = 5      # middle of a note box: the staff line or space the note stands for
CLEF_LINE = 15     # a clef's staff line lies this far above the clef's baseline
PEN = 1.0          # the program's staff pen, one layout unit wide
CLEF_GAP = 1.8     # from a clef's staff line to each of its squares
CLEF_SQUARE = 9.8  # height of a clef square

# The broad pen: heads are a touch taller than the box at their corners and hollow
# in the middle of their upper and lower edges.
FLARE = 0.35
HOLLOW = 0.45


def head(x0, x1, y0, y1, hollow=HOLLOW, flare=FLARE):
    """A square note head over [x0, x1] x [y0, y1]: straight sides, hollow top and bottom."""
    c = Contour(x0, y0 - flare)
    c.line(x0, y1 + flare)
    c.bowed(x1, y1 + flare, hollow)
    c.line(x1, y0 - flare)
    c.bowed(x0, y0 - flare, hollow)
    return c


# --- notes -------------------------------------------------------------------

def punctum():
    return [head(0, 10, 0, 10)]


def hollow_punctum():
    inner = Contour(2.2, 1.8, hole=True)
    inner.line(2.2, 8.2)
    inner.bowed(7.8, 8.2, HOLLOW)
    inner.line(7.8, 1.8)
    inner.bowed(2.2, 1.8, HOLLOW)
    return [head(0, 10, 0, 10), inner]


def recitation():
    return [head(0, 17, 0, 10, hollow=0.6)]


def quilisma():
    # A head of three teeth that fills the note box: each tooth is a broad-pen stroke climbing
    # to the right, and the pen drops back at its point before starting the next one, so the
    # upper and lower edges are both cut as a saw.
    teeth, top, bottom = 3, 10 + FLARE, -FLARE
    rise, drop = 2.8, 0.5      # how far a stroke climbs, and how wide the pen's drop is
    pitch = 10 / teeth
    upper, lower = [(0, top - rise)], [(0, bottom)]
    for i in range(teeth):
        peak = (i + 1) * pitch - drop
        upper.append((peak, top))
        lower.append((peak, bottom + rise))
        if i < teeth - 1:
            upper.append((peak + drop, top - rise))
            lower.append((peak + drop, bottom))
    upper.append((10, top - drop))
    lower.append((10, bottom + rise - drop))
    outline = upper + list(reversed(lower))
    return [rounded(outline, 0.3)]


def rhombus():
    return [rounded([(0.3, 5.2), (5.3, 10.9), (9.7, 4.8), (4.7, -0.9)], 0.25)]


def liquescent():
    # A head whose lower edge is drawn up into it, and a tail that the pen pulls down on
    # the right, thinning to a point.
    c = Contour(0, 3.0)
    c.line(0, 10 + FLARE)
    c.bowed(9.6, 10 + FLARE, HOLLOW)
    c.line(9.6, -7.0)
    c.quad(9.6, -9.4, 8.9, -10.6)
    c.quad(8.2, -9.2, 8.2, -7.0)
    c.line(8.2, 2.6)
    c.bowed(0, 3.0, 1.3)
    return [c]

def porrectus():
    width, drop, stem = 17.0, 2 * STEP, 1.3
    slope = -drop / width
    c = Contour(0, -8)
    c.line(0, 10 + FLARE)
    c.line(width - stem, 10 + FLARE + slope * (width - stem))      # upper edge of the oblique
    c.line(width - stem, -FLARE)                                    # right stem, inner side
    c.bowed(10, -FLARE, HOLLOW)                                     # under the last head
    c.line(10, 10 + FLARE)
    c.bowed(width, 10 + FLARE, HOLLOW)
    c.line(width, FLARE - drop)                                     # right stem, outer side
    c.line(stem, FLARE + slope * stem)                              # lower edge of the oblique
    c.line(stem, -8)
    return [c]


# --- clefs and accidentals ---------------------------------------------------

def do_clef_shape(x0, stem_bottom=None):
    """Two squares embracing the clef's staff line, joined by a stem on their left. The
    squares' outer corners on the right hang a little, where the pen left the stroke.
    The ink spans x0 + 0.02 to x0 + 12.98 so that it measures 13 whole units."""
    left, right = x0 + 0.02, x0 + 12.98
    stem = left + 1.9
    up0, up1 = CLEF_LINE + CLEF_GAP, CLEF_LINE + CLEF_GAP + CLEF_SQUARE
    lo0, lo1 = CLEF_LINE - CLEF_GAP - CLEF_SQUARE, CLEF_LINE - CLEF_GAP
    hang = 0.9
    c = Contour(left, lo0 - FLARE if stem_bottom is None else stem_bottom - 0.8)
    c.line(left, up1 + FLARE)
    c.bowed(right, up1 + FLARE, HOLLOW)
    c.line(right, up0 - 0.4)
    c.bowed(stem, up0, 0.2)
    c.line(stem, lo1)
    c.bowed(right, lo1 + 0.2, 0.2)
    c.line(right, lo0 - hang)
    if stem_bottom is None:
        c.bowed(left, lo0 - FLARE, HOLLOW)
    else:
        c.bowed(stem, lo0, HOLLOW)
        c.line(stem, stem_bottom)
    return c

def do_clef():
    return [do_clef_shape(0)]


def fa_clef():
    # The extra square in front stands at the height of the upper square.
    front = head(0.02, 10, CLEF_LINE + CLEF_GAP, CLEF_LINE + CLEF_GAP + CLEF_SQUARE)
    return [front, do_clef_shape(13, stem_bottom=CLEF_LINE - CLEF_GAP - CLEF_SQUARE - 6)]

def flat():
    # A slanted stem rising a staff space above the note and a bowl, heavy on its right,
    # that closes to a point at the foot of the stem; its counter is the note's pitch.
    # The ink spans 2.02 to 9.98: 8 whole units.
    outer = Contour(2.02, 18.8)
    outer.line(2.02, 0.4)
    outer.line(2.7, -1.3)
    outer.cubic(6.5, 0.3, 9.98, 2.6, 9.98, 6.2)
    outer.cubic(9.98, 9.6, 6.6, 10.8, 3.6, 8.7)
    outer.line(3.6, 19.4)
    hole = Contour(3.6, 6.9, hole=True)
    hole.cubic(5.4, 8.0, 7.7, 7.7, 7.7, 5.6)
    hole.cubic(7.7, 3.8, 5.6, 2.0, 3.6, 1.4)
    return [outer, hole]

def natural():
    # Two thin stems, the left rising and the right falling, joined by two heavy bars that
    # climb to the right; the counter between the bars is the note's pitch.
    outer = polygon([(2, -1.1), (2, 17.0), (3.3, 17.4), (3.3, 9.8), (9.3, 11.1), (9.3, -7.0),
                     (8, -7.4), (8, 0.2), (3.3, -0.8)])
    hole = polygon([(3.3, 1.8), (3.3, 7.2), (8, 8.2), (8, 2.8)], hole=True)
    return [outer, hole]

def dot():
    return [ellipse(14.6, 8.2, 1.9, 1.9)]          # in the gap after the note, clear of a line


def ictus():
    return [polygon([(4.45, -1.4), (4.7, -6.8), (5.3, -6.8), (5.55, -1.4)])]


def episema_upper():
    return [rectangle(0.2, 12.1, 9.8, 13.2)]


def episema_lower():
    return [rectangle(0.2, -3.2, 9.8, -2.1)]


# The vertical episemas are thin stems on the note's left (R) and right (S) edge. Each starts
# inside the head high enough that, drawn 6 units lower for its long form, it still joins the
# head: alone a short stem under the note, long a neume's leading stem, both one stem.
VSTEM_WIDTH = 1.2
VSTEM_TOP = 8.0       # inside the head, still 2 units into it when drawn 6 lower
VSTEM_BOTTOM = -4.0   # the long form reaches -10, the foot of a note a step lower


def vepisema_front():
    return [rectangle(0, VSTEM_BOTTOM, VSTEM_WIDTH, VSTEM_TOP)]


def vepisema_back():
    return [rectangle(10 - VSTEM_WIDTH, VSTEM_BOTTOM, 10, VSTEM_TOP)]


def ledger():
    # Drawn 5 units left of the note, so it reaches 5 units past either side of the head.
    return [rectangle(0, PITCH_MID - PEN / 2, 20, PITCH_MID + PEN / 2)]


def arrow(up):
    points = [(4.2, 0), (4.2, 4.5), (1, 4.5), (5, 10.2), (9, 4.5), (5.8, 4.5), (5.8, 0)]
    if not up:
        points = [(x, 10 - y) for x, y in points]
    return [polygon(points)]


def custos(rising):
    """A small head at the following note's pitch with a thin stem on its right, centred on
    the point it is drawn at, which lies in the middle of the custos area."""
    left, right, stem = -2.8, 2.8, 1.0
    y0, y1 = PITCH_MID - 2.7, PITCH_MID + 2.7
    c = Contour(left, y0)
    c.line(left, y1)
    if rising:
        c.bowed(right - stem, y1, 0.2)
        c.line(right - stem, 20.6)
        c.line(right, 21.2)
        c.line(right, y0 - 0.3)
    else:
        c.bowed(right, y1 + 0.3, 0.2)
        c.line(right, -12.0)
        c.line(right - stem, -12.6)
        c.line(right - stem, y0)
    c.bowed(left, y0, 0.2)
    return [c]

def box_outline():
    return [rectangle(0, 0, 10, 10), rectangle(0.35, 0.35, 9.65, 9.65, hole=True)]


# --- pausas: the program rules these itself; the glyphs match its lines -------
# A pausa's box has its bottom 10 units below the top staff line, and its line stands
# at the box's right edge.

def bar(x, y0, y1):
    return rectangle(x - PEN / 2, y0, x + PEN / 2, y1)


def pausa_minima():
    return [bar(10, 0, 20)]


def pausa_minor():
    return [bar(10, -40, 0)]


def pausa_major():
    return [bar(10, -50, 10)]


def pausa_maxima():
    return [bar(5, -50, 10), bar(10, -50, 10)]


def blank():
    return []


# code -> (glyph name, outline, advance in font units or None for a note's advance)
CHARACTERS = {
    0x00: ("noteBox", box_outline, None),
    0x20: ("space", blank, None),
    0x42: ("clefDo", do_clef, 700),
    0x43: ("clefFa", fa_clef, 1350),
    0x44: ("flat", flat, 550),
    0x45: ("natural", natural, 500),
    0x46: ("pausaMinima", pausa_minima, 550),
    0x47: ("pausaMinor", pausa_minor, 550),
    0x48: ("pausaMajor", pausa_major, 550),
    0x49: ("pausaMaxima", pausa_maxima, 550),
    0x4B: ("recitation", recitation, 900),
    0x4C: ("punctumHollow", hollow_punctum, None),
    0x4D: ("punctum", punctum, None),
    0x4E: ("dot", dot, None),
    0x4F: ("ictus", ictus, None),
    0x50: ("episemaUpper", episema_upper, None),
    0x51: ("episemaLower", episema_lower, None),
    0x52: ("vepisemaFront", vepisema_front, None),
    0x53: ("vepisemaBack", vepisema_back, None),
    0x54: ("ledger", ledger, None),
    0x55: ("aboveRange", lambda: arrow(True), None),
    0x56: ("belowRange", lambda: arrow(False), None),
    0x59: ("quilisma", quilisma, None),
    0x5A: ("rhombus", rhombus, None),
    0x5B: ("custosLow", lambda: custos(True), None),
    0x5C: ("custosHigh", lambda: custos(False), None),
    0x5D: ("spacer", blank, None),
    0x63: ("porrectus", porrectus, 900),
    0x6C: ("liquescent", liquescent, None),
}
