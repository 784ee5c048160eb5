// --export FILE.nma OUT.gabc, OUT.mei and OUT.musicxml: the chant as text for chant databases, for
// digital musicology as neume notation, and for score editors transposed as playback transposes it.
#include "HeadlessCommands.h"

#include "ChantFile.h"
#include "GabcDocument.h"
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
    if (const QString defect = ChantDefect(doc); !defect.isEmpty()) {
        err << DamagedChantMessage(out, defect, false) << "\n";
        return 1;
    }
    const GabcWriteResult text = IsMeiFileName(out) ? ExportMei(doc)
        : IsMusicXmlFileName(out) ? ExportMusicXml(doc, tagPlaybackSettings::Load().pitch)
                                  : ExportGabc(doc);
    // The page was laid out with fonts another program would measure otherwise: it writes the file.
    if (FontsDiffer())
        return kHandOverToRender;
    const GabcFileResult written = SaveExportFile(out, text);
    PrintExportNotes(err, out, written.notes);
    if (!written.ok) {
        err << written.message << "\n";
        return 1;
    }
    return 0;
}

} // namespace neumora
