#include "MusicXmlDocument.h"

#include "MusicXml.h"
#include "NMADoc.h"

namespace neumora {

GabcWriteResult ExportMusicXml(const CNMADoc& doc, int transpose)
{
    QStringList notes;
    const std::vector<GabcSyllable> syllables = DocumentSyllables(doc, &notes);
    GabcWriteResult result = WriteMusicXml(doc.m_notation, syllables, transpose);
    result.notes = notes + result.notes;
    return result;
}

GabcFileResult ExportMusicXmlFile(const CNMADoc& doc, const QString& path, int transpose)
{
    return SaveExportFile(path, ExportMusicXml(doc, transpose));
}

} // namespace neumora
