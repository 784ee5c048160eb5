// Makes the chant font "QX Chant" available to the program's fonts.
#pragma once

#include <QString>

namespace neumora {

constexpr const char* kChantFontFamily = "QX Chant";
constexpr const char* kChantFontFileName = "QXChant.ttf";

// Loads QXChant.ttf from beside the executable or from the installed data folder (never from
// the current directory). Succeeds at once when the font is already loaded, and also when no
// usable file is found (none at all, or a damaged one) but the family is installed on the
// system. On failure *error (when given) holds a sentence for the user, with the system's
// reason where there is one.
bool LoadChantFont(QString* error);
// The same search over the given files, in order.
bool LoadChantFontFrom(const QStringList& candidates, QString* error);

// Loads one font file, which must hold the family "QX Chant". Loading the same file again
// succeeds without adding it twice. Needs a QGuiApplication.
bool LoadChantFontFile(const QString& path, QString* error);

// The files LoadChantFont tries, in order.
QStringList ChantFontCandidates();

} // namespace neumora
