#include "ChantMidiFile.h"

#include "MidiFile.h"
#include "Notation.h"
#include "Performance.h"

bool WriteChantMidi(const CNotation& notation, const tagPlaybackSettings& settings, const QString& path,
                    QString* error)
{
    const CPerformance perf = CPerformance::FromNotation(notation, settings.pitch);
    return WriteMidiFile(path, MidiFileBytes(perf, settings.tempo, settings.voice, notation.m_strTitle), error);
}
