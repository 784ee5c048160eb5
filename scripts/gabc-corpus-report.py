#!/usr/bin/python3
"""How well a folder of GABC files survives Neumora: each file is imported, saved, opened again and
exported (neumora --round-trip-gabc), then the original and the export are read here, by a reader of
its own, and compared: pitches and note shapes, syllables (text and first note), clefs, bars and
headers. Gregorio (gregorio -W -S) judges the originals and the exports. Prints a table for the
whole folder and for each subfolder.

usage: gabc-corpus-report.py FOLDER [--neumora PATH] [--keep OUT] [--list WHAT] [--no-gregorio]
  --list WHAT  also print the files that fail one check (refused, notes, syllables, anchors, groups, bars,
               clefs, headers, gregorio, warnings), with the first difference.
"""
import argparse
import collections
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))

# ---- an independent reading of GABC ---------------------------------------------------------------

SPECIALS = {"ae": "æ", "'ae": "ǽ", "AE": "Æ", "oe": "œ", "'oe": "œ́", "OE": "Œ",
            "R/": "℟", "V/": "℣", "+": "†", "*": "*"}
STYLE_TAGS = {"i", "b", "sc", "ul", "c", "tt", "e", "eu", "nlba", "clear"}
BAR_RE = re.compile(r"::|:\?|:|;[1-8]?|,[0-8]?\??|`0?\??|\^0?")
CLEF_RE = re.compile(r"[cf]b?[1-5](?:@[cf]b?[1-5])?")
PITCHES = "abcdefghijklmnp"


def split_file(text):
    """Headers as (key, value) in order, and the body; None when there is no %% line."""
    text = text.lstrip("\ufeff").replace("\r\n", "\n").replace("\r", "\n")
    lines = text.split("\n")
    headers, key, value = [], None, ""
    for i, line in enumerate(lines):
        if line.strip() == "%%":
            return headers, "\n".join(lines[i + 1:])
        code = line.split("%", 1)[0]
        if key is not None:
            value += " " + code.strip()
        elif ":" in code:
            key, value = code.split(":", 1)
            key, value = key.strip(), value.strip()
        else:
            continue
        if value.endswith(";"):
            headers.append((key, value.rstrip(";").strip()))
            key = None
    return None


def strip_comments(body):
    # A comment takes its line end with it.
    return re.sub(r"%[^\n]*\n?", "", body)


def lyric_text(raw):
    """The text a reader sees: tags, centring braces, translations and TeX taken out."""
    out, i = [], 0
    while i < len(raw):
        c = raw[i]
        if c == "<":
            close = raw.find(">", i)
            name = raw[i + 1:close] if close > 0 else ""
            bare = name.lstrip("/")
            if close > 0 and (bare in STYLE_TAGS or bare.startswith("pr")):
                i = close + 1
                continue
            if close > 0 and name in ("sp", "v", "alt"):
                end = raw.find("</%s>" % name, close)
                inner = raw[close + 1:end if end >= 0 else len(raw)]
                i = len(raw) if end < 0 else end + len(name) + 3
                if name == "sp":
                    out.append(SPECIALS.get(inner, inner))
                elif name == "v":
                    inner = inner.replace("\x01", "(").replace("\x02", ")")
                    m = re.fullmatch(r"\\?([()\[\]{}%$])|\\text(less|greater)\{\}", inner)
                    if m:
                        out.append(m.group(1) or {"less": "<", "greater": ">"}[m.group(2)])
                continue
            out.append(c)
            i += 1
        elif c in "{}":
            i += 1
        elif c == "~":  # a tie: a space
            out.append(" ")
            i += 1
        elif c == "[":
            close = raw.find("]", i)
            i = len(raw) if close < 0 else close + 1
        else:
            out.append(c)
            i += 1
    return " ".join("".join(out).split())


def gabc_parts(notes):
    """The gabc parts of a group: NABC alternates with gabc after each |."""
    parts = notes.split("|")
    return " ".join(parts[0::2])


