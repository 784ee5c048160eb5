"""The built-in synthesizer renders a short chant into a WAV file; the fundamental of every
note, measured in the middle of its second, must be the key the chant asks for, in order.

usage: check_wav_pitches.py RENDER_CHANT_WAV
"""
import os
import subprocess
import sys
import tempfile
import wave

import numpy

# do mi sol te(flat) me(flat) ti(flat, below) [bar, a silent second] mi, all up a whole tone.
EXPECTED = [62, 66, 69, 72, 65, 60, None, 66]


def fundamental(samples, rate):
    """The lowest partial of the note: the strongest peak of the spectrum, then halved while a
    clear peak stands at half its frequency (a voice's octave partial can outweigh its
    fundamental)."""
    window = samples * numpy.hanning(len(samples))
    spectrum = numpy.abs(numpy.fft.rfft(window, 8 * len(window)))
    freqs = numpy.fft.rfftfreq(8 * len(window), 1 / rate)

    def peak_near(freq):
        lo, hi = numpy.searchsorted(freqs, [freq * 0.97, freq * 1.03])
        i = lo + int(numpy.argmax(spectrum[lo:hi]))
        return i, spectrum[i]

    lo = numpy.searchsorted(freqs, 60)
    i = lo + int(numpy.argmax(spectrum[lo:]))
    strongest = spectrum[i]
    while freqs[i] / 2 > 60:
        j, height = peak_near(freqs[i] / 2)
        if height < 0.2 * strongest:
            break
        i = j
    a, b, c = spectrum[i - 1], spectrum[i], spectrum[i + 1]
    shift = 0.5 * (a - c) / (a - 2 * b + c)
    return freqs[i] + shift * (freqs[1] - freqs[0])


def main():
    with tempfile.TemporaryDirectory() as folder:
        out = os.path.join(folder, "chant.wav")
        r = subprocess.run([sys.argv[1], out], capture_output=True, text=True, timeout=120)
        assert r.returncode == 0, r.stderr
        with wave.open(out) as w:
            assert (w.getnchannels(), w.getsampwidth()) == (2, 2)
            rate = w.getframerate()
            data = numpy.frombuffer(w.readframes(w.getnframes()), dtype="<i2").astype(float)
    mono = data.reshape(-1, 2).mean(axis=1)
    assert len(mono) >= rate * len(EXPECTED), len(mono) / rate
    loudest = numpy.abs(mono).max()
    assert loudest > 1000, f"the render is silent ({loudest})"
    found = []
    for n, key in enumerate(EXPECTED):
        middle = mono[int((n + 0.25) * rate):int((n + 0.75) * rate)]
        if key is None:
            assert numpy.abs(middle).max() < loudest / 10, f"note {n}: sound in the pausa"
            found.append(None)
            continue
        freq = fundamental(middle, rate)
        measured = 69 + 12 * numpy.log2(freq / 440)
        found.append(round(float(measured), 2))
        assert abs(measured - key) < 0.3, f"note {n}: expected key {key}, measured {measured:.2f} ({freq:.1f} Hz)"
    print("measured keys:", found)


if __name__ == "__main__":
    main()
