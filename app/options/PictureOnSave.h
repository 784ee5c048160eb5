#pragma once
// The user's choice of a picture written beside every chant file on save: "svg", "pdf", "png", or
// empty for none. Kept in the settings store, for all chants.
#include <QString>

namespace neumora {

QString PictureOnSave();
void SetPictureOnSave(const QString& suffix);

} // namespace neumora
