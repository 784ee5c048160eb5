/*
 * Keeps the chosen suffix under one key of the user's settings and checks it against the known
 * formats on reading as well as on writing, so callers get svg, pdf, png or an empty string.
 */
#include "PictureOnSave.h"

#include <QSettings>

namespace neumora {
namespace {

const char kPictureOnSave[] = "Export/PictureOnSave";

bool Known(const QString& suffix)
{
    return suffix == QLatin1String("svg") || suffix == QLatin1String("pdf") || suffix == QLatin1String("png");
}

} // namespace

QString PictureOnSave()
{
    const QSettings settings(QStringLiteral("Copper Kettle"), QStringLiteral("Neumora"));
    const QString suffix = settings.value(kPictureOnSave).toString().toLower();
    return Known(suffix) ? suffix : QString();
}

void SetPictureOnSave(const QString& suffix)
{
    QSettings settings(QStringLiteral("Copper Kettle"), QStringLiteral("Neumora"));
    // Any other value removes the key, and the next read then finds nothing and answers empty.
    if (Known(suffix))
        settings.setValue(kPictureOnSave, suffix);
    else
        settings.remove(kPictureOnSave);
}

} // namespace neumora
