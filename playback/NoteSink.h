#pragma once
// Where a playing chant's notes go: the built-in synthesizer or a MIDI output port. The player
// calls these from its own thread, one call at a time.

class CNoteSink
{
public:
    virtual ~CNoteSink() = default;
    virtual void SetProgram(int program) = 0;
    virtual void NoteOn(int key, int velocity) = 0;
    virtual void NoteOff(int key) = 0;
    // Silences everything still sounding (stop, or the end of the chant).
    virtual void AllNotesOff() = 0;
};
