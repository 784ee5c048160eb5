#pragma once
// A GABC file as a whole chant and back: the records, clef and texts of the reader and writer, with
// the lyric lines placed under the notes and gathered from them on this page.
#include "Gabc.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <functional>

class CNMADoc;

namespace neumora {

struct GabcFileResult
{
    bool ok = false;
    QString message;      // why nothing was read or written
    QStringList notes;    // what had no equivalent on the way
};

// Reads GABC into doc, which keeps its page and fonts; on failure doc is left as it was. The chant
// font must be loaded: the layout measures with it.
GabcFileResult ImportGabc(QByteArrayView bytes, CNMADoc& doc);
GabcFileResult ImportGabcFile(const QString& path, CNMADoc& doc);
// The same for a chant read from any format into the reader's records and syllables.
GabcFileResult ImportReadChant(GabcReadResult read, CNMADoc& doc);

// The chant's syllables on their notes, as every export writes them: from the anchors while the
// lyrics follow the notes, else gathered from the lyric lines; what could not be placed in notes.
std::vector<GabcSyllable> DocumentSyllables(const CNMADoc& doc, QStringList* notes);

// A writer of a format from the chant's records and syllables.
using ChantWriter = std::function<GabcWriteResult(const CNotation&, const std::vector<GabcSyllable>&)>;
// The document written by writer with DocumentSyllables; what the syllables lost comes first.
GabcWriteResult ExportWith(const CNMADoc& doc, const ChantWriter& writer);

// Writes bytes beside path and then replaces it, so a failed export leaves an older file whole.
GabcFileResult SaveExportFile(const QString& path, const GabcWriteResult& written);

GabcWriteResult ExportGabc(const CNMADoc& doc);
// Writes beside path and then replaces it, so a failed export leaves an older file whole.
GabcFileResult ExportGabcFile(const CNMADoc& doc, const QString& path);

} // namespace neumora
