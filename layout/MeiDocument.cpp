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
    QStringList notes;
    const std::vector<GabcSyllable> syllables = DocumentSyllables(doc, &notes);
    GabcWriteResult result = WriteMei(doc.m_notation, syllables);
    result.notes = notes + result.notes;
    return result;
}

GabcFileResult ExportMeiFile(const CNMADoc& doc, const QString& path)
{
    return SaveExportFile(path, ExportMei(doc));
}

} // namespace neumora
