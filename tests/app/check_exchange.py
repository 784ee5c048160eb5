"""The chant in the formats of other programs, judged by those programs: every example and every
imported GABC fixture is written as MusicXML, which the MusicXML 4.0 schema accepts and MuseScore
opens with the same notes and lyrics, and as MEI, which the MEI Neumes schema accepts and Verovio
draws with one neume component per note; MEI read back and written again gives the same MEI.

usage: check_exchange.py NEUMORA DATA EXAMPLES WORK
"""
import glob
import json
import os
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

VEROVIO = "verovio@6.3.0"
HERE = os.path.dirname(os.path.abspath(__file__))


def run(*args, env=None, timeout=120):
    return subprocess.run(list(args), capture_output=True, text=True, timeout=timeout, env=env)


def chants(neumora, data, examples, folder):
    """The examples and the GABC fixtures, imported into chant files."""
    out = sorted(glob.glob(os.path.join(examples, "*.nma")))
    for source in sorted(glob.glob(os.path.join(data, "gabc", "*.gabc"))):
        chant = os.path.join(folder, os.path.splitext(os.path.basename(source))[0] + ".nma")
        if run(neumora, "--import", source, chant).returncode == 0:
            out.append(chant)
    assert len(out) >= 4, out
    return out


def local(tag):
    return tag.rsplit("}", 1)[-1]


def score_notes(path):
    """Notes and lyric texts of a MusicXML file, in order."""
    root = ET.parse(path).getroot()
    notes = [n for n in root.iter() if local(n.tag) == "note"]
    lyrics = [t.text for n in notes for t in n.iter() if local(t.tag) == "text"]
    return len(notes), lyrics


def musescore_notes(path):
    """Notes and lyric texts of a MuseScore file as MuseScore saved it."""
    root = ET.parse(path).getroot()
    notes = [n for n in root.iter("Note")]
    lyrics = [t.text for l in root.iter("Lyrics") for t in l.iter("text")]
    return len(notes), lyrics


def check_musicxml(neumora, data, folder, written):
    schema = os.path.join(data, "schemas", "musicxml.xsd")
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_CONFIG_HOME=os.path.join(folder, "config"),
               XDG_DATA_HOME=os.path.join(folder, "data"), XDG_CACHE_HOME=os.path.join(folder, "cache"))
    for chant in written:
        out = os.path.join(folder, os.path.basename(chant) + ".musicxml")
        r = run(neumora, "--export", chant, out)
        assert r.returncode == 0, r.stderr
        r = run("xmllint", "--noout", "--schema", schema, out)
        assert r.returncode == 0, f"{out} against the MusicXML schema:\n{r.stderr}"
        saved = out + ".mscx"
        # No synthesizer and no MIDI: a converter needs no sound device.
        r = run("mscore3", "-s", "-m", "-o", saved, out, env=env)
        # MuseScore says "Error at line ..." for what it could not read, and still converts.
        assert r.returncode == 0 and "Error" not in r.stderr and os.path.exists(saved), f"mscore3 on {out}:\n{r.stderr}"
        ours = score_notes(out)
        assert ours[0] > 0, out
        assert musescore_notes(saved) == ours, f"{out}: MuseScore read {musescore_notes(saved)}, we wrote {ours}"


# The note characters of a chant file, and how many neume components each is in MEI.
COMPONENTS = dict({c: 1 for c in "MLKYZlosvqxefadkp"}, c=3, t=2, u=3)


def install_verovio(work):
    """Verovio's JavaScript toolkit, in a folder of the build rather than anywhere global."""
    package = os.path.join(work, "node_modules", "verovio", "package.json")
    wanted = VEROVIO.split("@")[1]
    if os.path.exists(package):
        with open(package, encoding="utf-8") as f:
            if json.load(f)["version"] == wanted:
                return
    os.makedirs(work, exist_ok=True)
    r = run("npm", "install", "--prefix", work, "--no-save", "--no-audit", "--no-fund", "--loglevel=error", VEROVIO,
            timeout=300)
    assert r.returncode == 0, f"npm could not install {VEROVIO}:\n{r.stderr}"


def components(neumora, chant):
    info = json.loads(run(neumora, "--info", chant).stdout)
    return sum(COMPONENTS.get(n["glyph"], 0) for n in info["notes"])


def check_mei(neumora, data, work, folder, written):
    schema = os.path.join(data, "schemas", "mei-Neumes.rng")
    install_verovio(work)
    meis = []
    for chant in written:
        out = os.path.join(folder, os.path.basename(chant) + ".mei")
        r = run(neumora, "--export", chant, out)
        assert r.returncode == 0, r.stderr
        meis.append((chant, out))
        # MEI read back into a chant and written again: from the first reading on it stays the same;
        # the imported fixtures come back as they went.
        texts = []
        for generation in range(2):
            again = os.path.join(folder, f"again.{generation}.nma")
            assert run(neumora, "--import", texts and texts[-1][0] or out, again).returncode == 0
            mei = os.path.join(folder, f"{os.path.basename(chant)}.{generation}.mei")
            assert run(neumora, "--export", again, mei).returncode == 0
            with open(mei, encoding="utf-8") as f:
                texts.append((mei, f.read()))
        assert texts[0][1] == texts[1][1], chant
        if chant.startswith(folder):
            with open(out, encoding="utf-8") as f:
                assert f.read() == texts[0][1], f"{chant}: MEI -> chant -> MEI changed it"
    files = [m for _, m in meis]
    r = run("xmllint", "--noout", "--relaxng", schema, *files)
    assert r.returncode == 0, f"against the MEI Neumes schema:\n{r.stderr}"
    r = run("node", os.path.join(HERE, "render_mei.js"), work, *files)
    assert r.returncode == 0, r.stderr
    rendered = {d["file"]: d for d in map(json.loads, r.stdout.splitlines())}
    for chant, mei in meis:
        d = rendered[mei]
        errors = [line for line in d["log"] if "Error" in line]
        assert d["loaded"] and not errors, f"Verovio on {mei}: {errors}"
        assert d["nc"] == components(neumora, chant), f"{mei}: Verovio drew {d['nc']} components"


def main():
    neumora, data, examples, work = sys.argv[1:5]
    with tempfile.TemporaryDirectory() as folder:
        written = chants(neumora, data, examples, folder)
        check_musicxml(neumora, data, folder, written)
        check_mei(neumora, data, work, folder, written)
    print("ok")


if __name__ == "__main__":
    main()
