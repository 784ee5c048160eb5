"""Checks a chant file written by this program with an independent compound-file reader.

usage: check_olefile.py WRITER FOLDER
WRITER writes FOLDER/sample.nma and FOLDER/sample.contents (the stream it should hold), and compound
files of every placement of a stream, listed in FOLDER/shapes.txt as "FILE NAME SIZE" a stream; stream
i of a file holds the bytes (k * 7 + i) & 0xFF for k from 0.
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
        check_shapes(folder)
    print("ok")


def check_shapes(folder):
    streams = {}
    with open(os.path.join(folder, "shapes.txt")) as f:
        for line in f:
            name, stream, size = line.split()
            streams.setdefault(name, []).append((stream, int(size)))
    assert streams, "no shapes were written"
    for name, expected in streams.items():
        path = os.path.join(folder, name)
        with olefile.OleFileIO(path) as ole:
            assert ole.root.clsid == CLASS_ID, (name, ole.root.clsid)
            assert sorted(ole.listdir()) == sorted([s] for s, _ in expected), (name, ole.listdir())
            for seed, (stream, size) in enumerate(expected):
                data = ole.openstream(stream).read()
                want = bytes((k * 7 + seed) & 0xFF for k in range(size))
                assert data == want, f"{name}: {stream} differs ({len(data)} bytes read of {size})"


if __name__ == "__main__":
    main()
