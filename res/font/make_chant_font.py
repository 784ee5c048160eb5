#!/usr/bin/python3
"""Builds the chant font QXChant.ttf from the outlines in glyphs.py.

    /usr/bin/python3 make_chant_font.py OUTPUT.ttf

The program draws the font with a cell height of 39 layout units. With 50 font units
per layout unit the em is 1950, and ascent + descent equals the em, so a font's pixel
size and its cell height are the same number on every platform.
"""

import os
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.misc.timeTools import epoch_diff
from fontTools.pens.boundsPen import ControlBoundsPen
from fontTools.pens.ttGlyphPen import TTGlyphPen

# The generator runs from the source tree: keep it free of compiled modules.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from glyphs import CHARACTERS, NOTE_ADVANCE_FU  # noqa: E402
from outline import draw_glyph, rectangle  # noqa: E402

FAMILY = "QX Chant"
STYLE = "Regular"
VERSION = "1.000"
UNITS_PER_LAYOUT_UNIT = 50
UNITS_PER_EM = 39 * UNITS_PER_LAYOUT_UNIT   # 1950
ASCENT = 30 * UNITS_PER_LAYOUT_UNIT         # room for a clef and a rising custos stem
DESCENT = UNITS_PER_EM - ASCENT
BUILD_DATE = 1735689600                   # 2025-01-01, seconds since 1970


def build_glyphs():
    order = [".notdef"]
    glyphs = {".notdef": notdef_glyph()}
    metrics = {".notdef": (NOTE_ADVANCE_FU, 0)}
    cmap = {}
    for code, (name, outline, advance) in sorted(CHARACTERS.items()):
        pen = TTGlyphPen(None)
        draw_glyph(outline(), pen, UNITS_PER_LAYOUT_UNIT)
        glyph = pen.glyph()
        order.append(name)
        glyphs[name] = glyph
        metrics[name] = (advance or NOTE_ADVANCE_FU, left_side_bearing(glyph))
        cmap[code] = name
    return order, glyphs, metrics, cmap


def notdef_glyph():
    """An empty box, shown for codes the font does not have."""
    pen = TTGlyphPen(None)
    draw_glyph([rectangle(1, 0, 9, 16), rectangle(2, 1, 8, 15, hole=True)], pen, UNITS_PER_LAYOUT_UNIT)
    return pen.glyph()


def left_side_bearing(glyph):
    if glyph.numberOfContours == 0:
        return 0
    pen = ControlBoundsPen(None)
    glyph.draw(pen, None)
    return pen.bounds[0]


def build_font(path):
    order, glyphs, metrics, cmap = build_glyphs()
    fb = FontBuilder(UNITS_PER_EM, isTTF=True)
    fb.setupGlyphOrder(order)
    fb.setupCharacterMap(cmap)
    fb.setupGlyf(glyphs)
    fb.setupHorizontalMetrics(metrics)
    fb.setupHorizontalHeader(ascent=ASCENT, descent=-DESCENT, lineGap=0)
    fb.setupNameTable({
        "familyName": FAMILY,
        "styleName": STYLE,
        "uniqueFontIdentifier": f"{FAMILY} {STYLE} {VERSION}",
        "fullName": f"{FAMILY} {STYLE}",
        "version": f"Version {VERSION}",
        "psName": "QXChant-Regular",
        "description": "Square notation for Gregorian chant, drawn for Neumora.",
    })
    fb.setupOS2(
        version=4,
        usWeightClass=400,
        usWidthClass=5,
        fsType=0,
        fsSelection=0x40,                      # REGULAR
        achVendID="NMRA",
        sTypoAscender=ASCENT,
        sTypoDescender=-DESCENT,
        sTypoLineGap=0,
        usWinAscent=ASCENT,
        usWinDescent=DESCENT,
        ulUnicodeRange1=1,                     # Basic Latin: the characters sit on ASCII codes
        ulCodePageRange1=1,                    # Latin 1
        sxHeight=10 * UNITS_PER_LAYOUT_UNIT,
        sCapHeight=10 * UNITS_PER_LAYOUT_UNIT,
        usDefaultChar=0,
        usBreakChar=0x20,
        usMaxContext=0,
    )
    fb.setupPost(isFixedPitch=0, underlinePosition=-150, underlineThickness=50)
    # A fixed date keeps the build reproducible.
    stamp = BUILD_DATE - epoch_diff
    fb.setupHead(unitsPerEm=UNITS_PER_EM, fontRevision=float(VERSION), macStyle=0,
                 created=stamp, modified=stamp)
    fb.setupMaxp()
    fb.font.recalcTimestamp = False
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    fb.save(path)


def main(argv):
    if len(argv) != 2:
        sys.stderr.write("usage: make_chant_font.py OUTPUT.ttf\n")
        return 2
    build_font(argv[1])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
