// The page as a picture for other programs, from a chant window's view: the three forms that Copy
// Page as Picture and a drag put together, and each form alone.
#include "ChantFont.h"
#include "FullPage.h"
#include "NMASrvrItem.h"
#include "NMAView.h"
#include "PagePicture.h"

#include <QApplication>
#include <QMimeData>
#include <benchmark/benchmark.h>

#include <memory>

using bench::FillPage;

namespace {

struct ShownChant {
    CNMADoc doc;
    // Declared after doc so that it is destroyed first, while the document it was built on still
    // exists.
    std::unique_ptr<CNMAView> view;
    ShownChant()
    {
        FillPage(doc);
        view = std::make_unique<CNMAView>(&doc);
        // The copy and the item lookup are handed the document alone, so this call is what ties
        // the view to it.
        doc.AddView(view.get());
    }
};

void BM_CopyPageAsPicture(benchmark::State& state)
{
    ShownChant chant;
    for (auto _ : state) {
        // The caller owns the returned data; it is freed at the end of each iteration, so the time
        // includes that.
        std::unique_ptr<QMimeData> mime(neumora::PagePictureMimeData(chant.doc));
        if (!mime)
            state.SkipWithError("no picture");
        benchmark::DoNotOptimize(mime.get());
    }
    state.counters["notes"] = chant.doc.m_notation.m_nCount;
}

// Times a single format, with the chant and its item set up once before the loop and so left out
// of the figure.
void PictureForm(benchmark::State& state, neumora::ExportFormat format)
{
    ShownChant chant;
    neumora::CNMASrvrItem& item = *neumora::GetEmbeddedItem(chant.doc);
    for (auto _ : state) {
        const QByteArray bytes = neumora::PictureBytes(item, QString(), format);
        if (bytes.isEmpty())
            state.SkipWithError("no picture");
        // Assigned rather than added, so the counter reports the size of the last picture, not a
        // sum over the iterations.
        state.counters["bytes"] = double(bytes.size());
    }
}

void BM_PictureSvg(benchmark::State& state) { PictureForm(state, neumora::ExportFormat::Svg); }
// Only the format is passed, so the resolution is decided inside PictureBytes, not here.
void BM_PicturePng300(benchmark::State& state) { PictureForm(state, neumora::ExportFormat::Png); }
void BM_PicturePdf(benchmark::State& state) { PictureForm(state, neumora::ExportFormat::Pdf); }
BENCHMARK(BM_CopyPageAsPicture)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PictureSvg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PicturePng300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PicturePdf)->Unit(benchmark::kMillisecond);

} // namespace
