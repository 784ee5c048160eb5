#pragma once
// Windows-1252, the code page of the chant file's text.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace neumora {

QString DecodeCp1252(QByteArrayView bytes);
// The bytes, or nothing when some character has no Windows-1252 byte.
std::optional<QByteArray> EncodeCp1252(const QString& text);

} // namespace neumora