class Chant:
    def __init__(self):
        self.notes = []      # (staff place letter, shape) in order; accidentals are notes of their own
        self.syllables = []  # (text, kind of group, index of the first note at or after it, notes in its group)
        self.bars = []       # (bar, notes before it)
        self.clefs = []      # clef texts in order, the opening one first
        self.headers = []


def read_notes(group, chant):
    """Adds the notes, bars and clefs of one group; answers the kind of group."""
    s = gabc_parts(group)
    s = re.sub(r"\[[^\]]*\]|</?nlba>", "", s)  # attributes, no line break
    s = re.sub(r"/\[[^\]]*\]", "/", s)
    kinds = set()
    i = 0
    while i < len(s):
        c = s[i]
        m = CLEF_RE.match(s, i)
        if m and (i == 0 or not s[i - 1].isalpha() or s[i - 1] in "cf") and c in "cf" and \
                (i + 1 < len(s) and (s[i + 1].isdigit() or s[i + 1] == "b")):
            chant.clefs.append(m.group(0))
            kinds.add("clef")
            i = m.end()
            continue
        m = BAR_RE.match(s, i)
        if m and c in ",;:`^":
            bar = m.group(0)
            chant.bars.append((bar, len(chant.notes)))
            kinds.add("bar")
            i = m.end()
            continue
        if c == "-" and i + 1 < len(s) and s[i + 1].lower() in PITCHES:
            i += 1
            shape = ["debilis"]
            c = s[i]
        else:
            shape = []
        if c.lower() in PITCHES:
            j = i + 1
            signs = ""
            while j < len(s) and s[j] in "vVwWoOsqr~<>R.x#y_'=+?0123456789":
                signs += s[j]
                j += 1
            i = j
            if any(a in signs[:1] for a in "xy#"):
                chant.notes.append((c.lower(), "accidental " + signs[0]))
                kinds.add("notes")
                continue
            if signs.startswith("+"):
                continue  # a custos
            if c.isupper():
                shape.append("inclinatum")
            sig = re.sub(r"[.'_0-9?]|r[1-8]", "", signs)
            count = 1
            for sign, name in (("vvv", "trivirga"), ("vv", "bivirga"), ("sss", "tristropha"),
                               ("ss", "distropha")):
                if sign in sig:
                    count = len(sign)
                    sig = sig.replace(sign, sign[0])
                    break
            names = {"v": "virga", "V": "virga reversa", "w": "quilisma", "W": "quilisma quadratum",
                     "o": "oriscus", "O": "oriscus scapus", "s": "stropha", "~": "deminutus",
                     "<": "auctus", ">": "auctus descendens", "r": "cavum", "R": "between lines",
                     "=": "linea", "q": "quadratum"}
            for ch in sig:
                if ch in names and names[ch] not in shape:
                    shape.append(names[ch])
            for _ in range(count):
                chant.notes.append((c.lower(), " ".join(sorted(shape)) or "punctum"))
            kinds.add("notes")
            continue
        i += 1
    if "notes" in kinds:
        return "notes"
    return "bar" if "bar" in kinds else "clef" if "clef" in kinds else "none"


def read_gabc(text):
    split = split_file(text)
    if split is None:
        return None
    chant = Chant()
    chant.headers, body = split
    body = strip_comments(body)
    # Parentheses written as TeX in the text are no notes.
    body = re.sub(r"<v>(.*?)</v>", lambda m: "<v>%s</v>" % m.group(1).replace("(", "\x01").replace(")", "\x02"), body)
    pos = 0
    pending = []  # syllables waiting for their first note
    while True:
        open_ = body.find("(", pos)
        if open_ < 0:
            break
        close = body.find(")", open_)
        if close < 0:
            break
        raw = body[pos:open_]
        text = lyric_text(raw)
        before = len(chant.notes)
        opening = not chant.clefs and before == 0
        kind = read_notes(body[open_ + 1:close], chant)
        # Text under the opening clef alone is not printed.
        if text and not (opening and kind == "clef"):
            chant.syllables.append((text, kind, before, len(chant.notes) - before))
        pos = close + 1
    # Without a clef before the first note, Gregorio reads the chant in c3.
    if not chant.clefs or (chant.notes and not read_opening_clef(body)):
        chant.clefs.insert(0, "c3")
    return chant


