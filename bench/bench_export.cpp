// Export of a full page: a chant that fills every staff line the page holds, each note with marks.
#include "ChantFont.h"
#include "ChantPdf.h"
#include "FullPage.h"
#include "PageExport.h"

#include <QGuiApplication>
#include <QSaveFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using bench::FillPage;

namespace {

void ExportFullPage(benchmark::State& state, const char* name, int dpi, const QString& lyricLine = {})
{
    CNMADoc doc;
    FillPage(doc);
    if (!lyricLine.isEmpty())
        doc.m_notation.m_strLyrics = (lyricLine + QLatin1Char('\n')).repeated(30);
    CChantPage page(&doc);
    page.LayoutPage();
    QTemporaryDir dir;
    const QString out = dir.filePath(QLatin1String(name));
    for (auto _ : state) {
        const neumora::ExportResult r = neumora::ExportPage(page, out, dpi);
        if (!r.ok)
            state.SkipWithError(r.message.toUtf8().constData());
    }
    state.counters["notes"] = doc.m_notation.m_nCount;
}

void BM_ExportPdf(benchmark::State& state) { ExportFullPage(state, "page.pdf", 0); }
// The same page by the PDF writer of Qt Core alone, with the faces the benchmark's font source gives.
void BM_ExportPdfCore(benchmark::State& state)
{
    CNMADoc doc;
    FillPage(doc);
    CChantPage page(&doc);
    page.LayoutPage();
    QTemporaryDir dir;
    for (auto _ : state) {
        QSaveFile file(dir.filePath(QStringLiteral("page.pdf")));
        QString error;
        if (!file.open(QIODevice::WriteOnly) || !WriteChantPdf(page, file, -1, QStringLiteral("bench"), &error)
            || !file.commit())
            state.SkipWithError(error.toUtf8().constData());
    }
    state.counters["notes"] = doc.m_notation.m_nCount;
}
BENCHMARK(BM_ExportPdfCore)->Unit(benchmark::kMillisecond);
void BM_ExportSvg(benchmark::State& state) { ExportFullPage(state, "page.svg", 0); }
void BM_ExportPng150(benchmark::State& state) { ExportFullPage(state, "page.png", 150); }
BENCHMARK(BM_ExportPdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportSvg)->Unit(benchmark::kMillisecond);
// Lyrics with signs the lyric face lacks, drawn from another face: against BM_ExportPng150, what
// drawing them from that face costs.
void BM_ExportPng150Signs(benchmark::State& state)
{
    ExportFullPage(state, "page.png", 150, QStringLiteral("\u2123. Lo-rem ip-sum \u211F. do-lor sit a-met"));
}
BENCHMARK(BM_ExportPng150)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportPng150Signs)->Unit(benchmark::kMillisecond);

} // namespace
