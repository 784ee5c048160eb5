/*
 * Works out a chant's sung notes at the settings' pitch and hands them, with tempo, voice and
 * title, to the MIDI file writer.
 */
#include "ChantMidiFile.h"

#include "ChantFile.h"
#include "MidiFile.h"
#include "Notation.h"
#include "Performance.h"

namespace neumora {

bool WriteChantMidi(const CNotation& notation, const tagPlaybackSettings& settings, const QString& path,
                    QString* error)
{
    // Checked before the path is touched, so a damaged chant cannot replace an existing file.
    if (const QString defect = neumora::NotationDefect(notation); !defect.isEmpty()) {
        if (error)
            *error = QStringLiteral("the chant is damaged (%1). The file was left as it was").arg(defect);
        return false;
    }
    const CPerformance perf = CPerformance::FromNotation(notation, settings.pitch);
    return neumora::WriteMidiFile(path, neumora::MidiFileBytes(perf, settings.tempo, settings.voice, notation.m_strTitle), error);
}

} // namespace neumora
