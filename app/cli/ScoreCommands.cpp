// --export FILE.nma OUT.musicxml and OUT.mei: the chant for score editors, transposed as playback
// transposes it, and for digital musicology as neume notation.
#include "HeadlessCommands.h"

#include "ChantFile.h"
#include "MeiDocument.h"
#include "MusicXmlDocument.h"
#include "NMADoc.h"
#include "PlaybackSettings.h"

#include <QTextStream>

namespace neumora {

bool IsMusicXmlFileName(const QString& out)
{
    return out.endsWith(".musicxml", Qt::CaseInsensitive);
}

bool IsMeiFileName(const QString& out)
{
    return out.endsWith(".mei", Qt::CaseInsensitive);
}

int RunExportScore(const QString& path, const QString& out)
{
    QTextStream err(stderr);
    CNMADoc doc;
    if (!ReadCommandChantToLayOut(path, doc))
        return 1;
    const GabcFileResult written = IsMeiFileName(out) ? ExportMeiFile(doc, out)
                                                      : ExportMusicXmlFile(doc, out, tagPlaybackSettings::Load().pitch);
    PrintExportNotes(err, out, written.notes);
    if (!written.ok) {
        err << written.message << "\n";
        return 1;
    }
    return 0;
}

} // namespace neumora
