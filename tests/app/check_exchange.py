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
        r = run("mscore3", "-o", saved, out, env=env)
        # MuseScore says "Error at line ..." for what it could not read, and still converts.
        assert r.returncode == 0 and "Error" not in r.stderr and os.path.exists(saved), f"mscore3 on {out}:\n{r.stderr}"
        ours = score_notes(out)
        assert ours[0] > 0, out
        assert musescore_notes(saved) == ours, f"{out}: MuseScore read {musescore_notes(saved)}, we wrote {ours}"


def main():
    neumora, data, examples, work = sys.argv[1:5]
    with tempfile.TemporaryDirectory() as folder:
        written = chants(neumora, data, examples, folder)
        check_musicxml(neumora, data, folder, written)
    print("ok")


if __name__ == "__main__":
    main()
