// The cost of drawing a chant as full as a chant can be, every record with all its modifier marks,
// over all its pages: a full screen paint of the desk, scrolling through it in a window, the same pass
// on a vector device and into a recording, and the layout.
#include "ChantFont.h"
#include "NMADoc.h"
#include "NMAView.h"
#include "PagePainting.h"
#include "RecordingDC.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QScrollBar>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kAllMarks = NF_DOT | NF_EPISEMA_UPPER | NF_EPISEMA_LOWER | NF_VEPISEMA_FRONT
    | NF_VEPISEMA_FRONT_LONG | NF_VEPISEMA_BACK | NF_VEPISEMA_BACK_LONG | NF_ICTUS | NF_MARK;

// No spacing and no texts, so each page holds as many records as it can; 3276 of them.
std::unique_ptr<CNMADoc> FullPage()
{
    auto doc = std::make_unique<CNMADoc>();
    doc->m_settings.m_bShowTitle = doc->m_settings.m_bShowLyrics = 0;
    CNotation& n = doc->m_notation;
    n.m_nSpacing = 0;
    for (int i = 0; i < MAX_NOTES; ++i) {
        tagNoteDef& r = n.m_notes[i];
        r.glyph = GLYPH_PUNCTUM;
        r.flags = kAllMarks;
        r.step = i % 11 - 6; // ledger positions among them
    }
    n.m_nCount = MAX_NOTES;
    n.Layout();
    return doc;
}

int RecordsShown(const CChantPage& page)
{
    return page.m_nLines > 0 ? page.m_lines[page.m_nLines - 1].nEndNote : 0;
}

void BM_ScreenPaint(benchmark::State& state)
{
    auto doc = FullPage();
    CNMAView view(doc.get());
    view.resize(view.GetTotalSize() + QSize(20, 20));
    view.show();
    QApplication::processEvents();
    for (auto _ : state)
        view.viewport()->repaint();
    state.counters["records"] = RecordsShown(view.Page());
    state.counters["lines"] = view.Page().m_nLines;
    state.counters["pages"] = view.Page().PageCount();
}
BENCHMARK(BM_ScreenPaint)->Unit(benchmark::kMillisecond);

// A window of a desktop's size scrolled a tenth of a page at a time, down through every page and up
// again, each step painted.
void BM_ScrollThroughPages(benchmark::State& state)
{
    auto doc = FullPage();
    CNMAView view(doc.get());
    view.resize(1000, 800);
    view.show();
    QApplication::processEvents();
    QScrollBar* bar = view.verticalScrollBar();
    int direction = 1;
    for (auto _ : state) {
        if (bar->value() + direction * bar->singleStep() > bar->maximum() || bar->value() + direction * bar->singleStep() < 0)
            direction = -direction;
        bar->setValue(bar->value() + direction * bar->singleStep());
        view.viewport()->repaint();
    }
    state.counters["pages"] = view.Page().PageCount();
    state.counters["step_px"] = bar->singleStep();
}
BENCHMARK(BM_ScrollThroughPages)->Unit(benchmark::kMillisecond);

// A window the size of a page at 100 % painted as a screen of that pixel ratio shows it (HiDPI: 2),
// at a zoom; past about 160 % the note glyphs outgrow the glyph cache and are drawn as outlines.
void BM_ScreenPaintAt(benchmark::State& state)
{
    const int ratio = int(state.range(0));
    auto doc = FullPage();
    CNMAView view(doc.get());
    view.SetZoomPercent(int(state.range(1)));
    view.resize(doc->m_settings.PageSize() + QSize(20, 20));
    view.show();
    QApplication::processEvents();
    QImage screen(view.viewport()->size() * ratio, QImage::Format_ARGB32_Premultiplied);
    screen.setDevicePixelRatio(ratio);
    for (auto _ : state) {
        QPainter painter(&screen);
        view.viewport()->render(&painter);
    }
    state.counters["pixels"] = double(screen.width()) * screen.height();
}
BENCHMARK(BM_ScreenPaintAt)->ArgNames({"ratio", "zoom"})->Args({1, 100})->Args({2, 100})->Args({1, 200})
    ->Unit(benchmark::kMillisecond);

void BM_PdfPaint(benchmark::State& state)
{
    auto doc = FullPage();
    CChantPage page(doc.get());
    page.LayoutPage();
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&buffer);
        pdf.setResolution(1200);
        QPainter painter(&pdf);
        PaintChantPage(page, painter);
        painter.end();
        benchmark::DoNotOptimize(buffer.data().size());
    }
}
BENCHMARK(BM_PdfPaint)->Unit(benchmark::kMillisecond);

void BM_NotesPassRecorded(benchmark::State& state)
{
    auto doc = FullPage();
    CChantPage page(doc.get());
    page.LayoutPage();
    for (auto _ : state) {
        CRecordingDC dc(96, true);
        page.PrepareDC(dc);
        page.DrawPage(dc);
        benchmark::DoNotOptimize(dc.Calls().size());
    }
}
BENCHMARK(BM_NotesPassRecorded)->Unit(benchmark::kMicrosecond);

void BM_LayoutPage(benchmark::State& state)
{
    auto doc = FullPage();
    CChantPage page(doc.get());
    for (auto _ : state) {
        page.RemoveAllLines();
        page.LayoutPage();
    }
    state.counters["lines"] = page.m_nLines;
    state.counters["pages"] = page.PageCount();
}
BENCHMARK(BM_LayoutPage)->Unit(benchmark::kMicrosecond);

} // namespace
