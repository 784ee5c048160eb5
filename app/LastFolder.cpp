/*
 * Stores one folder in the settings and checks it when read, since it may vanish in between.
 */
#include "LastFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace neumora {
namespace {

const char kLastFolderKey[] = "Settings/Last Folder";

} // namespace

QString ReadLastFolder(const QSettings& settings)
{
    const QString last = settings.value(QLatin1String(kLastFolderKey)).toString();
    if (last.isEmpty() || !QDir::isAbsolutePath(last) || !QFileInfo(last).isDir())
        return {};
    return last;
}

void RememberLastFolder(QSettings& settings, const QString& path)
{
    // Drops the file's name and makes the folder absolute, as ReadLastFolder requires: /a/b.nma
    // stores /a.
    settings.setValue(QLatin1String(kLastFolderKey), QFileInfo(path).absolutePath());
}

} // namespace neumora
