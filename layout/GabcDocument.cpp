#include "GabcDocument.h"

#include "ChantPage.h"
#include "LyricAnchoring.h"
#include "LyricPlacement.h"
#include "NMADoc.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <memory>

namespace neumora {

namespace {

// GABC comes from chant books, so it gets a book's page rather than the editor's large default: a
// staff space of about 3 mm (17-point notes) and the words at a book's reading size, not scaled down
// with the notes: their x-height is about two thirds of a staff space, as a book sets them. The mode
// stands at the words' size and the initial reaches from the staff's middle down to the words'
// baseline. Larger words would put an offertory's last staff line onto a second page.
void UseBookSizes(CNMADoc& doc)
{
    doc.m_settings.m_nNoteSize = 170;
    doc.m_settings.m_nLyricsSize = 100;
    doc.m_settings.m_nInitialSize = 480;
    doc.m_settings.m_nModeSize = 100;
    doc.m_settings.m_nTitleSize = 140;
}

} // namespace

GabcFileResult ImportGabc(QByteArrayView bytes, CNMADoc& doc)
{
    return ImportReadChant(ReadGabc(bytes), doc);
}

GabcFileResult ImportReadChant(GabcReadResult read, CNMADoc& doc)
{
    GabcFileResult result;
    if (!read.ok) {
        result.message = read.message;
        return result;
    }
    // Built aside, so that nothing of a failed import reaches doc.
    auto chant = std::make_unique<CNMADoc>();
    chant->CopyContentFrom(doc);
    UseBookSizes(*chant);
    chant->m_notation.m_strLyrics.clear();
    ApplyGabc(read.chant, chant->m_notation);
    chant->m_gabcHeaders = read.chant.headers;
    result.notes = read.chant.notes + PlaceLyrics(*chant, read.chant.syllables);
    // An imported chant is a new one: its syllables stay on the notes GABC gave them, and its lines
    // are written as every later change of the layout writes them, so that the first one moves
    // only what it must.
    chant->m_lyricAnchors.m_bKeepUnderNotes = true;
    CChantPage page(chant.get());
    page.LayoutPage();
    chant->m_lyricAnchors = LyricsAsTyped(page);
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

// The syllables on their notes. While the lyrics follow the notes, the anchors say it exactly: a line
// whose syllables are crowded (two on one note, after a note went) does not read back from its text.
// Anchors that would need more than a syllable per note group leave it to the lines.
std::vector<GabcSyllable> DocumentSyllables(const CNMADoc& doc, QStringList* notes)
{
    const CLyricAnchors& anchors = doc.m_lyricAnchors;
    const CNotation& n = doc.m_notation;
    const bool usable = anchors.m_bKeepUnderNotes && !anchors.m_anchors.empty()
        && anchors.Matches(n.m_strLyrics, n.m_nCount)
        && std::all_of(anchors.m_anchors.begin(), anchors.m_anchors.end(), [&n](const tagLyricAnchor& a) {
               return a.nRecord < n.m_nCount && CanStartSyllable(n.m_notes[a.nRecord]);
           });
    if (!usable)
        return GatherSyllables(doc, notes);
    std::vector<GabcSyllable> out;
    for (const tagLyricAnchor& a : anchors.m_anchors) {
        if (!out.empty() && out.back().record == a.nRecord) {
            // Two on one note are one syllable there, as the lines' reading makes them.
            GabcSyllable& last = out.back();
            last.text += (last.endsWord ? QStringLiteral(" ") : QString()) + a.strSyllable;
            last.endsWord = !a.bHyphenAfter;
            continue;
        }
        out.push_back({a.strSyllable, a.nRecord, true, !a.bHyphenAfter});
    }
    out.back().endsWord = true;
    return out;
}

GabcWriteResult ExportWith(const CNMADoc& doc, const ChantWriter& writer)
{
    QStringList notes;
    const std::vector<GabcSyllable> syllables = DocumentSyllables(doc, &notes);
    GabcWriteResult result = writer(doc.m_notation, syllables);
    result.notes = notes + result.notes;
    return result;
}

GabcWriteResult ExportGabc(const CNMADoc& doc)
{
    return ExportWith(doc, [&doc](const CNotation& n, const std::vector<GabcSyllable>& s) { return WriteGabc(n, s, doc.m_gabcHeaders); });
}

GabcFileResult SaveExportFile(const QString& path, const GabcWriteResult& written)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(written.text) != written.text.size() || !file.commit())
        return {false, QStringLiteral("Cannot write %1: %2.").arg(path, file.errorString()), written.notes};
    return {true, {}, written.notes};
}

GabcFileResult ExportGabcFile(const CNMADoc& doc, const QString& path)
{
    return SaveExportFile(path, ExportGabc(doc));
}

} // namespace neumora
