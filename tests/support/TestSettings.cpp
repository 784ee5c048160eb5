#include "TestSettings.h"

#include "Settings.h"

#include <QTemporaryDir>

namespace neumora::test {

void ClearSettings()
{
    // Each test process has a settings folder of its own, since the tests run side by side.
    static QTemporaryDir folder;
    static const bool isolated = [] {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
        return true;
    }();
    Q_UNUSED(isolated);
    CAppSettings settings;
    settings.clear();
    settings.sync();
}

} // namespace neumora::test
