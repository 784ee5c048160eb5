// The input bar and MIDI input: a click on the preview staff from the pointer's move to the
// record in the receiving view's hands, the preview's drawing at two pixel ratios, and a key
// press from RtMidi's callback to the user-interface thread.
#include "BtnWnd.h"
#include "ChantFont.h"
#include "InputNote.h"
#include "MidiInput.h"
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

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    neumora::LoadChantFontFile(QStringLiteral(NEUMORA_BUILD_FONT_FILE), nullptr);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
