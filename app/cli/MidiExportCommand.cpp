// --export to .mid: the chant's melody as a Standard MIDI File, played as the editor plays it.
#include "HeadlessCommands.h"

#include "ChantFile.h"
#include "ChantMidiFile.h"
#include "NMADoc.h"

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
    QString error;
    if (!WriteChantMidi(doc.m_notation, tagPlaybackSettings::Load(), out, &error)) {
        err << "Cannot write " << out << ": " << error << "\n";
        return 1;
    }
    return 0;
}

} // namespace neumora
