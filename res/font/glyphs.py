"""The outlines of the chant font, in layout units.

Every character is drawn by the program at one point: a note at the bottom-left of its
10 x 10 box, on the baseline. Staff lines are 20 units apart and one pitch step is 10, so
a note box centred on a staff line has that line at y = 5. Marks that belong to a note
(dot, episemas, ictus, ledger segment) are drawn at the note's own point and carry their
offset in the outline.
"""

import math

from characters import note_characters
from outline import Contour, ellipse, polygon, rectangle, rounded

NOTE_ADVANCE_FU = 488  # a quarter em: "M" measures 10 px at 30 pt on a 96 dpi screen

STEP = 10          # one pitch step
SPACE = 20         # one staff space
PITCH_MID = 5      # middle of a note box: the staff line or space the note stands for
CLEF_LINE = 15     # a clef's staff line lies this far above the clef's baseline
PEN = 1.0          # the program's staff pen, one layout unit wide

# A head in the books' proportions: about a half staff space wide and two thirds of one high
# (10.5 x 12.8 units at its thin sides), so the heads of a neume, 10 apart, abut edge to edge.
# The box is the layout's, not the ink's.
HEAD_LEFT, HEAD_RIGHT = -0.25, 10.25
HEAD_BOTTOM, HEAD_TOP = -1.0, 11.0
# The broad pen: a head's thin sides stand a touch beyond its upper and lower edges, which
# are hollow in the middle.
FLARE = 0.4
HOLLOW = 0.4
STEM = 1.3         # a stem's weight: the vertical episemas, the clef and porrectus stems

CLEF_REACH = 12.6   # from a clef's staff line to the outer edge of each of its heads
CLEF_COUNTER = 4.3  # half the height of the round counter between a clef's heads
CLEF_HOOK = 2.9     # from the clef's line to the tip of each head's hook


# The outlines of the note characters, by the font's name in their row of model/NoteCharacters.def,
# with the advance of those wider than a note.
NOTE_OUTLINES = {}


def note(name, advance=None):
    """Makes the function the outline of the note character of this name."""
    def register(outline):
        NOTE_OUTLINES[name] = (outline, advance)
        return outline
    return register


def head(x0, x1, y0, y1, hollow=HOLLOW, flare=FLARE):
    """A square note head over [x0, x1] x [y0, y1]: thin straight sides, hollow top and bottom."""
    c = Contour(x0, y0 - flare)
    c.line(x0, y1 + flare)
    c.bowed(x1, y1 + flare, hollow)
    c.line(x1, y0 - flare)
    c.bowed(x0, y0 - flare, hollow)
    return c


def note_head(hollow=HOLLOW):
    return head(HEAD_LEFT, HEAD_RIGHT, HEAD_BOTTOM, HEAD_TOP, hollow)


# --- notes -------------------------------------------------------------------

@note("punctum")
def punctum():
    return [note_head()]


def outlined_head(side, rule):
    """A head drawn as its outline: sides `side` wide, upper and lower strokes `rule` high."""
    inner = Contour(HEAD_LEFT + side, HEAD_BOTTOM + rule, hole=True)
    inner.line(HEAD_LEFT + side, HEAD_TOP - rule)
    inner.bowed(HEAD_RIGHT - side, HEAD_TOP - rule, HOLLOW)
    inner.line(HEAD_RIGHT - side, HEAD_BOTTOM + rule)
    inner.bowed(HEAD_LEFT + side, HEAD_BOTTOM + rule, HOLLOW)
    return [note_head(), inner]


@note("punctumHollow")
def hollow_punctum():
    # The pen's broad strokes above and below, its thin ones at the sides.
    return outlined_head(1.5, 2.6)


@note("recitation", advance=900)
def recitation():
    # Long, but clear of a note that follows at the smallest spacing.
    return [head(HEAD_LEFT, 15.5, HEAD_BOTTOM, HEAD_TOP, hollow=0.7)]


@note("quilisma")
def quilisma():
    # A head of three teeth: each tooth a broad-pen stroke climbing to the right, the pen dropping
    # back at its point before the next one, so the upper and lower edges are both cut as a saw.
    teeth = 3
    x0, x1 = HEAD_LEFT, HEAD_RIGHT
    top, bottom = HEAD_TOP + FLARE, HEAD_BOTTOM - FLARE
    rise, drop = 3.4, 0.7      # how far a stroke climbs, and how wide the pen's drop is
    pitch = (x1 - x0) / teeth
    upper, lower = [(x0, top - rise)], [(x0, bottom)]
    for i in range(teeth):
        peak = x0 + (i + 1) * pitch - drop
        upper.append((peak, top))
        lower.append((peak, bottom + rise))
        if i < teeth - 1:
            upper.append((peak + drop, top - rise))
            lower.append((peak + drop, bottom))
    upper.append((x1, top - drop))
    lower.append((x1, bottom + rise - drop))
    outline = upper + list(reversed(lower))
    return [rounded(outline, 0.35)]


