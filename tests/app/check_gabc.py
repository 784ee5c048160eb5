"""GABC on the command line: --import reads a GABC file into a chant file, --export writes a
chant file as GABC, and Gregorio accepts every file written (the examples, imported chants and
their exports again). Damaged GABC is refused with its line and column and no chant file.

usage: check_gabc.py NEUMORA DATA EXAMPLES
"""
import glob
import json
import os
import subprocess
import sys
import tempfile


def run(*args):
    return subprocess.run(list(args), capture_output=True, text=True, timeout=60)


def gregorio_accepts(path):
    # -S writes the GregorioTeX to stdout; -W prints warnings too. A good file gives neither.
    r = run("gregorio", "-W", "-S", path)
    assert r.returncode == 0 and not r.stderr.strip(), f"gregorio on {path}:\n{r.stderr}"


def main():
    neumora, data, examples = sys.argv[1:4]
    with tempfile.TemporaryDirectory() as folder:
        written = []
        for source in sorted(glob.glob(os.path.join(data, "gabc", "*.gabc"))):
            name = os.path.splitext(os.path.basename(source))[0]
            chant = os.path.join(folder, name + ".nma")
            r = run(neumora, "--import", source, chant)
            if name == "unclosed":
                assert r.returncode == 1, r
                assert "line 4, column 2" in r.stderr, r.stderr
                assert not os.path.exists(chant)
                continue
            assert r.returncode == 0, r.stderr
            info = json.loads(run(neumora, "--info", chant).stdout)
            assert info["notes"], name
            if name == "features":
                # What has no equivalent is listed under the file's name.
                assert "oriscus" not in r.stderr
                assert "<alt>" not in r.stderr
                assert info["texts"]["mode"] == "Ant. 2", info["texts"]
                assert info["clef"] == {"do": 0, "flat": 0, "line": 3}, info["clef"]
            if name == "populus-sion":
                assert info["texts"]["title"] == "Populus Sion"
                assert info["texts"]["initial"] == "P"
                assert info["texts"]["mode"] == "VII"
                assert "pu" in info["texts"]["lyrics"]
            written.append(chant)
        written += sorted(glob.glob(os.path.join(examples, "*.nma")))
        assert len(written) >= 4, written
        for chant in written:
            out = os.path.join(folder, os.path.basename(chant) + ".gabc")
            r = run(neumora, "--export", chant, out)
            assert r.returncode == 0, r.stderr
            gregorio_accepts(out)
            # Read back and written again, the GABC settles: from the second writing on it stays
            # the same (the first import may give a syllable wider than its notes some room).
            texts = []
            for generation in range(2):
                again = os.path.join(folder, "again.nma")
                assert run(neumora, "--import", out, again).returncode == 0
                out = os.path.join(folder, f"{os.path.basename(chant)}.{generation}.gabc")
                assert run(neumora, "--export", again, out).returncode == 0
                gregorio_accepts(out)
                with open(out, encoding="utf-8") as f:
                    texts.append(f.read())
            assert texts[0] == texts[1], chant

        # A syllable with no notes before a space, and a space before the first syllable.
        for n, body in enumerate((b"name: a;\n%%\nA(/)\n", b"%%\n(/)0")):
            source, chant = os.path.join(folder, f"space{n}.gabc"), os.path.join(folder, f"space{n}.nma")
            with open(source, "wb") as f:
                f.write(body)
            assert run(neumora, "--import", source, chant).returncode == 0
            out = os.path.join(folder, f"space{n}.out.gabc")
            r = run(neumora, "--export", chant, out)
            assert r.returncode == 0, r
            with open(out, encoding="utf-8") as f:
                assert "(/)" in f.read(), out
            # The untitled chant gives GABC an empty name, which Gregorio warns of and accepts.
            g = run("gregorio", "-W", "-S", out)
            assert g.returncode == 0, g.stderr
            assert all("name" in line for line in g.stderr.splitlines() if line.strip()), g.stderr

        r = run(neumora, "--import", os.path.join(data, "gabc", "populus-sion.gabc"))
        assert r.returncode == 2 and "--import needs one output file" in r.stderr, r
    print("ok")


if __name__ == "__main__":
    main()
