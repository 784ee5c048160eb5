"""The note characters of the program: the code and the font's name of each row of
model/NoteCharacters.def, the table the program itself is built from.

A row is a call NOTE_CHARACTER(CONSTANT, code, "name", ...) over one or more lines; comments
stand on lines of their own.
"""

import ast
import os
import re

DEFINITIONS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "model", "NoteCharacters.def")

_ROW = re.compile(r"""NOTE_CHARACTER\(\s*(\w+)\s*,\s*('(?:[^'\\]|\\.)+'|0[xX][0-9A-Fa-f]+)\s*,\s*"([^"]+)"\s*,""")


def _code(literal):
    if literal.startswith("'"):
        text = ast.literal_eval(literal)
        if len(text) != 1:
            raise ValueError(f"{literal} is not one character")
        return ord(text)
    return int(literal, 16)


def note_characters(path=DEFINITIONS):
    """[(code, name, constant)] in the order of the rows."""
    with open(path, encoding="utf-8") as f:
        lines = [line for line in f if not line.lstrip().startswith("//")]
    text = "".join(lines)
    rows = [(_code(code), name, constant) for constant, code, name in _ROW.findall(text)]
    if len(rows) != text.count("NOTE_CHARACTER("):
        raise ValueError(f"{path}: a row does not begin NOTE_CHARACTER(CONSTANT, code, \"name\", ...)")
    return rows