@note("rhombus")
def rhombus():
    # A diamond of a head's weight, leaning as the pen draws it: as high as a head, its points
    # at the pitch on either side.
    return [rounded([(-1.2, 5.3), (5.8, 12.0), (11.2, 4.7), (4.2, -2.0)], 0.35)]


@note("liquescent")
def liquescent():
    # A smaller head, and a tail that the pen pulls down on its right, thinning to a point.
    x0, x1, y0, y1 = -0.6, 10.6, 1.4, 9.8
    tail = 1.5
    c = Contour(x0, y0 - FLARE)
    c.line(x0, y1 + FLARE)
    c.bowed(x1, y1 + FLARE, HOLLOW)
    c.line(x1, -8.6)
    c.quad(x1, -10.8, x1 - 0.7, -12.2)
    c.quad(x1 - tail, -10.6, x1 - tail, -8.6)
    c.line(x1 - tail, y0 - 0.2)
    c.bowed(x0, y0 - FLARE, HOLLOW)
    return [c]


@note("porrectus", advance=900)
def porrectus():
    # A stem, the oblique falling two steps, and the last head back at the first pitch on the
    # oblique's right, its stem running down to the oblique's foot.
    left, right, drop = HEAD_LEFT, 16.5, 2 * STEP
    top, bottom = HEAD_TOP + FLARE, HEAD_BOTTOM - FLARE
    last = 9.8                                           # the last head's left side
    slope = -drop / (right - left)
    c = Contour(left, -9.0)
    c.line(left, top)
    c.line(last, top + slope * (last - left))           # upper edge of the oblique
    c.line(last, top)
    c.bowed(right, top, HOLLOW)
    c.line(right, bottom - drop + 0.6)                  # right stem, down to the oblique's foot
    c.line(left + STEM, bottom + slope * STEM)          # lower edge of the oblique
    c.line(left + STEM, -9.0)
    return [c]


def small_head(x0, x1, y0, y1):
    """A head of reduced size: the liquescent and weakened notes."""
    return head(x0, x1, y0, y1, hollow=0.3, flare=0.3)


def oriscus_shape(stem_bottom=None):
    """A head that the pen draws as a wave: it starts low on the left, swells and falls back, and
    rises again on the right, the lower edge following the upper one a head's height below. With
    stem_bottom, a stem comes up from there on the left and the pen turns into the wave from it."""
    x0, x1 = HEAD_LEFT, HEAD_RIGHT
    c = Contour(x0, -0.6 if stem_bottom is None else stem_bottom)
    c.line(x0, 8.4)
    c.cubic(x0 + 3.8, 14.2, x1 - 4.6, 5.6, x1, 11.6)
    c.line(x1, 2.6)
    if stem_bottom is None:
        c.cubic(x1 - 4.6, -3.4, x0 + 3.8, 5.2, x0, -0.6)
    else:
        c.cubic(x1 - 4.6, -3.4, x0 + 4.4, 4.6, x0 + STEM, 1.0)
        c.line(x0 + STEM, stem_bottom)
    return c


@note("oriscus")
def oriscus():
    return [oriscus_shape()]


@note("oriscusScapus")
def oriscus_scapus():
    # The oriscus on a stem that comes up from below on its left.
    return [oriscus_shape(stem_bottom=-16.0)]


def stropha_shape(dx):
    # A head whose foot the pen pulls to a point on the left: a comma lying on its pitch.
    return rounded([(dx + 0.2, 11.4), (dx + 8.6, 11.4), (dx + 8.6, 3.2), (dx + 2.6, -1.8),
                    (dx + 0.2, 3.6)], [0.5, 0.6, 1.2, 0.9, 0.8])


@note("stropha")
def stropha():
    return [stropha_shape(0)]


# A distropha or tristropha is one record one note box wide per stropha.
@note("distropha", advance=2 * NOTE_ADVANCE_FU)
def distropha():
    return [stropha_shape(0), stropha_shape(10.5)]


@note("tristropha", advance=3 * NOTE_ADVANCE_FU)
def tristropha():
    return [stropha_shape(0), stropha_shape(10.5), stropha_shape(21)]


