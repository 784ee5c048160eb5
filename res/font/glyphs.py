"""The outlines of the chant font, in layout units.

Every character is drawn by the program at one point: a note at the bottom-left of its
10 x 10 box, on the baseline. Staff lines are 20 units apart and one pitch step is 10, so
a note box centred on a staff line has that line at y = 5. Marks that belong to a note
(dot, episemas, ictus, ledger segment) are drawn at the note's own point and carry their
offset in the outline.
"""

from outline import Contour, ellipse, polygon, rectangle

NOTE_ADVANCE_FU = 488  # a quarter em: "M" measures 10 px at 30 pt on a 96 dpi screen

STEP = 10          # one pitch step
PITCH_MID = 5      # middle of a note box: the staff line or space the note stands for
CLEF_LINE = 15     # a clef's staff line lies this far above the clef's baseline
PEN = 1.0          # the program's staff pen, one layout unit wide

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
    # Three rising teeth; the band between the two jagged edges is about half a head thick.
    return [polygon([
        (0, 1.8), (0, 5.0),
        (1.7, 8.2), (3.2, 6.6), (5.0, 9.4), (6.5, 7.8), (8.4, 10.6), (10, 10.2),
        (10, 6.0),
        (8.6, 3.4), (7.0, 4.9), (5.2, 2.0), (3.7, 3.6), (1.9, 0.6),
    ])]


def rhombus():
    return [polygon([(0.3, 5.2), (5.3, 10.9), (9.7, 4.8), (4.7, -0.9)])]


def liquescent():
    c = Contour(0, 3.4)
    c.line(0, 10 + FLARE)
    c.bowed(9.4, 10 + FLARE, HOLLOW)
    c.line(9.4, -7)
    c.quad(9.4, -9.5, 8.8, -10.5)
    c.quad(8.2, -9.5, 8.2, -7)
    c.line(8.2, 3.0)
    c.bowed(0, 3.4, 1.2)
    return [c]


def porrectus():
    width, drop, stem = 17.0, 2 * STEP, 1.3
    slope = -drop / width
    c = Contour(0, -6)
    c.line(0, 10 + FLARE)
    c.line(width - stem, 10 + FLARE + slope * (width - stem))      # upper edge of the oblique
    c.line(width - stem, -FLARE)                                    # right stem, inner side
    c.bowed(10, -FLARE, HOLLOW)                                     # under the last head
    c.line(10, 10 + FLARE)
    c.bowed(width, 10 + FLARE, HOLLOW)
    c.line(width, FLARE - drop)                                     # right stem, outer side
    c.line(stem, FLARE + slope * stem)                              # lower edge of the oblique
    c.line(stem, -6)
    return [c]


# --- clefs and accidentals ---------------------------------------------------

def do_clef_shape(x0, stem_bottom=None):
    """Two squares embracing the clef's staff line, joined by a stem on their left."""
    stem, right = 2.6, x0 + 13
    gap, height = 1.8, 9.0
    up0, up1 = CLEF_LINE + gap, CLEF_LINE + gap + height
    lo0, lo1 = CLEF_LINE - gap - height, CLEF_LINE - gap
    droop = 0.7
    bottom = lo0 - FLARE if stem_bottom is None else stem_bottom
    c = Contour(x0, bottom)
    c.line(x0, up1 + FLARE)
    c.bowed(right, up1 + FLARE, HOLLOW)
    c.line(right, up0 - droop)
    c.bowed(x0 + stem, up0, HOLLOW * 0.6)
    c.line(x0 + stem, lo1)
    c.bowed(right, lo1 + FLARE, HOLLOW)
    c.line(right, lo0 - droop)
    if stem_bottom is None:
        c.bowed(x0, bottom, HOLLOW * 0.6)
    else:
        c.bowed(x0 + stem, lo0, HOLLOW * 0.6)
        c.line(x0 + stem, stem_bottom + 1.0)
    return c


def do_clef():
    return [do_clef_shape(0)]


def fa_clef():
    gap, height = 1.8, 9.0
    front = head(0, 10, CLEF_LINE + gap, CLEF_LINE + gap + height)
    return [front, do_clef_shape(13, stem_bottom=CLEF_LINE - gap - height - 6)]


def flat():
    # A narrow stem rising well above the note and a pointed bowl whose counter is the pitch.
    outer = Contour(2, 18.6)
    outer.line(2, 0.2)
    outer.line(2.6, -1.2)
    outer.cubic(6.0, 0.2, 10.0, 2.4, 10.0, 6.2)
    outer.cubic(10.0, 9.2, 7.0, 10.6, 3.3, 8.6)
    outer.line(3.3, 19.2)
    hole = Contour(3.3, 7.0, hole=True)
    hole.cubic(5.6, 8.4, 8.3, 8.0, 8.3, 5.6)
    hole.cubic(8.3, 3.5, 5.6, 1.7, 3.3, 1.2)
    return [outer, hole]


def natural():
    outer = polygon([(2, -0.2), (2, 17), (3.2, 17.3), (3.2, 10.3), (8, 11.3), (9.2, 11.5),
                     (9.2, -7), (8, -7.3), (8, 0.8), (3.2, -0.2)])
    hole = polygon([(3.2, 2.4), (3.2, 8.1), (8, 9.1), (8, 3.4)], hole=True)
    return [outer, hole]


# --- marks drawn at a note's point -------------------------------------------

def dot():
    return [ellipse(14.6, 8.2, 1.9, 1.9)]          # in the gap after the note, clear of a line


def ictus():
    return [polygon([(4.45, -1.4), (4.7, -6.8), (5.3, -6.8), (5.55, -1.4)])]


def episema_upper():
    return [rectangle(0.2, 12.1, 9.8, 13.2)]


def episema_lower():
    return [rectangle(0.2, -3.2, 9.8, -2.1)]


# The long forms are the same glyphs drawn 6 units lower: 6.4 units of stroke join them.
def vepisema_front():
    return [rectangle(1.1, -8.0, 2.2, -1.6)]


def vepisema_back():
    return [rectangle(7.8, -8.0, 8.9, -1.6)]


def ledger():
    # Drawn 5 units left of the note, so it reaches 5 units past either side of the head.
    return [rectangle(0, PITCH_MID - PEN / 2, 20, PITCH_MID + PEN / 2)]


def arrow(up):
    points = [(4.2, 0), (4.2, 4.5), (1, 4.5), (5, 10.2), (9, 4.5), (5.8, 4.5), (5.8, 0)]
    if not up:
        points = [(x, 10 - y) for x, y in points]
    return [polygon(points)]


def custos(rising):
    """A small head at the following note's pitch with a thin stem on its right."""
    left, right, stem = -2.6, 2.4, 0.9
    y0, y1 = PITCH_MID - 2.6, PITCH_MID + 2.6
    c = Contour(left, y0)
    c.line(left, y1)
    if rising:
        c.bowed(right - stem, y1, 0.25)
        c.line(right - stem, 20.5)
        c.line(right, 21.0)
        c.line(right, y0)
    else:
        c.bowed(right, y1, 0.25)
        c.line(right, -12.0)
        c.line(right - stem, -12.5)
        c.line(right - stem, y0)
    c.bowed(left, y0, 0.25)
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