def read_opening_clef(body):
    m = re.search(r"\(([^)]*)\)", body)
    return bool(m and CLEF_RE.match(m.group(1).strip()))


# ---- running and comparing -------------------------------------------------------------------------

CHECKS = ["notes", "syllables", "anchors", "groups", "bars", "clefs", "headers"]


def first_difference(a, b):
    for k, (x, y) in enumerate(zip(a, b)):
        if x != y:
            return "at %d: %r / %r" % (k, x, y)
    longer = a if len(a) > len(b) else b
    return "lengths %d / %d, then %r" % (len(a), len(b), longer[min(len(a), len(b))])


def compare(original, exported):
    """Per check: None when it holds, else the first difference."""
    out = {}
    pairs = {
        "notes": (original.notes, exported.notes),
        "syllables": ([s[0] for s in original.syllables], [s[0] for s in exported.syllables]),
        "anchors": ([(s[0], s[2]) for s in original.syllables], [(s[0], s[2]) for s in exported.syllables]),
        "groups": ([(s[0], s[3]) for s in original.syllables], [(s[0], s[3]) for s in exported.syllables]),
        "bars": (original.bars, exported.bars),
        "clefs": (original.clefs, exported.clefs),
        "headers": (original.headers, exported.headers),
    }
    for name, (a, b) in pairs.items():
        out[name] = None if a == b else first_difference(a, b)
    return out


def gregorio_ok(path):
    r = subprocess.run(["gregorio", "-W", "-S", path], capture_output=True, text=True)
    return r.returncode == 0, r.stderr.strip()


def find_neumora(given):
    if given:
        return given
    for candidate in (os.path.join(HERE, "..", "build", "app", "neumora"), shutil.which("neumora")):
        if candidate and os.access(candidate, os.X_OK):
            return candidate
    sys.exit("neumora not found: build it, or name it with --neumora")


def read_file(path):
    with open(path, "rb") as f:
        data = f.read()
    try:
        return data.decode("utf-8")
    except UnicodeDecodeError:
        return data.decode("cp1252", errors="replace")


