/*
 * Joins the MEI reader and writer to the import and export steps used for GABC; only parsing and
 * writing are MEI's own, and results pass through unchanged.
 */
#include "MeiDocument.h"

#include "Mei.h"
#include "MeiWriter.h"
#include "NMADoc.h"

namespace neumora {

GabcFileResult ImportMei(QByteArrayView bytes, CNMADoc& doc)
{
    return ImportReadChant(ReadMei(bytes), doc);
}

GabcFileResult ImportMeiFile(const QString& path, CNMADoc& doc)
{
    return ImportReadChant(ReadMeiFile(path), doc);
}

GabcWriteResult ExportMei(const CNMADoc& doc)
{
    return ExportWith(doc, WriteMei);
}

GabcFileResult ExportMeiFile(const CNMADoc& doc, const QString& path)
{
    return SaveExportFile(path, ExportMei(doc));
}

} // namespace neumora
