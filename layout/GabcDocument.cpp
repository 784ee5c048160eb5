#include "GabcDocument.h"

#include "ChantPage.h"
#include "LyricAnchoring.h"
#include "LyricPlacement.h"
#include "NMADoc.h"

#include <QFile>
#include <QSaveFile>

#include <memory>

namespace neumora {

GabcFileResult ImportGabc(QByteArrayView bytes, CNMADoc& doc)
{
    GabcFileResult result;
    GabcReadResult read = ReadGabc(bytes);
    if (!read.ok) {
        result.message = read.message;
        return result;
    }
    // Built aside, so that nothing of a failed import reaches doc.
    auto chant = std::make_unique<CNMADoc>();
    chant->CopyContentFrom(doc);
    chant->m_notation.m_strLyrics.clear();
    ApplyGabc(read.chant, chant->m_notation);
    result.notes = read.chant.notes + PlaceLyrics(*chant, read.chant.syllables);
    // An imported chant is a new one: its syllables stay on the notes GABC gave them, and its lines
    // are written as every later change of the layout writes them, so that the first one moves
    // only what it must.
    chant->m_lyricAnchors.m_bKeepUnderNotes = true;
    CChantPage page(chant.get());
    page.LayoutPage();
    chant->m_lyricAnchors = DeriveLyricAnchors(page);
    chant->m_notation.m_strLyrics = RebuildLyricLines(page, chant->m_lyricAnchors);
    doc.CopyContentFrom(*chant);
    result.ok = true;
    return result;
}

GabcFileResult ImportGabcFile(const QString& path, CNMADoc& doc)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {false, QStringLiteral("Cannot open %1: %2.").arg(path, file.errorString()), {}};
    if (file.size() > kMaxGabcFileSize)
        return {false, QStringLiteral("%1 is too large to be a GABC chant.").arg(path), {}};
    return ImportGabc(file.readAll(), doc);
}

GabcWriteResult ExportGabc(const CNMADoc& doc)
{
    QStringList notes;
    const std::vector<GabcSyllable> syllables = GatherSyllables(doc, &notes);
    GabcWriteResult result = WriteGabc(doc.m_notation, syllables);
    result.notes = notes + result.notes;
    return result;
}

GabcFileResult ExportGabcFile(const CNMADoc& doc, const QString& path)
{
    const GabcWriteResult gabc = ExportGabc(doc);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(gabc.text) != gabc.text.size() || !file.commit())
        return {false, QStringLiteral("Cannot write %1: %2.").arg(path, file.errorString()), gabc.notes};
    return {true, {}, gabc.notes};
}

} // namespace neumora