def pct(n, d):
    return "%.1f %% (%d of %d)" % (100.0 * n / d, n, d) if d else "-"


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("folder")
    ap.add_argument("--neumora")
    ap.add_argument("--keep", help="write the exports here instead of a temporary folder")
    ap.add_argument("--list", action="append", default=[])
    ap.add_argument("--no-gregorio", action="store_true")
    args = ap.parse_args()
    neumora = find_neumora(args.neumora)
    out = args.keep or tempfile.mkdtemp(prefix="gabc-report-")
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    run = subprocess.run([neumora, "--round-trip-gabc", args.folder, out], capture_output=True, text=True, env=env)
    if run.returncode != 0:
        sys.exit("neumora --round-trip-gabc failed:\n" + run.stderr)
    results = [json.loads(line) for line in run.stdout.splitlines() if line.strip()]

    sources = [os.path.join(args.folder, r["file"]) for r in results]
    exports = [os.path.join(out, r["file"]) if r.get("exported") else None for r in results]
    if args.no_gregorio:
        accepted = [(True, "")] * len(results)
        export_ok = [(True, "")] * len(results)
    else:
        with ThreadPoolExecutor(max_workers=4) as pool:
            accepted = list(pool.map(gregorio_ok, sources))
            export_ok = list(pool.map(lambda p: gregorio_ok(p) if p else (True, ""), exports))

    groups = collections.defaultdict(lambda: collections.Counter())
    listed = collections.defaultdict(list)
    for r, src, exp, acc, eok in zip(results, sources, exports, accepted, export_ok):
        folder = r["file"].split("/")[0] if "/" in r["file"] else "."
        # The test suite's syntax cases are no repertoire: the other folders are.
        tally = ("all", folder) if folder == "testsuite" else ("all", "repertoire", folder)
        for g in tally:
            groups[g]["files"] += 1
        if not acc[0]:
            continue  # Gregorio refuses it too: nothing to keep
        for g in tally:
            groups[g]["accepted"] += 1
        if not r["imported"]:
            for g in tally:
                groups[g]["refused"] += 1
            listed["refused"].append((r["file"], r.get("message", "")))
            continue
        if exp is None:
            listed["refused"].append((r["file"], "not exported: " + r.get("message", "")))
            continue
        original, back = read_gabc(read_file(src)), read_gabc(read_file(exp))
        if original is None or back is None:
            continue
        diff = compare(original, back)
        ok_all = True
        for g in tally:
            groups[g]["chants"] += 1
            groups[g]["syllables in"] += len(original.syllables)
            groups[g]["syllables out"] += len(back.syllables)
        for name in CHECKS:
            if diff[name] is None:
                for g in tally:
                    groups[g][name] += 1
            else:
                listed[name].append((r["file"], diff[name]))
                if name not in ("headers", "clefs", "groups"):
                    ok_all = False
        if not eok[0]:
            listed["gregorio"].append((r["file"], eok[1][:300]))
        else:
            for g in tally:
                groups[g]["gregorio"] += 1
            # A warning the original does not earn counts against the export.
            if eok[1] and not acc[1]:
                listed["warnings"].append((r["file"], eok[1][:300]))
            else:
                for g in tally:
                    groups[g]["quiet"] += 1
        if ok_all and diff["clefs"] is None:
            for g in tally:
                groups[g]["everything"] += 1

    rows = [
        ("files refused although Gregorio accepts them", "refused", "accepted"),
        ("chants whose pitches and note shapes come back exactly", "notes", "chants"),
        ("chants whose syllables come back exactly, in order", "syllables", "chants"),
        ("chants where every syllable stays on its original first note", "anchors", "chants"),
        ("chants where every syllable keeps as many notes in its group", "groups", "chants"),
        ("chants whose bars come back exactly", "bars", "chants"),
        ("chants whose clefs come back exactly", "clefs", "chants"),
        ("chants where all of the above hold", "everything", "chants"),
        ("chants whose headers come back exactly, in order", "headers", "chants"),
        ("exports Gregorio accepts (gregorio -W -S)", "gregorio", "chants"),
        ("exports without a warning that the original does not give", "quiet", "chants"),
    ]
    folders = sorted(g for g in groups if g not in ("all", "repertoire", "."))
    order = ["all"]
    if len(folders) > 1:
        order += (["repertoire"] if "testsuite" in folders else []) + folders
    print("| measured over %s | %s |" % (args.folder, " | ".join(order)))
    print("|---|%s" % ("---|" * len(order)))
    for label, key, base in rows:
        print("| %s | %s |" % (label, " | ".join(pct(groups[g][key], groups[g][base]) for g in order)))
    print("\n%d files; %d refused by Gregorio as well (not counted)." %
          (groups["all"]["files"], groups["all"]["files"] - groups["all"]["accepted"]))
    print("Syllables with text: %d in the originals, %d in the exports." %
          (groups["all"]["syllables in"], groups["all"]["syllables out"]))
    for what in args.list:
        print("\n## %s (%d)" % (what, len(listed[what])))
        for name, why in listed[what]:
            print("%s: %s" % (name, why))
    if not args.keep:
        shutil.rmtree(out, ignore_errors=True)


if __name__ == "__main__":
    main()
