"""Checks a chant file written by this program with an independent compound-file reader.

usage: check_olefile.py WRITER FOLDER
WRITER writes FOLDER/sample.nma and FOLDER/sample.contents (the stream it should hold).
"""
import os
import subprocess
import sys
import tempfile

import olefile

CLASS_ID = "574F6E95-E520-4561-81DA-F7DE40448329"


def main():
    writer = sys.argv[1]
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run([writer, folder], check=True)
        path = os.path.join(folder, "sample.nma")
        assert olefile.isOleFile(path), "not a compound file"
        with olefile.OleFileIO(path) as ole:
            # The lyric anchors stand beside the chant; a reader that knows only "Contents" finds the
            # whole chant, lyric lines included, there.
            assert ole.listdir() == [["Contents"], ["NeumoraLyrics"]], ole.listdir()
            assert ole.root.clsid == CLASS_ID, ole.root.clsid
            data = ole.openstream("Contents").read()
            assert ole.openstream("NeumoraLyrics").read()[:4] == b"NLYR"
        with open(os.path.join(folder, "sample.contents"), "rb") as f:
            expected = f.read()
        assert data == expected, "the Contents stream differs from what was written"
        assert data[:4] == b"\x03\x00\x00\x00", data[:4]
        assert b"A-ve\n" in data, "the lyric lines are not in the Contents stream"
    print("ok")


if __name__ == "__main__":
    main()
