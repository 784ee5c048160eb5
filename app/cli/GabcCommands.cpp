// --import FILE.gabc (or FILE.mei) OUT.nma and --export FILE.nma OUT.gabc: GABC into a chant file
// and back.
#include "HeadlessCommands.h"

#include "ChantFile.h"
#include "GabcDocument.h"
#include "MeiDocument.h"
#include "NMADoc.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

namespace neumora {

void PrintExportNotes(QTextStream& err, const QString& path, const QStringList& notes)
{
    for (const QString& note : notes)
        err << path << ": " << note << "\n";
}

// The steps depend on their order: the font is loaded before the import that measures with it, and
// whether the fonts differ is asked after the import, when the lyrics have been laid out, but
// before OUT is written.
int RunImport(const QString& path, const QString& out)
{
    QTextStream err(stderr);
    // The lyrics are placed on the page, whose clef column the chant font measures.
    if (!LoadCommandChantFont())
        return 1;
    CNMADoc doc;
    // The name alone decides the reader: whatever is not named as MEI is read as GABC.
    const GabcFileResult read = IsMeiFileName(path) ? ImportMeiFile(path, doc) : ImportGabcFile(path, doc);
    if (!read.ok) {
        err << path << ": " << read.message << "\n";
        return 1;
    }
    // The lyrics were placed with fonts another program would measure otherwise: it imports them.
    if (FontsDiffer())
        return kHandOverToRender;
    // Printed only once this program is sure to finish the import; after a handover the other
    // program runs the whole command again, and the notes would appear twice.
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

// A file that fails does not stop the run or change the exit code: its JSON line carries the
// message and the result is still 0. Only a source that is not a folder (2) or a missing chant
// font (1) ends it early.
int RunRoundTripGabc(const QString& folder, const QString& out)
{
    QTextStream err(stderr);
    QTextStream report(stdout);
    if (!QFileInfo(folder).isDir()) {
        err << folder << ": not a folder\n";
        return 2;
    }
    if (!LoadCommandChantFont())
        return 1;
    const QDir source(QFileInfo(folder).absoluteFilePath());
    // The list is complete before the first export, so files written to an OUT inside the folder
    // are not picked up as sources. Sorting gives the report a steady order, which QDirIterator
    // does not promise.
    QStringList files;
    QDirIterator it(source.path(), {QStringLiteral("*.gabc")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    files.sort();
    for (const QString& path : files) {
        // The path below the folder is kept: a/b.gabc in it is reported as "a/b.gabc" and written
        // to a/b.gabc under OUT.
        const QString name = source.relativeFilePath(path);
        QJsonObject line{{"file", name}};
        // The way a user's chant goes: imported, saved, opened again and exported.
        CNMADoc imported;
        const GabcFileResult read = ImportGabcFile(path, imported);
        line["imported"] = read.ok;
        if (!read.ok) {
            line["message"] = read.message;
        } else {
            QString error;
            const QByteArray saved = WriteChantFileData(imported, &error);
            CNMADoc reopened;
            const ChantFileResult opened = ReadChantFileData(saved, reopened);
            // Empty data means the save failed, and its own error is reported rather than what
            // reading nothing gave. A refused chant stops here even when the read says ok.
            if (saved.isEmpty() || !opened.ok || opened.refused) {
                line["message"] = saved.isEmpty() ? error : opened.message;
            } else {
                const QString target = QDir(out).filePath(name);
                QDir().mkpath(QFileInfo(target).path());
                const GabcFileResult written = ExportGabcFile(reopened, target);
                // This key and "exportNotes" are present only when the export was tried; a reader
                // of the report must expect them to be absent after a failed import or reopening.
                line["exported"] = written.ok;
                if (!written.ok)
                    line["message"] = written.message;
                line["exportNotes"] = QJsonArray::fromStringList(written.notes);
            }
        }
        line["importNotes"] = QJsonArray::fromStringList(read.notes);
        report << QJsonDocument(line).toJson(QJsonDocument::Compact) << "\n";
    }
    return 0;
}

} // namespace neumora
