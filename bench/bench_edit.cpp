// The cost of editing in a full chant: one note typed into 3276 notes, from the key event to the
// repainted view (also with a syllable under every other note, whose lines are written again; and on
// the last of its pages, in a window of a desktop's size), one
// letter typed into a lyric line, and one mouse movement of a rubber-band drag across a full page of
// notes; and the memory the undo history takes for note edits in a chant with a syllable under every
// note of its page.
#include "ChantFont.h"
#include "DeviceContext.h"
#include "DocumentEdits.h"
#include "InputBarLink.h"
#include "LyricAnchoring.h"
#include "MetaEdit.h"
#include "NMADoc.h"
#include "NMAView.h"
#include "TextFields.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QUndoStack>
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <memory>

namespace {

class CBar : public QObject, public CInputBarLink {
public:
    int CurrentGlyph() const override { return GLYPH_PUNCTUM; }
    uint32_t GetActiveModifiers() const override { return 0; }
    void AnnounceClef(QObject*, const tagInputDef&) override {}
    QObject* LinkObject() override { return this; }
};

// A chant holding as many notes as a chant can, a page full of them shown, in a view on the screen.
struct FullView {
    CNMADoc doc;
    CBar bar;
    std::unique_ptr<CNMAView> view;

    FullView()
    {
        CNotation& n = doc.m_notation;
        n.m_nSpacing = 0;
        for (int i = 0; i < MAX_NOTES; ++i) {
            n.m_notes[i].glyph = GLYPH_PUNCTUM;
            n.m_notes[i].step = i % 11 - 6;
        }
        n.m_nCount = MAX_NOTES;
        n.Layout();
        view = std::make_unique<CNMAView>(&doc);
        view->resize(view->GetTotalSize() + QSize(20, 20));
        view->show();
        CInputBarNoteEvent hello(&bar, std::nullopt);
        QCoreApplication::sendEvent(view.get(), &hello);
        QApplication::processEvents();
    }
    // One note typed at strip x, from the key event to the repainted view. One keystroke into a
    // full store (refused at once) would measure nothing: one is deleted first, outside the timing,
    // and the window scrolled to the end if asked.
    void TypeNoteAt(benchmark::State& state, int at, bool scrollToEnd)
    {
        state.PauseTiming();
        view->MoveInsertionPoint(at);
        QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        QCoreApplication::sendEvent(view.get(), &del);
        view->MoveInsertionPoint(at);
        if (scrollToEnd)
            view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
        QApplication::processEvents();
        state.ResumeTiming();
        QKeyEvent key(QEvent::KeyPress, Qt::Key_C, Qt::NoModifier, QStringLiteral("C"));
        QCoreApplication::sendEvent(view.get(), &key);
        // What the keystroke invalidated is painted.
        QApplication::processEvents();
    }
    QPoint At(int line, int x) const
    {
        const tagLineDef& l = view->Page().m_lines[line];
        return view->GetPreparedDC()->LPtoDP(QPoint(l.rcNotes.left + x, l.rcNotes.top - 60));
    }
};

void BM_TypeNoteInFullChant(benchmark::State& state)
{
    FullView f;
    if (state.range(0)) {
        // A syllable on every other note the page shows, its lines as an edit writes them.
        const CChantPage& page = f.view->Page();
        const int shown = page.m_lines[page.m_nLines - 1].nEndNote;
        for (int r = 0; r < shown; r += 2)
            f.doc.m_lyricAnchors.m_anchors.push_back({r, r % 4 ? QStringLiteral("mi") : QStringLiteral("Do"), r % 4 == 0});
        f.doc.m_notation.m_strLyrics = neumora::RebuildLyricLines(page, f.doc.m_lyricAnchors);
        f.view->ReloadTexts();
    }
    // Typed into the middle of the page: the lines from there on move.
    const int at = f.view->Page().m_lines[3].nStripStart + 20;
    for (auto _ : state)
        f.TypeNoteAt(state, at, false);
    state.counters["notes"] = f.doc.m_notation.m_nCount;
    state.counters["syllables"] = double(f.doc.m_lyricAnchors.m_anchors.size());
}
BENCHMARK(BM_TypeNoteInFullChant)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_TypeNoteOnLastPage(benchmark::State& state)
{
    FullView f;
    f.view->resize(1000, 800);
    QApplication::processEvents();
    CChantPage& page = f.view->Page();
    int first = 0, end = 0;
    page.LinesOfPage(page.PageCount() - 1, first, end);
    // Typed into the last page's first line: the window is scrolled there, the lines after it move.
    const int at = page.m_lines[first].nStripStart + 20;
    for (auto _ : state)
        f.TypeNoteAt(state, at, true);
    state.counters["notes"] = f.doc.m_notation.m_nCount;
    state.counters["pages"] = page.PageCount();
}
BENCHMARK(BM_TypeNoteOnLastPage)->Unit(benchmark::kMillisecond);

void BM_TypeInLyricLine(benchmark::State& state)
{
    FullView f;
    // A lyric line half full, the caret in its middle: the editor draws its text as the page
    // prints it, so every keystroke measures and draws the line with the layout font.
    CMetaEdit* pLyric = f.view->TextFields().Edit(3, TEXT_LYRIC);
    pLyric->SetText(QStringLiteral("Ad te su-spi-rá-mus, ge-mén-tes et flen-tes"));
    pLyric->setFocus();
    pLyric->setCursorPosition(20);
    QApplication::processEvents();
    bool bType = true;
    for (auto _ : state) {
        // A letter in, then out again: the line keeps its length from run to run.
        QKeyEvent key(QEvent::KeyPress, bType ? Qt::Key_A : Qt::Key_Backspace, Qt::NoModifier,
                      bType ? QStringLiteral("a") : QString());
        QCoreApplication::sendEvent(pLyric, &key);
        bType = !bType;
        QApplication::processEvents();
    }
    state.counters["notes"] = f.doc.m_notation.m_nCount;
}
BENCHMARK(BM_TypeInLyricLine)->Unit(benchmark::kMillisecond);

void BM_RubberBandMove(benchmark::State& state)
{
    FullView f;
    QWidget* port = f.view->viewport();
    const QPoint from = f.At(1, 5);
    QMouseEvent press(QEvent::MouseButtonPress, from, port->mapToGlobal(from), Qt::LeftButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(port, &press);
    const int width = f.view->Page().m_lines[1].rcNotes.right - f.view->Page().m_lines[1].rcNotes.left;
    int step = 0;
    for (auto _ : state) {
        // Along the line, a few units a movement, each one painted where it inverted the band.
        const int x = 5 + (step++ * 7) % (width - 10);
        const QPoint at = f.At(1, x);
        QMouseEvent move(QEvent::MouseMove, at, port->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(port, &move);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_RubberBandMove)->Unit(benchmark::kMillisecond);

} // namespace

// 500 notes typed, one by one, into the middle of a chant whose page shows a syllable under every
// note: the heap the undo history holds afterwards, per edit.
void BM_UndoMemoryOfNoteEdits(benchmark::State& state)
{
    FullView f;
    CNotation& n = f.doc.m_notation;
    const int shown = f.view->Page().m_lines[f.view->Page().m_nLines - 1].nEndNote;
    n.m_nCount = shown - 500;
    n.Layout();
    for (int r = 0; r < n.m_nCount; ++r)
        f.doc.m_lyricAnchors.m_anchors.push_back({r, r % 2 ? QStringLiteral("mi") : QStringLiteral("Do"), r % 2 == 0});
    f.doc.m_notation.m_strLyrics = neumora::RebuildLyricLines(f.view->Page(), f.doc.m_lyricAnchors);
    f.view->ReloadTexts();
    f.view->MoveInsertionPoint(f.view->Page().m_lines[3].nStripStart + 20);
    QApplication::processEvents();
    for (auto _ : state) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_C, Qt::NoModifier, QStringLiteral("C"));
        QCoreApplication::sendEvent(f.view.get(), &key);
        QApplication::processEvents();
    }
    // What the history gives back when it is emptied is what it held.
    const size_t withHistory = mallinfo2().uordblks;
    CDocumentEdits::Of(&f.doc).Stack().clear();
    const double held = double(withHistory) - double(mallinfo2().uordblks);
    state.counters["undoBytesPerEdit"] = held / double(state.iterations());
    state.counters["syllables"] = double(f.doc.m_lyricAnchors.m_anchors.size());
    state.counters["notes"] = n.m_nCount;
}
BENCHMARK(BM_UndoMemoryOfNoteEdits)->Iterations(500)->Unit(benchmark::kMillisecond);
