// --import FILE.gabc (or FILE.mei) OUT.nma and --export FILE.nma OUT.gabc: GABC into a chant file
// and back.
#include "HeadlessCommands.h"

#include "ChantFile.h"
#include "ChantFont.h"
#include "GabcDocument.h"
#include "MeiDocument.h"
#include "NMADoc.h"

#include <QTextStream>

namespace neumora {

void PrintExportNotes(QTextStream& err, const QString& path, const QStringList& notes)
{
    for (const QString& note : notes)
        err << path << ": " << note << "\n";
}

int RunImport(const QString& path, const QString& out)
{
    QTextStream err(stderr);
    // The lyrics are placed on the page, whose clef column the chant font measures.
    if (!LoadCommandChantFont())
        return 1;
    CNMADoc doc;
    const GabcFileResult read = IsMeiFileName(path) ? ImportMeiFile(path, doc) : ImportGabcFile(path, doc);
    if (!read.ok) {
        err << path << ": " << read.message << "\n";
        return 1;
    }
    PrintExportNotes(err, path, read.notes);
    const ChantFileResult written = WriteChantFile(out, doc);
    if (!written.ok) {
        err << out << ": " << written.message << "\n";
        return 1;
    }
    return 0;
}

int RunExportGabc(const QString& path, const QString& out)
{
    return RunExportScore(path, out);
}

} // namespace neumora
