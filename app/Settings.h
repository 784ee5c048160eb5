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

// Sets the value only when it differs from the stored one: a store that is set is written out
// whole, and a run that changed nothing should leave the file as it was.
inline void SetIfChanged(QSettings& settings, const QString& key, const QVariant& value)
{
    QVariant stored = settings.value(key);
    if (stored.isValid() && stored.convert(value.metaType()) && stored == value)
        return;
    settings.setValue(key, value);
}

} // namespace neumora
