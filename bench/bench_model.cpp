// The store's whole cost model (every edit re-lays the strip) and a full chant through the file.
#include "ChantFile.h"
#include "MidiFile.h"
#include "NMADoc.h"
#include "Performance.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

// A chant of count records of several kinds, with complex neumes among them.
std::unique_ptr<CNMADoc> MakeChant(int count)
{
    auto doc = std::make_unique<CNMADoc>();
    CNotation& n = doc->m_notation;
    const char glyphs[] = {GLYPH_PUNCTUM, GLYPH_PUNCTUM, GLYPH_QUILISMA, GLYPH_PAUSA_MINOR,
                           GLYPH_FLAT, GLYPH_CLEF_DO, GLYPH_RHOMBUS};
    // Records go straight into the array with no bounds check here, so count must not pass
    // MAX_NOTES. The cycles of 7, 3, 13 and 4 drift against each other and mix the combinations:
    // record 5 gets GLYPH_CLEF_DO (5 % 7 = 5), NF_DOT (5 % 3 = 2), step -1 and CP_INNER.
    for (int i = 0; i < count; ++i) {
        tagNoteDef& r = n.m_notes[i];
        r.glyph = glyphs[i % 7];
        r.flags = (i % 3) ? NF_DOT : NF_EPISEMA_UPPER;
        r.step = i % 13 - 6;
        // Groups of four: remainder 0 opens, 1 and 2 are inner, 3 closes. A count that is no
        // multiple of four ends in a group without its CP_LAST.
        r.complexPart = i % 4 == 0 ? CP_FIRST : i % 4 == 3 ? CP_LAST : CP_INNER;
    }
    // The loop bypasses InsertNote, so the count and the layout are brought up to date by hand.
    n.m_nCount = count;
    n.Layout();
    return doc;
}

void BM_LayoutFullStore(benchmark::State& state)
{
    auto doc = MakeChant(MAX_NOTES);
    for (auto _ : state) {
        doc->m_notation.Layout();
        benchmark::DoNotOptimize(doc->m_notation.m_notes[MAX_NOTES - 1].rect);
    }
    state.SetItemsProcessed(state.iterations() * MAX_NOTES);
}
BENCHMARK(BM_LayoutFullStore);

void BM_InsertAtFrontOfNearlyFullStore(benchmark::State& state)
{
    // One slot stays free, so the timed insert has room.
    auto doc = MakeChant(MAX_NOTES - 1);
    CNotation& n = doc->m_notation;
    tagNoteDef note{};
    note.glyph = GLYPH_PUNCTUM;
    for (auto _ : state) {
        benchmark::DoNotOptimize(n.InsertNote(0, note));
        // The delete is kept out of the timing and restores MAX_NOTES - 1 records; without it the
        // second pass would insert into a full store.
        state.PauseTiming();
        n.DeleteNote(0);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InsertAtFrontOfNearlyFullStore);

void BM_SaveFullChantFile(benchmark::State& state)
{
    auto doc = MakeChant(MAX_NOTES);
    QTemporaryDir dir;
    const QString path = dir.filePath("full.nma");
    for (auto _ : state) {
        if (!neumora::WriteChantFile(path, *doc).ok)
            state.SkipWithError("save failed");
    }
    // Serialized once more after the loop just for its size, which the timing does not see.
    state.SetBytesProcessed(state.iterations() * neumora::WriteChantFileData(*doc).size());
}
BENCHMARK(BM_SaveFullChantFile)->Unit(benchmark::kMicrosecond);

void BM_LoadFullChantFile(benchmark::State& state)
{
    auto doc = MakeChant(MAX_NOTES);
    QTemporaryDir dir;
    const QString path = dir.filePath("full.nma");
    neumora::WriteChantFile(path, *doc);
    // One document takes every read, so its allocation stays out of the figure.
    auto read = std::make_unique<CNMADoc>();
    for (auto _ : state) {
        if (!neumora::ReadChantFile(path, *read).ok)
            state.SkipWithError("load failed");
    }
}
BENCHMARK(BM_LoadFullChantFile)->Unit(benchmark::kMicrosecond);

// Pressing Play on the longest chant builds its performance first; Export MIDI writes it too.
void BM_PerformanceOfFullChant(benchmark::State& state)
{
    auto doc = MakeChant(MAX_NOTES);
    for (auto _ : state)
        benchmark::DoNotOptimize(CPerformance::FromNotation(doc->m_notation, 2).EndTick());
    state.SetItemsProcessed(state.iterations() * MAX_NOTES);
}
BENCHMARK(BM_PerformanceOfFullChant)->Unit(benchmark::kMicrosecond);

void BM_MidiFileOfFullChant(benchmark::State& state)
{
    auto doc = MakeChant(MAX_NOTES);
    // Built once ahead of the loop, so the figure covers the MIDI bytes and not the performance.
    const CPerformance perf = CPerformance::FromNotation(doc->m_notation);
    for (auto _ : state)
        benchmark::DoNotOptimize(neumora::MidiFileBytes(perf, 160, 52, "Title").size());
}
BENCHMARK(BM_MidiFileOfFullChant)->Unit(benchmark::kMicrosecond);

} // namespace
