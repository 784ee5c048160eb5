#pragma once
// A chant file's melody as a MusicXML score, its syllables taken as every export takes them.
#include "GabcDocument.h"

class CNMADoc;

namespace neumora {

// transpose: the playback settings' pitch, in semitones.
GabcWriteResult ExportMusicXml(const CNMADoc& doc, int transpose);
GabcFileResult ExportMusicXmlFile(const CNMADoc& doc, const QString& path, int transpose);

} // namespace neumora
