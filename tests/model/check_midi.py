"""neumora --export FILE.nma OUT.mid, read back by an independent MIDI reader: a format 0 file
of one track whose notes are the performance Neumora makes of the chant, with the tempo, voice
and transposition of the playback settings (defaults, then values from the settings file).

usage: check_midi.py NEUMORA WRITE_PERFORMANCE_SAMPLE
"""
import json
import os
import subprocess
import sys
import tempfile

import mido


def run(*args, env=None):
    return subprocess.run(list(args), capture_output=True, text=True, timeout=60, env=env)


def notes_of(midi):
    """(key, start, length) of every note, from note-on and note-off messages."""
    sounding, notes, tick = {}, [], 0
    for msg in midi.tracks[0]:
        tick += msg.time
        if msg.type == "note_on" and msg.velocity > 0:
            assert msg.note not in sounding, f"key {msg.note} struck twice at {tick}"
            sounding[msg.note] = tick
        elif msg.type in ("note_off", "note_on"):
            start = sounding.pop(msg.note)
            notes.append([msg.note, start, tick - start])
    assert not sounding, sounding
    return sorted(notes, key=lambda n: n[1]), tick


def check(neumora, writer, folder, pitch, tempo, voice):
    env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(folder, "config"))
    if (pitch, tempo, voice) != (0, 160, 52):
        os.makedirs(os.path.join(folder, "config", "Copper Kettle"))
        with open(os.path.join(folder, "config", "Copper Kettle", "Neumora.conf"), "w") as f:
            f.write(f"[Playback]\nPitch={pitch}\nTempo={tempo}\nVoice={voice}\n")
    r = run(writer, folder, str(pitch))
    assert r.returncode == 0, r.stderr
    out = os.path.join(folder, "chant.mid")
    r = run(neumora, "--export", os.path.join(folder, "chant.nma"), out, env=env)
    assert r.returncode == 0, r.stderr
    with open(os.path.join(folder, "expected.json")) as f:
        expected = json.load(f)

    midi = mido.MidiFile(out)
    assert midi.type == 0 and len(midi.tracks) == 1, (midi.type, len(midi.tracks))
    assert midi.ticks_per_beat == 480
    meta = {m.type: m for m in midi.tracks[0] if m.is_meta}
    assert meta["track_name"].name == "Kyrie"
    assert meta["set_tempo"].tempo == 60_000_000 // tempo, meta["set_tempo"]
    programs = [m.program for m in midi.tracks[0] if m.type == "program_change"]
    assert programs == [voice], programs
    notes, end = notes_of(midi)
    assert notes == expected["notes"], (notes, expected["notes"])
    assert end == expected["end"], (end, expected["end"])
    assert len(notes) == 15 and notes[0][0] == 60 + pitch
    # The porrectus turns down and back; the distropha strikes its pitch twice.
    porrectus, distropha = [n[0] for n in notes[8:11]], [n[0] for n in notes[12:14]]
    assert porrectus[0] == porrectus[2] > porrectus[1], porrectus
    assert distropha[0] == distropha[1], distropha


def main():
    neumora, writer = sys.argv[1:3]
    with tempfile.TemporaryDirectory() as folder:
        check(neumora, writer, folder, 0, 160, 52)
    with tempfile.TemporaryDirectory() as folder:
        check(neumora, writer, folder, -5, 90, 19)

    # A file that cannot be written: a message and exit status 1, nothing left behind.
    with tempfile.TemporaryDirectory() as folder:
        run(writer, folder, "0")
        out = os.path.join(folder, "missing", "chant.mid")
        r = run(neumora, "--export", os.path.join(folder, "chant.nma"), out)
        assert r.returncode == 1 and "Cannot write" in r.stderr, (r.returncode, r.stderr)
        assert not os.path.exists(os.path.dirname(out))


if __name__ == "__main__":
    main()
