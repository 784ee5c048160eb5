#pragma once
// A laid-out chant exported as a user exports it: its page as PDF, SVG and PNG, and the chant as
// GABC, MEI, MusicXML and MIDI, each through the call that File > Export and --export make, into a
// folder of the fuzzer's own. An export either writes its file whole or leaves none; GABC and MEI
// written from a sound chant read back.
#include "ChantFile.h"
#include "ChantMidiFile.h"
#include "ChantPage.h"
#include "Gabc.h"
#include "GabcDocument.h"
#include "Mei.h"
#include "MeiDocument.h"
#include "MusicXmlDocument.h"
#include "NMADoc.h"
#include "PageExport.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdlib>

namespace fuzz {

inline QString ExportPath(const char* name)
{
    static const QTemporaryDir folder;
    if (!folder.isValid())
        std::abort();
    const QString path = QDir(folder.path()).filePath(QLatin1String(name));
    QFile::remove(path);
    return path;
}

// What an export left: its file when it says it wrote one, nothing when it says it failed.
inline void CheckExported(bool ok, const QString& path)
{
    const QFileInfo written(path);
    if (ok != written.exists() || (ok && written.size() == 0))
        std::abort();
}

inline void ExportEveryFormat(CChantPage& page)
{
    using namespace neumora;
    const CNMADoc& doc = *page.GetDocument();
    // A long chant's first page stands for the rest: the same drawing pass for a fraction of the
    // work. The PNG is coarse for the same reason; PDF and SVG draw at their own fine resolution.
    const int onePage = page.PageCount() > 1 ? 0 : kAllPictures;
    constexpr int kPngDpi = 12;
    for (const char* name : {"chant.pdf", "chant.svg", "chant.png"}) {
        const QString path = ExportPath(name);
        CheckExported(ExportPage(page, path, kPngDpi, onePage).ok, path);
    }

    const bool sound = ChantDefect(doc).isEmpty();
    const QString gabc = ExportPath("chant.gabc");
    const GabcFileResult gabcWritten = ExportGabcFile(doc, gabc);
    CheckExported(gabcWritten.ok, gabc);
    if (sound && (!gabcWritten.ok || !ReadGabcFile(gabc).ok))
        std::abort();
    const QString mei = ExportPath("chant.mei");
    const GabcFileResult meiWritten = ExportMeiFile(doc, mei);
    CheckExported(meiWritten.ok, mei);
    if (sound && (!meiWritten.ok || !ReadMeiFile(mei).ok))
        std::abort();

    // The transposition a user may choose, taken from the chant so that every one is met.
    tagPlaybackSettings playback;
    playback.pitch = int(unsigned(doc.m_notation.m_nCount) % 25) - 12;
    const QString musicXml = ExportPath("chant.musicxml");
    CheckExported(ExportMusicXmlFile(doc, musicXml, playback.pitch).ok, musicXml);
    const QString midi = ExportPath("chant.mid");
    QString why;
    CheckExported(WriteChantMidi(doc.m_notation, playback, midi, &why), midi);
}

} // namespace fuzz
