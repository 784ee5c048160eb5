#pragma once
// A chant file as MEI neume notation and back, its syllables placed and gathered as for GABC.
#include "GabcDocument.h"

namespace neumora {

GabcFileResult ImportMei(QByteArrayView bytes, CNMADoc& doc);
GabcFileResult ImportMeiFile(const QString& path, CNMADoc& doc);

GabcWriteResult ExportMei(const CNMADoc& doc);
GabcFileResult ExportMeiFile(const CNMADoc& doc, const QString& path);

} // namespace neumora
