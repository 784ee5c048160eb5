#include "DataFolders.h"

#include "ChantFont.h"

#include <QCoreApplication>
#include <QDir>

namespace neumora {

QStringList ProgramDataFolders()
{
    const QString exeDir = QCoreApplication::applicationDirPath();
    QStringList folders;
    // Beside the program (the build), from bin/ or from libexec/neumora/ (the editor and the headless
    // program) to share/neumora, then where it was to be installed.
    for (const QString& dir : {exeDir, exeDir + QStringLiteral("/../share/neumora"),
             exeDir + QStringLiteral("/../../share/neumora"), QStringLiteral(NEUMORA_DATA_DIR)}) {
        if (!dir.isEmpty() && QDir::isAbsolutePath(dir))
            folders << QDir::cleanPath(dir);
    }
    folders.removeDuplicates();
    return folders;
}

QStringList ChantFontCandidates()
{
    QStringList files;
    for (const QString& dir : ProgramDataFolders())
        files << QDir(dir).filePath(QString::fromLatin1(kChantFontFileName));
    return files;
}

} // namespace neumora
