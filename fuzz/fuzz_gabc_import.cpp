// GABC of any bytes imported as File > Open imports it: read, its syllables placed under the notes
// and anchored; then saved, opened again, laid out and exported in every format a user can choose.
#include "ChantFile.h"
#include "ChantPage.h"
#include "FuzzCheck.h"
#include "GabcDocument.h"
#include "RawFontSource.h"
#include "UserExports.h"

#include <QGuiApplication>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

// Exported as GABC and imported again, a chant reads back as it was read: the same records, clef,
// initial and words.
void CheckGabcRoundTrip(const CNMADoc& doc)
{
    CNMADoc back;
    if (!neumora::ImportGabc(neumora::ExportGabc(doc).text, back).ok)
        std::abort();
    const CNotation& a = doc.m_notation;
    const CNotation& b = back.m_notation;
    if (a.m_nCount != b.m_nCount || a.m_bDoClef != b.m_bDoClef || a.m_bClefFlat != b.m_bClefFlat
        || a.m_nClefLine != b.m_nClefLine || a.m_strInitial != b.m_strInitial || a.m_strLyrics != b.m_strLyrics)
        std::abort();
    for (int i = 0; i < a.m_nCount; ++i) {
        const tagNoteDef x = neumora::ContentOf(a.m_notes[i]), y = neumora::ContentOf(b.m_notes[i]);
        if (x.glyph != y.glyph || (x.flags & ~NF_LAYOUT_MASK) != (y.flags & ~NF_LAYOUT_MASK)
            || x.complexPart != y.complexPart || x.step != y.step)
            std::abort();
    }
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
    (void)neumora::ImportGabc(QByteArrayView("name: a;\n%%\n(c4) A(f)men.(f) (::)\n"), doc);
    CChantPage page(&doc);
    page.LayoutPage();
    fuzz::ExportEveryFormat(page);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CNMADoc doc;
    const neumora::GabcFileResult imported = neumora::ImportGabc(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)), doc);
    if (!imported.ok)
        return 0;
    if (!neumora::ChantDefect(doc).isEmpty())
        std::abort();
    CheckGabcRoundTrip(doc);
    QString why;
    const QByteArray file = neumora::WriteChantFileData(doc, &why);
    if (file.isEmpty())
        std::abort();
    CNMADoc again;
    fuzz::CheckReadDocument(neumora::ReadChantFileData(file, again), again);
    if (again.m_notation.m_nCount != doc.m_notation.m_nCount)
        std::abort();
    CChantPage page(&again);
    page.LayoutPage();
    fuzz::ExportEveryFormat(page);
    return 0;
}