@note("virgaReversa")
def virga_reversa():
    # A head with its stem down on the left, one contour: the stem leaves the head's foot.
    x0, x1, y0, y1 = HEAD_LEFT, HEAD_RIGHT, HEAD_BOTTOM - FLARE, HEAD_TOP + FLARE
    c = Contour(x0, -16.0)
    c.line(x0, y1)
    c.bowed(x1, y1, HOLLOW)
    c.line(x1, y0)
    c.bowed(x0 + STEM, y0, HOLLOW / 2)
    c.line(x0 + STEM, -16.0)
    return [c]


@note("quilismaQuadratum")
def quilisma_quadratum():
    # A square head whose upper edge is cut in three teeth, as the quilisma's: the quilisma that
    # stands as firmly as a punctum.
    teeth = 3
    x0, x1 = HEAD_LEFT, HEAD_RIGHT
    top, bottom = HEAD_TOP + FLARE + 0.8, HEAD_BOTTOM - FLARE
    rise, drop = 2.6, 0.7
    pitch = (x1 - x0) / teeth
    upper = [(x0, top - rise)]
    for i in range(teeth):
        peak = x0 + (i + 1) * pitch - drop
        upper.append((peak, top))
        if i < teeth - 1:
            upper.append((peak + drop, top - rise))
    upper.append((x1, top - drop))
    outline = upper + [(x1, bottom), (x0, bottom)]
    return [rounded(outline, 0.35)]


@note("pesQuadratum")
def pes_quadratum():
    # The lower note of a pes that stands as two squares: a punctum whose right side carries the
    # start of the thin stroke up to the note above.
    x0, x1, y0, y1 = HEAD_LEFT, HEAD_RIGHT, HEAD_BOTTOM - FLARE, HEAD_TOP + FLARE
    c = Contour(x0, y0)
    c.line(x0, y1)
    c.bowed(x1 - PEN, y1, HOLLOW)
    c.line(x1 - PEN, y1 + 5.0)
    c.line(x1, y1 + 5.0)
    c.line(x1, y0)
    c.bowed(x0, y0, HOLLOW)
    return [c]


def falling_tail_head(left, right, y0, y1, tail, foot, slant, hollow):
    """A small head over [left, right] x [y0, y1] whose right side runs on down as a thin tail
    `tail` wide to `foot`, its end cut `slant` lower on the inside."""
    c = Contour(left, y0 - 0.3)
    c.line(left, y1 + 0.3)
    c.bowed(right, y1 + 0.3, hollow)
    c.line(right, foot)
    c.line(right - tail, foot - slant)
    c.line(right - tail, y0 - 0.3)
    c.bowed(left, y0 - 0.3, hollow)
    return c


@note("epiphonus")
def epiphonus():
    # The upper note of a rising pair, sung into the next syllable: a small head whose thin stroke
    # runs down on its right, in the column's stroke, to the note below.
    return [falling_tail_head(1.0, HEAD_RIGHT, 1.6, 9.0, PEN, -6.0, 0, 0.3)]


@note("cephalicus")
def cephalicus():
    # The lower note of a falling pair, sung into the next syllable: a small head hanging from a
    # tail that the pen curls down and back on its right.
    x0, x1, y0, y1 = -0.4, 8.8, 2.2, 9.4
    tail = 1.4
    c = Contour(x0, y0 - 0.3)
    c.line(x0, y1 + 0.3)
    c.bowed(x1, y1 + 0.3, 0.3)
    c.line(x1, -5.4)
    c.quad(x1, -9.6, x1 - 3.4, -10.8)
    c.quad(x1 - tail, -8.4, x1 - tail, -5.4)
    c.line(x1 - tail, y0 - 0.2)
    c.bowed(x0, y0 - 0.3, 0.3)
    return [c]


@note("ancus")
def ancus():
    # The last note of a liquescent climacus: a small rhombus with a thin tail down on its right.
    body = rounded([(0.2, 5.2), (4.6, 10.4), (8.8, 4.8), (4.4, -0.8)], 0.3)
    tail = polygon([(7.9, 3.2), (8.9, 4.4), (8.9, -5.6), (7.9, -5.6)])
    return [body, tail]


@note("initioDebilis")
def initio_debilis():
    # A weakened first note: a small head at its pitch.
    return [small_head(1.4, 8.6, 1.2, 8.8)]


@note("punctumCavum")
def cavum():
    # A hollow head drawn with a thin pen all round, as the books print a note's outline.
    return outlined_head(0.9, 1.4)


