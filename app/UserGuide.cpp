#include "UserGuide.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QUrl>

namespace neumora {

QString FindUserGuide()
{
    const QString name = QStringLiteral("help/index.html");
    // Beside the program in the build tree, in the data folder of the prefix the program was
    // installed under, then in the folder it was configured for.
    const QString exeDir = QCoreApplication::applicationDirPath();
    for (const QString& dir : {exeDir, exeDir + QStringLiteral("/../share/neumora"), QStringLiteral(NEUMORA_DATA_DIR)}) {
        const QFileInfo guide(QDir(dir).filePath(name));
        if (guide.isFile())
            return guide.absoluteFilePath();
    }
    return {};
}

void ShowUserGuide(QWidget* parent)
{
    const QString guide = FindUserGuide();
    if (guide.isEmpty()) {
        QMessageBox::warning(parent, QStringLiteral("Neumora"),
            QStringLiteral("The user guide is not installed."));
        return;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(guide)))
        QMessageBox::warning(parent, QStringLiteral("Neumora"),
            QStringLiteral("No program to show the user guide was found. The guide is the file\n%1")
                .arg(QDir::toNativeSeparators(guide)));
}

} // namespace neumora
