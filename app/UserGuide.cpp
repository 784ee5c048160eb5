#include "UserGuide.h"

#include "DataFolders.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QUrl>

namespace neumora {

QString FindUserGuide()
{
    for (const QString& dir : ProgramDataFolders()) {
        const QFileInfo guide(QDir(dir).filePath(QStringLiteral("help/index.html")));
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
