// A chant file of any bytes down the user's path: opened, laid out on its page, its lyric lines
// written from the file's anchors and read back, and exported in every format a user can choose;
// and the same bytes' lyric lines and anchors stream, whatever they hold, laid under a chant's notes.
#include "ChantFile.h"
#include "ChantPage.h"
#include "FuzzCheck.h"
#include "LyricAnchoring.h"
#include "RawFontSource.h"
#include "UserExports.h"

#include <QGuiApplication>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

void DownThePage(CNMADoc& doc)
{
    CChantPage page(&doc);
    page.LayoutPage();
    if (doc.m_lyricAnchors.m_bKeepUnderNotes) {
        const QString lines = neumora::RebuildLyricLines(page, doc.m_lyricAnchors);
        doc.m_notation.m_strLyrics = lines;
        page.LayoutPage();
        (void)neumora::DeriveLyricAnchors(page, doc.m_lyricAnchors);
    }
    fuzz::ExportEveryFormat(page);
    if (!neumora::ChantDefect(doc).isEmpty())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    CFontSource::Install(std::make_unique<CRawFontSource>());
    // The font database and the export folder are made once, here, before any input: their
    // allocations are no input's.
    CNMADoc doc;
    DownThePage(doc);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    CNMADoc doc;
    const neumora::ChantFileResult r = neumora::ReadChantFileData(bytes, doc);
    fuzz::CheckReadDocument(r, doc);
    if (r.ok)
        DownThePage(doc);

    // The lyric rebuild over any lines and anchors: the first half of the bytes as lines, the rest
    // as an anchors body, over a chant of a note per byte of the lines. A few pages of lines are
    // enough to meet every case, and keep each input quick to lay out and export.
    constexpr qsizetype kMostLyricBytes = 512;
    const qsizetype half = std::min(bytes.size() / 2, kMostLyricBytes);
    CNMADoc lyrics;
    CNotation& n = lyrics.m_notation;
    n.m_strLyrics = QString::fromUtf8(bytes.left(half));
    for (qsizetype i = 0; i < std::min<qsizetype>(half, MAX_NOTES); ++i) {
        n.m_notes[i].glyph = char(bytes[i]) & 1 ? GLYPH_PUNCTUM : char(bytes[i]);
        n.m_notes[i].step = int(bytes[i]) % 12 - 6;
    }
    n.m_nCount = int(std::min<qsizetype>(half, MAX_NOTES));
    n.Layout();
    if (std::optional<CLyricAnchors> anchors = CLyricAnchors::Read(bytes.mid(half))) {
        lyrics.m_lyricAnchors = *anchors;
        lyrics.m_lyricAnchors.m_bKeepUnderNotes = true;
    }
    DownThePage(lyrics);
    return 0;
}
