// The cost of GABC: reading a long chant (the length of a Gradual with its verse, several hundred
// notes with their syllables), importing it as a chant with its lyrics placed under the notes on
// the page, and exporting it again; and the lyric anchors of such a chant read from its lines and its
// lines rebuilt from them, as every edit of the notes does with the lyrics kept under their notes.
#include "ChantFont.h"
#include "ChantPage.h"
#include "Gabc.h"
#include "GabcDocument.h"
#include "LyricAnchoring.h"
#include "NMADoc.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include <memory>

using neumora::DeriveLyricAnchors;
using neumora::RebuildLyricLines;

namespace {

// Phrases in the shape of a melismatic chant, repeated to Gradual length.
QByteArray LongChant()
{
    QByteArray gabc = "name: Gradual;\nmode: 5;\n%%\n(c4) ";
    const char* phrase =
        "Chri(f)stus(gh) fa(hj)ctus(j) est(jkj) pro(ji) no(hg)bis(gh.) (,) o(hj)bé(jkjij)di(jh)ens(j.) (;) "
        "us(j)que(jkj) ad(hg) mor(gh)tem,(h.) (:) mor(hj)tem(ji) au(hg)tem(ghg) cru(fg)cis.(gf..) (::) "
        "Pro(f)pter(gh) quod(hj) et(j) De(ixi)us(hg) ex(gh)al(hiHG)tá(gh)vit(g.) (,) il(ghg)lum,(f.) (;) "
        "et(f) de(gh)dit(hj) il(jkj)li(ji) no(hg)men,(gh.) (:) quod(hj) est(jkjij) su(jh)per(j) om(jkj)ne(ji) no(hg)men.(gf..) (::) ";
    while (gabc.count('(') < 600)
        gabc += phrase;
    return gabc;
}

void BM_ReadGabc(benchmark::State& state)
{
    const QByteArray gabc = LongChant();
    for (auto _ : state) {
        const neumora::GabcReadResult r = neumora::ReadGabc(gabc);
        benchmark::DoNotOptimize(r.chant.records.data());
    }
    state.counters["records"] = double(neumora::ReadGabc(gabc).chant.records.size());
}
BENCHMARK(BM_ReadGabc)->Unit(benchmark::kMillisecond);

// Reading, the records into the store, and the lyric lines placed on the laid-out page.
void BM_ImportGabc(benchmark::State& state)
{
    const QByteArray gabc = LongChant();
    auto doc = std::make_unique<CNMADoc>();
    for (auto _ : state) {
        if (!neumora::ImportGabc(gabc, *doc).ok)
            state.SkipWithError("the chant was refused");
    }
    state.counters["records"] = double(doc->m_notation.m_nCount);
}
BENCHMARK(BM_ImportGabc)->Unit(benchmark::kMillisecond);

void BM_ExportGabc(benchmark::State& state)
{
    auto doc = std::make_unique<CNMADoc>();
    neumora::ImportGabc(LongChant(), *doc);
    for (auto _ : state) {
        const neumora::GabcWriteResult w = neumora::ExportGabc(*doc);
        benchmark::DoNotOptimize(w.text.data());
    }
}
BENCHMARK(BM_ExportGabc)->Unit(benchmark::kMillisecond);

void BM_DeriveLyricAnchors(benchmark::State& state)
{
    auto doc = std::make_unique<CNMADoc>();
    neumora::ImportGabc(LongChant(), *doc);
    CChantPage page(doc.get());
    page.LayoutPage();
    for (auto _ : state) {
        const CLyricAnchors a = DeriveLyricAnchors(page);
        benchmark::DoNotOptimize(a.m_anchors.data());
    }
    state.counters["syllables"] = double(DeriveLyricAnchors(page).m_anchors.size());
}
BENCHMARK(BM_DeriveLyricAnchors)->Unit(benchmark::kMillisecond);

void BM_RebuildLyricLines(benchmark::State& state)
{
    auto doc = std::make_unique<CNMADoc>();
    neumora::ImportGabc(LongChant(), *doc);
    CChantPage page(doc.get());
    page.LayoutPage();
    const CLyricAnchors anchors = DeriveLyricAnchors(page);
    for (auto _ : state) {
        const QString lines = RebuildLyricLines(page, anchors);
        benchmark::DoNotOptimize(lines.data());
    }
}
BENCHMARK(BM_RebuildLyricLines)->Unit(benchmark::kMillisecond);

} // namespace
