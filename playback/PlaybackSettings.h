#pragma once
// What the user chose for hearing chants: transposition, tempo, voice and where the sound goes.
// Kept in the per-user settings store under "Playback".
#include "Performance.h"

#include <QList>
#include <QString>

struct tagPlaybackVoice
{
    int program;    // General MIDI program, 0 ... 127
    const char* name;
};

struct tagPlaybackSettings
{
    int pitch = 0;          // semitones, CPerformance::MIN_TRANSPOSE ... MAX_TRANSPOSE
    int tempo = CPerformance::DEFAULT_TEMPO;   // beats per minute
    int voice = 52;         // General MIDI program
    QString output;         // empty: the built-in synthesizer; else the name of a MIDI output port

    // Read with every value brought into its range.
    static tagPlaybackSettings Load();
    void Save() const;
};

namespace neumora {

// The voices offered to the user, choir first.
const QList<tagPlaybackVoice>& PlaybackVoices();

} // namespace neumora
