// The per-user settings store of the program.
#pragma once

#include <QSettings>

namespace neumora {

class CAppSettings : public QSettings {
public:
    CAppSettings()
        : QSettings(QStringLiteral("Copper Kettle"), QStringLiteral("Neumora"))
    {
    }
};

} // namespace neumora
