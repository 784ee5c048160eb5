/*
 * Hands the notation and syllables that ExportWith supplies to the MusicXML writer, with the
 * transposition captured on the way; the file variant saves that same result.
 */
#include "MusicXmlDocument.h"

#include "MusicXml.h"
#include "NMADoc.h"

namespace neumora {

GabcWriteResult ExportMusicXml(const CNMADoc& doc, int transpose)
{
    return ExportWith(doc, [transpose](const CNotation& n, const std::vector<GabcSyllable>& syllables) {
        return WriteMusicXml(n, syllables, transpose);
    });
}

GabcFileResult ExportMusicXmlFile(const CNMADoc& doc, const QString& path, int transpose)
{
    return SaveExportFile(path, ExportMusicXml(doc, transpose));
}

} // namespace neumora
