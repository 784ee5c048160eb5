#pragma once
// MEI neume notation (the Music Encoding Initiative's Neumes module): reading a chant encoded there,
// as chant databases and web editors of neumes keep it, into the records, clef and texts of a chant.
// The writer lives with the layout, which names the neumes' shapes.
#include "Gabc.h"

#include <QByteArrayView>
#include <QString>

namespace neumora {

// Files larger than this are refused unread: a chant of 3276 records in MEI is far smaller.
inline constexpr qint64 kMaxMeiFileSize = 64 * 1024 * 1024;

// The first staff's first layer of the first score; what has no equivalent is listed once per kind
// in chant.notes. A file that is not MEI, or not well-formed, is refused with the line and column.
GabcReadResult ReadMei(QByteArrayView bytes);
GabcReadResult ReadMeiFile(const QString& path);

} // namespace neumora