def pes_lower():
    # The lower head of a pes, drawn by the program under the upper one: its upper edge hollowed
    # deeply, so that at a second a sliver of white parts it from the head above.
    c = Contour(HEAD_LEFT, HEAD_BOTTOM - FLARE)
    c.line(HEAD_LEFT, HEAD_TOP + FLARE)
    c.bowed(HEAD_RIGHT, HEAD_TOP + FLARE, 3.0)
    c.line(HEAD_RIGHT, HEAD_BOTTOM - FLARE)
    c.bowed(HEAD_LEFT, HEAD_BOTTOM - FLARE, HOLLOW)
    return [c]


# --- clefs and accidentals ---------------------------------------------------

def do_clef_shape(x0):
    """Two heads embracing the clef's staff line, joined on the left by a thin stem. Between them
    a round counter, open to the right, leaves the line visible and turns each head's inner right
    corner into a hook pointing at the line. The heads' outer edges are hollow like a note's.
    The ink spans x0 + 0.02 to x0 + 12.98 so that it measures 13 whole units."""
    left, right = x0 + 0.02, x0 + 12.98
    top, bottom = CLEF_LINE + CLEF_REACH, CLEF_LINE - CLEF_REACH
    # The counter is an ellipse that touches the stem and is cut by the heads' right sides at the
    # hooks' tips.
    tip = math.degrees(math.asin(CLEF_HOOK / CLEF_COUNTER))
    rx = (right - left - STEM) / (1 + math.cos(math.radians(tip)))
    cx = left + STEM + rx
    c = Contour(left, bottom - FLARE)
    c.line(left, top + FLARE)
    c.bowed(right, top + FLARE, HOLLOW)
    c.line(right, CLEF_LINE + CLEF_HOOK)
    c.arc(cx, CLEF_LINE, rx, CLEF_COUNTER, tip, 360 - tip)
    c.line(right, bottom - FLARE)
    c.bowed(left, bottom - FLARE, HOLLOW)
    return c


@note("clefDo", advance=700)
def do_clef():
    return [do_clef_shape(0)]


@note("clefFa", advance=1350)
def fa_clef():
    # In front of the Do clef's form, a virga: its head on the clef's line, a little above it,
    # and its stem falling on its right to the foot of the lower head.
    front = falling_tail_head(0.02, 11.2, CLEF_LINE - 4.1, CLEF_LINE + 5.9, STEM,
                              CLEF_LINE - CLEF_REACH - 1.0, 0, HOLLOW)
    return [front, do_clef_shape(13)]


@note("flat", advance=550)
def flat():
    # A slanted stem rising a staff space above the note and a bowl, heavy on its right,
    # that closes to a point at the foot of the stem; its counter is the note's pitch.
    # The ink spans 2.02 to 9.98: 8 whole units.
    outer = Contour(2.02, 19.6)
    outer.line(2.02, 0.0)
    outer.line(2.8, -1.9)
    outer.cubic(6.6, 0.0, 9.98, 2.4, 9.98, 6.4)
    outer.cubic(9.98, 10.2, 6.6, 11.4, 3.6, 9.0)
    outer.line(3.6, 20.2)
    hole = Contour(3.6, 7.1, hole=True)
    hole.cubic(5.4, 8.4, 7.8, 8.0, 7.8, 5.8)
    hole.cubic(7.8, 3.8, 5.6, 1.8, 3.6, 1.1)
    return [outer, hole]


@note("natural", advance=500)
def natural():
    # Two thin stems, the left rising and the right falling, joined by two heavy bars that
    # climb to the right; the counter between the bars is the note's pitch.
    outer = polygon([(2, -1.6), (2, 17.6), (3.3, 18.0), (3.3, 10.2), (9.3, 11.6), (9.3, -7.6),
                     (8, -8.0), (8, -0.2), (3.3, -1.2)])
    hole = polygon([(3.3, 1.7), (3.3, 7.4), (8, 8.5), (8, 2.8)], hole=True)
    return [outer, hole]


def dot():
    # In the gap after the note, raised clear of a line through it.
    return [ellipse(15.0, 8.6, 1.85, 1.85)]


def ictus():
    return [polygon([(4.4, -2.6), (4.7, -8.4), (5.3, -8.4), (5.6, -2.6)])]


def episema_upper():
    return [rectangle(-0.8, 13.1, 10.8, 14.3)]


def episema_lower():
    return [rectangle(-0.8, -4.3, 10.8, -3.1)]


# The vertical episemas are stems on the head's left (R) and right (S) side. Each starts
# inside the head high enough that, drawn 6 units lower for its long form, it still joins the
# head: alone a short stem under the note, long a neume's leading stem, both one stem.
VSTEM_TOP = 8.0       # inside the head, still well into it when drawn 6 lower
VSTEM_BOTTOM = -8.0   # the long form reaches -14, under the foot of a note a step lower


