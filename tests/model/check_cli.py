"""The headless command line: --new writes a chant that an independent reader opens, --info
prints it as JSON, and files that cannot be opened give the message and exit status 1. Without
a display or a desktop login, commands stay quiet, and a wrong option is told as such. A headless
command loads no widgets, sound, MIDI or printing library.

usage: check_cli.py NEUMORA
"""
import json
import os
import subprocess
import sys
import tempfile

import olefile


# A console without a desktop: no display, no runtime folder, no platform chosen.
BARE = {k: v for k, v in os.environ.items()
        if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR")}


def run(*args, env=None):
    return subprocess.run(list(args), capture_output=True, text=True, timeout=60, env=env)


def main():
    neumora = sys.argv[1]
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "new.nma")
        r = run(neumora, "--new", path, env=BARE)
        assert r.returncode == 0 and r.stderr == "", r.stderr
        with olefile.OleFileIO(path) as ole:
            assert ole.root.clsid == "574F6E95-E520-4561-81DA-F7DE40448329"
            contents = ole.openstream("Contents").read()
        assert contents[:16] == bytes.fromhex("03000000 52030000 4C040000 1200 0100")

        r = run(neumora, "--info", path)
        assert r.returncode == 0, r.stderr
        info = json.loads(r.stdout)
        assert info["page"] == {"width": 850, "height": 1100}, info["page"]
        assert (info["paper"], info["orientation"]) == (18, 1)
        assert info["margins"] == {"left": 100, "top": 100, "right": 100, "bottom": 100}
        assert info["fonts"]["note"] == {"face": "QX Chant", "size": 300}
        assert info["fonts"]["initial"] == {"face": "Arial", "size": 400}
        assert info["show"] == {"title": 1, "mode": 1, "initial": 1, "lyrics": 1}
        assert info["texts"] == {"title": "Title", "lyrics": "", "mode": "VIII a", "initial": "A"}
        assert info["clef"] == {"do": 1, "flat": 0, "line": 3}
        assert (info["spacing"], info["notes"]) == (10, [])

        # A bare stream with one note: the record as laid out.
        bare = os.path.join(folder, "bare.nma")
        with open(bare, "wb") as f:
            f.write(contents[:-4] + bytes.fromhex("01000000 4C 01100000 00000000 05000000"))
        info = json.loads(run(neumora, "--info", bare).stdout)
        assert info["notes"] == [{"glyph": "L", "code": 0x4C, "flags": 1 | 0x1000,
                                  "complexPart": 0, "step": 5, "gap": 10,
                                  "rect": {"left": 0, "top": 0, "right": 10, "bottom": -10}}]

        cut = os.path.join(folder, "cut.nma")
        with open(cut, "wb") as f:
            f.write(contents[:-2])
        # A file that is not a chant of this version would print the defaults as if it held them.
        text = os.path.join(folder, "text.nma")
        with open(text, "w") as f:
            f.write("Kyrie eleison\n")
        for bad, message in ((cut, "Unexpected file format."),
                             (os.path.join(folder, "missing.nma"), "Failed to open document."),
                             (text, "Unsupported format.  Creating an empty document.")):
            r = run(neumora, "--info", bad)
            assert r.returncode == 1 and r.stdout == "", (r.returncode, r.stdout)
            assert message in r.stderr, r.stderr

        # What the dynamic loader opens for a command (LD_DEBUG names every file on stderr).
        traced = dict(os.environ, LD_DEBUG="files")
        for args in (("--info", path), ("--export", path, os.path.join(folder, "page.pdf")),
                     ("--export", path, os.path.join(folder, "page.mid"))):
            r = run(neumora, *args, env=traced)
            assert r.returncode == 0, r.stderr[-2000:]
            # A PDF too is written on Qt Core alone: no graphics library, no platform.
            for library in ("libQt6Gui", "libQt6Widgets", "libQt6PrintSupport", "libcups", "libfluidsynth",
                            "librtmidi", "libjack", "libasound", "libgsf", "libgio", "libxml2"):
                assert "/" + library not in r.stderr, (args, library)
            assert "/platforms/" not in r.stderr, args

        r = run(neumora, "--new", os.path.join(folder, "gone", "x.nma"))
        assert r.returncode == 1 and "No such file or directory" in r.stderr, r.stderr

        # The option is wrong, whether or not there is a display to ask for.
        r = run(neumora, "--bogus", env=BARE)
        assert r.returncode == 1 and "Unknown option" in r.stderr and "display" not in r.stderr, r.stderr
        # The editor itself needs a display, and says so without naming files of the source tree.
        r = run(neumora, path, env=BARE)
        assert r.returncode == 1 and "graphical display" in r.stderr, r.stderr
        assert "scripts/" not in r.stderr, r.stderr
    print("ok")


if __name__ == "__main__":
    main()
