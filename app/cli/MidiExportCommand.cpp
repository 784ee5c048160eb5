// --export to .mid: the chant's melody as a Standard MIDI File, played as the editor plays it.
#include "HeadlessCommands.h"

#include "ChantFile.h"
#include "MidiFile.h"
#include "NMADoc.h"
#include "PlaybackSettings.h"

#include <QTextStream>

namespace neumora {

bool IsMidiFileName(const QString& out)
{
    return out.endsWith(".mid", Qt::CaseInsensitive) || out.endsWith(".midi", Qt::CaseInsensitive);
}

int RunExportMidi(const QString& path, const QString& out)
{
    QTextStream err(stderr);
    CNMADoc doc;
    if (!ReadCommandChant(path, doc))
        return 1;
    const tagPlaybackSettings settings = tagPlaybackSettings::Load();
    const CPerformance perf = CPerformance::FromNotation(doc.m_notation, settings.pitch);
    QString error;
    if (!WriteMidiFile(out, MidiFileBytes(perf, settings.tempo, settings.voice, doc.m_notation.m_strTitle),
                       &error)) {
        err << "Cannot write " << out << ": " << error << "\n";
        return 1;
    }
    return 0;
}

} // namespace neumora