def vepisema_front():
    return [rectangle(HEAD_LEFT, VSTEM_BOTTOM, HEAD_LEFT + STEM, VSTEM_TOP)]


def vepisema_back():
    return [rectangle(HEAD_RIGHT - STEM, VSTEM_BOTTOM, HEAD_RIGHT, VSTEM_TOP)]


def vepisema_mark():
    # The long front episema where it is no stem: a short stroke of its own under the front of
    # the head, apart from it.
    return [polygon([(0.2, -2.8), (0.45, -7.6), (1.15, -7.6), (1.4, -2.8)])]


def ledger():
    # Drawn 5 units left of the note, so it reaches past either side of the head.
    return [rectangle(0, PITCH_MID - PEN / 2, 20, PITCH_MID + PEN / 2)]


def arrow(up):
    points = [(4.2, 0), (4.2, 4.5), (1, 4.5), (5, 10.2), (9, 4.5), (5.8, 4.5), (5.8, 0)]
    if not up:
        points = [(x, 10 - y) for x, y in points]
    return [polygon(points)]


def custos(rising):
    """A narrow head, two thirds of a punctum, at the following note's pitch with a thin tail on
    its right, centred on the point it is drawn at, which lies in the middle of the custos area."""
    left, right, tail = -3.0, 3.0, 0.8
    y0, y1 = PITCH_MID - 4.4, PITCH_MID + 4.4
    if rising:
        c = Contour(left, y0 - 0.3)
        c.line(left, y1 + 0.3)
        c.bowed(right - tail, y1 + 0.3, 0.35)
        c.line(right - tail, 22.6)
        c.line(right, 23.2)
        c.line(right, y0 - 0.3)
        c.bowed(left, y0 - 0.3, 0.35)
        return [c]
    return [falling_tail_head(left, right, y0, y1, tail, -13.2, 0.6, 0.35)]


def box_outline():
    return [rectangle(0, 0, 10, 10), rectangle(0.35, 0.35, 9.65, 9.65, hole=True)]


# --- pausas: the program rules these itself; the glyphs match its lines -------
# A pausa's box has its bottom 10 units below the top staff line, and its line stands
# at the box's right edge.

def bar(x, y0, y1):
    return rectangle(x - PEN / 2, y0, x + PEN / 2, y1)


@note("pausaMinima", advance=550)
def pausa_minima():
    return [bar(10, 0, 20)]


@note("pausaMinor", advance=550)
def pausa_minor():
    return [bar(10, -40, 0)]


@note("pausaMajor", advance=550)
def pausa_major():
    return [bar(10, -50, 10)]


@note("pausaMaxima", advance=550)
def pausa_maxima():
    return [bar(5, -50, 10), bar(10, -50, 10)]


@note("spacer")
def blank():
    return []


# The characters drawn for marks rather than stored as a record's glyph (layout/ChantGlyphs.h):
# code -> (glyph name, outline, advance in font units or None for a note's advance)
MARKS = {
    0x00: ("noteBox", box_outline, None),
    0x20: ("space", blank, None),
    0x4E: ("dot", dot, None),
    0x4F: ("ictus", ictus, None),
    0x50: ("episemaUpper", episema_upper, None),
    0x51: ("episemaLower", episema_lower, None),
    0x52: ("vepisemaFront", vepisema_front, None),
    0x53: ("vepisemaBack", vepisema_back, None),
    0x54: ("ledger", ledger, None),
    0x55: ("aboveRange", lambda: arrow(True), None),
    0x56: ("belowRange", lambda: arrow(False), None),
    0x5B: ("custosLow", lambda: custos(True), None),
    0x5C: ("custosHigh", lambda: custos(False), None),
    0x72: ("vepisemaMark", vepisema_mark, None),
    0x57: ("pesLower", pes_lower, None),
}


def _characters():
    """Every character of the font: the marks, and the note characters with their outlines."""
    table = dict(MARKS)
    named = set()
    for code, name, constant in note_characters():
        if name not in NOTE_OUTLINES:
            raise SystemExit(f"the note character {constant} has no outline: @note(\"{name}\") in glyphs.py")
        if code in table:
            raise SystemExit(f"the note character {constant} takes the code of the mark {table[code][0]}")
        table[code] = (name, *NOTE_OUTLINES[name])
        named.add(name)
    for name in NOTE_OUTLINES.keys() - named:
        raise SystemExit(f"the outline \"{name}\" belongs to no row of model/NoteCharacters.def")
    return table


# code -> (glyph name, outline, advance in font units or None for a note's advance)
CHARACTERS = _characters()
