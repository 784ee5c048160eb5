// The input bar and MIDI input: a click on the preview staff and a MIDI key, each to the
// repainted view of a chant of 3000 notes; the bar's own part of a click; the preview's drawing
// at two pixel ratios; a key press from the MIDI back end's callback to the user-interface thread.
#include "BtnWnd.h"
#include "ChantFont.h"
#include "InputNote.h"
#include "MidiInput.h"
#include "NMADoc.h"
#include "NMAView.h"
#include "PreviewStaff.h"

#include <QApplication>
#include <QMainWindow>
#include <QMouseEvent>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Stands in for a chant view: takes the bar's records and counts them.
class CCountingView : public QObject {
public:
    int notes = 0;
    bool event(QEvent* e) override
    {
        if (e->type() != CInputBarNoteEvent::EventType())
            return QObject::event(e);
        notes += static_cast<CInputBarNoteEvent*>(e)->m_def.has_value();
        return true;
    }
};

struct Bar {
    QMainWindow frame;
    CInputNote* bar = new CInputNote;
    CCountingView view;
    Bar()
    {
        bar->CreateBar(&frame, QStringLiteral("Input Bar"));
        frame.addDockWidget(Qt::TopDockWidgetArea, bar);
        bar->setFloating(true);
        frame.show();
        tagInputDef clef;
        clef.nMode = 1;
        clef.nGlyph = 'B';
        clef.nPosition = 3;
        bar->AnnounceClef(&view, clef);
        QApplication::processEvents();
    }
};

void BM_PreviewClick(benchmark::State& state)
{
    Bar b;
    CPreviewStaff* preview = b.bar->m_wndPreview;
    int row = 0;
    for (auto _ : state) {
        const QPoint at(75, (row++ % 13) * 15 + 7);
        QMouseEvent move(QEvent::MouseMove, at, preview->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(preview, &move);
        preview->repaint();
        QMouseEvent press(QEvent::MouseButtonPress, at, preview->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
            Qt::NoModifier);
        QApplication::sendEvent(preview, &press);
    }
    state.counters["notes"] = b.view.notes;
}
BENCHMARK(BM_PreviewClick)->Unit(benchmark::kMicrosecond);

void BM_PreviewRender(benchmark::State& state)
{
    Bar b;
    const qreal dpr = state.range(0) / 100.0;
    for (auto _ : state)
        benchmark::DoNotOptimize(b.bar->m_wndPreview->Render(dpr));
}
BENCHMARK(BM_PreviewRender)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

// From the callback on its thread (here the benchmark's) to the key in the handler's hands.
void BM_MidiKeyToHandler(benchmark::State& state)
{
    CMidiInput input;
    int keys = 0;
    QObject::connect(&input, &CMidiInput::midiData, [&keys](uint32_t, uint32_t) { ++keys; });
    std::vector<unsigned char> noteOn{0x90, 60, 100};
    for (auto _ : state) {
        const int before = keys;
        CMidiInput::MidiInCallback(0.001, &noteOn, &input);
        while (keys == before)
            QApplication::processEvents();
    }
    state.counters["keys"] = keys;
}
BENCHMARK(BM_MidiKeyToHandler)->Unit(benchmark::kMicrosecond);

// A chant view over 3000 notes, with the bar as the input bar it last heard from. Each entry adds
// a note, so a run is kept short enough to stay within the store.
struct ViewWithBar {
    Bar b;
    std::unique_ptr<CNMADoc> doc = std::make_unique<CNMADoc>();
    std::unique_ptr<CNMAView> view;
    ViewWithBar()
    {
        CNotation& n = doc->m_notation;
        for (int i = 0; i < 3000; ++i) {
            n.m_notes[i].glyph = GLYPH_PUNCTUM;
            n.m_notes[i].step = i % 9 - 4;
        }
        n.m_nCount = 3000;
        n.Layout();
        view = std::make_unique<CNMAView>(doc.get());
        view->resize(900, 1000);
        view->show();
        tagInputDef clef;
        clef.nMode = 1;
        clef.nGlyph = 'B';
        clef.nPosition = 3;
        b.bar->AnnounceClef(view.get(), clef);
        QApplication::processEvents();
    }
};

void BM_ClickToRepaintedView(benchmark::State& state)
{
    ViewWithBar v;
    CPreviewStaff* preview = v.b.bar->m_wndPreview;
    const QPoint at(75, 4 * 15 + 7);
    QMouseEvent move(QEvent::MouseMove, at, preview->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(preview, &move);
    for (auto _ : state) {
        QMouseEvent press(QEvent::MouseButtonPress, at, preview->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
            Qt::NoModifier);
        QApplication::sendEvent(preview, &press);
        v.view->viewport()->repaint();
    }
    state.counters["notes"] = v.doc->m_notation.m_nCount;
}
BENCHMARK(BM_ClickToRepaintedView)->Iterations(250)->Unit(benchmark::kMillisecond);

void BM_MidiKeyToRepaintedView(benchmark::State& state)
{
    ViewWithBar v;
    CMidiInput input;
    QObject::connect(&input, &CMidiInput::midiData, v.view.get(),
        [&v](uint32_t packed, uint32_t) { v.view->Controller().OnMidiNote(CMidiInput::KeyOf(packed)); });
    std::vector<unsigned char> noteOn{0x90, 62, 100};
    for (auto _ : state) {
        const int before = v.doc->m_notation.m_nCount;
        CMidiInput::MidiInCallback(0.001, &noteOn, &input);
        while (v.doc->m_notation.m_nCount == before)
            QApplication::processEvents();
        v.view->viewport()->repaint();
    }
    state.counters["notes"] = v.doc->m_notation.m_nCount;
}
BENCHMARK(BM_MidiKeyToRepaintedView)->Iterations(250)->Unit(benchmark::kMillisecond);

} // namespace
