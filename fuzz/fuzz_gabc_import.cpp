// GABC of any bytes imported as File > Open imports it: read, its syllables placed under the notes
// and anchored; then saved, opened again and exported as GABC once more.
#include "ChantFile.h"
#include "FuzzCheck.h"
#include "GabcDocument.h"

#include <QGuiApplication>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    // The font database is built once, here, before any input: its allocations are no input's.
    CNMADoc doc;
    (void)neumora::ImportGabc(QByteArrayView("name: a;\n%%\n(c4) A(f)men.(f) (::)\n"), doc);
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
    QString why;
    const QByteArray file = neumora::WriteChantFileData(doc, &why);
    if (file.isEmpty())
        std::abort();
    CNMADoc again;
    CheckReadDocument(neumora::ReadChantFileData(file, again), again);
    if (again.m_notation.m_nCount != doc.m_notation.m_nCount)
        std::abort();
    (void)neumora::ExportGabc(again);
    return 0;
}
