// Editing in the real view under the offscreen platform: note letters, the cursor and deletion keys,
// the caret, the input bar's notes and clefs, MIDI keys, and the bar the view announces itself to.
#include "DeviceContext.h"
#include "InputBarLink.h"
#include "NMADoc.h"
#include "NMAView.h"
#include "TestViewHost.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QKeyEvent>
#include <QMainWindow>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

using neumora::test::CTestViewHost;

namespace {

// An input bar as the view sees it: a glyph, its modifiers, and the announcements it heard.
class FakeBar : public QObject, public CInputBarLink {
public:
    int glyph = GLYPH_PUNCTUM;
    uint32_t modifiers = 0;
    QList<tagInputDef> announced;

    int CurrentGlyph() const override { return glyph; }
    uint32_t GetActiveModifiers() const override { return modifiers; }
    void AnnounceClef(QObject* view, const tagInputDef& clef) override
    {
        announced << clef;
        // The answer is posted, not sent, so the view receives it only when the event loop next
        // runs, after AnnounceClef has returned. It carries no input, only the bar's own pointer.
        QCoreApplication::postEvent(view, new CInputBarNoteEvent(this, std::nullopt));
    }
    QObject* LinkObject() override { return this; }
};

// A frame owning a bar, as the main window does.
class BarFrame : public CTestViewHost {
public:
    BarFrame() { CTestViewHost::bar = &bar; }
    FakeBar bar;
};

class ViewEditingTest : public ::testing::Test {
protected:
    void Show(bool withBar = true)
    {
        view = std::make_unique<CNMAView>(&doc);
        view->resize(600, 400);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        view->setFocus();
        if (withBar)
            Click(std::nullopt);
    }
    // What the bar sends on a click of its staff.
    void Click(std::optional<tagInputDef> def)
    {
        CInputBarNoteEvent e(&bar, def);
        QCoreApplication::sendEvent(view.get(), &e);
    }
    QList<int> Steps() const
    {
        QList<int> steps;
        for (int i = 0; i < doc.m_notation.m_nCount; ++i)
            steps << doc.m_notation.m_notes[i].step;
        return steps;
    }
    FakeBar bar;
    CNMADoc doc;
    std::unique_ptr<CNMAView> view;
};

} // namespace

TEST_F(ViewEditingTest, LetterKeysEnterTheBarsGlyphAtTheInsertionPoint)
{
    Show();
    QTest::keyClicks(view.get(), "C");
    ASSERT_EQ(Steps(), QList<int>({0}));
    EXPECT_EQ(doc.m_notation.m_notes[0].glyph, GLYPH_PUNCTUM);
    EXPECT_EQ(view->Editor().m_nInsertPos, 10) << "the advance of 20 is held at the end of the strip";

    bar.glyph = GLYPH_QUILISMA;
    bar.modifiers = NF_DOT;
    QTest::keyClicks(view.get(), "cde");
    // Seven steps make an octave, with capital C at 0. Lower-case c is therefore -7, and d and e
    // follow at -6 and -5.
    EXPECT_EQ(Steps(), QList<int>({0, -7, -6, -5}));
    EXPECT_EQ(doc.m_notation.m_notes[3].glyph, GLYPH_QUILISMA);
    EXPECT_TRUE(doc.m_notation.m_notes[3].flags & NF_DOT);

    // The lowest octave with Ctrl; other letters, Up and Down enter nothing.
    QTest::keyClick(view.get(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(view.get(), "hz");
    QTest::keyClick(view.get(), Qt::Key_Up);
    QTest::keyClick(view.get(), Qt::Key_Down);
    // With C at 0, -16 is -21 + 5: three octaves down, then five steps up from C to A.
    EXPECT_EQ(Steps(), QList<int>({0, -7, -6, -5, -16}));

    // A held key repeats.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_G, Qt::NoModifier, "g", true);
    QCoreApplication::sendEvent(view.get(), &repeat);
    QCoreApplication::sendEvent(view.get(), &repeat);
    EXPECT_EQ(Steps().mid(5), QList<int>({-3, -3}));
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(ViewEditingTest, WithoutAnInputBarLettersAndMidiEnterNothing)
{
    Show(false);
    QTest::keyClicks(view.get(), "cC");
    view->Controller().OnMidiNote(60);
    EXPECT_EQ(doc.m_notation.m_nCount, 0);

    // A bar that is destroyed is forgotten.
    auto gone = std::make_unique<FakeBar>();
    CInputBarNoteEvent hello(gone.get(), std::nullopt);
    QCoreApplication::sendEvent(view.get(), &hello);
    EXPECT_EQ(view->Controller().InputBar(), gone.get());
    gone.reset();
    EXPECT_EQ(view->Controller().InputBar(), nullptr);
    QTest::keyClick(view.get(), Qt::Key_C);
    EXPECT_EQ(doc.m_notation.m_nCount, 0);
}

TEST_F(ViewEditingTest, MidiKeysByTheirPitchClass)
{
    const struct {
        int key;
        std::optional<int> step;
    } cases[] = {{60, 0}, {62, 1}, {64, 2}, {61, std::nullopt}, {48, -7}, {72, 7}, {59, -1}, {0, -35}, {128, std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(CViewController::StepOfMidiNote(c.key), c.step) << c.key;
    Show();
    for (int key : {60, 61, 62, 64})
        view->Controller().OnMidiNote(key);
    EXPECT_EQ(Steps(), QList<int>({0, 1, 2}));
}

TEST_F(ViewEditingTest, CursorAndDeletionKeys)
{
    for (int i = 0; i < 3; ++i)
        doc.m_notation.AddNote(i, GLYPH_PUNCTUM, 0, i);
    Show();
    const struct {
        Qt::Key key;
        int count, pos;
    } cases[] = {{Qt::Key_Backspace, 2, 0}, {Qt::Key_Delete, 2, 20}, {Qt::Key_Left, 3, 0}, {Qt::Key_Right, 3, 40},
        {Qt::Key_End, 3, 50}, {Qt::Key_Home, 3, 0}};
    for (const auto& c : cases) {
        view->MoveInsertionPoint(20);
        QTest::keyClick(view.get(), c.key);
        EXPECT_EQ(doc.m_notation.m_nCount, c.count) << c.key;
        EXPECT_EQ(view->Editor().m_nInsertPos, c.pos) << c.key;
        if (doc.m_notation.m_nCount < 3)
            view->Controller().OnEditUndo();
    }
    EXPECT_EQ(Steps(), QList<int>({0, 1, 2})) << "each deletion undone";
}

TEST_F(ViewEditingTest, TheCaretIsTheStaffsHeightAndLivesWithTheFocus)
{
    Show();
    ASSERT_TRUE(view->hasFocus());
    ASSERT_TRUE(view->IsCaretShown());
    const QRect caret = view->CaretRect();
    EXPECT_EQ(caret.width(), 2);
    // abs drops the sign that the mapping's axis direction may give the converted height.
    EXPECT_EQ(caret.height(), std::abs(view->GetPreparedDC()->LPtoDP(QSize(0, 120)).height()));
    // At the top of the first line's band, at the left edge of its notes.
    const tagLineDef& l = view->Page().m_lines[0];
    EXPECT_EQ(caret.topLeft(), view->GetPreparedDC()->LPtoDP(QPoint(l.rcNotes.left, l.rcNotes.top)));
    const QImage shown = view->viewport()->grab().toImage();
    EXPECT_EQ(QColor(shown.pixel(caret.center())), QColor(Qt::black));

    // It follows the insertion point, and stays as tall when the view scrolls.
    QTest::keyClicks(view.get(), "C");
    EXPECT_GT(view->CaretRect().left(), caret.left());
    view->verticalScrollBar()->setValue(50);
    // Back at strip position 0, the caret can be compared with the first one: same height, and 50
    // pixels higher because of the scroll.
    view->Editor().SetInsertionPoint(0);
    view->PlaceCaret();
    EXPECT_EQ(view->CaretRect().height(), caret.height());
    EXPECT_EQ(view->CaretRect().top(), caret.top() - 50);

    // Hidden while a selection exists; gone with the focus.
    ASSERT_TRUE(view->Editor().SelectTrackedRect(tagRect{l.rcNotes.left, l.rcStaff.top, l.rcNotes.left + 5, l.rcStaff.bottom}));
    view->SetCaretVisible(false);
    // Hiding does not count up as it does for a Windows caret, so a single show is enough after
    // two hides.
    view->SetCaretVisible(false);
    EXPECT_FALSE(view->IsCaretShown());
    view->SetCaretVisible(true);
    EXPECT_TRUE(view->IsCaretShown()) << "hidden twice, shown once";
    view->clearFocus();
    EXPECT_FALSE(view->HasCaret());
}

// An edit repaints only what it can have changed; the window then shows what a whole paint shows:
// a line that goes, one that comes, and the lines below a change at the start.
TEST_F(ViewEditingTest, AnEditsRepaintLeavesTheWindowAsAWholePaintShowsIt)
{
    CNotation& n = doc.m_notation;
    for (CChantPage probe(&doc); probe.LayoutPage(), probe.LinesShown() < 3;)
        n.AddNote(n.m_nCount, n.m_nCount % 9 == 8 ? GLYPH_PAUSA_MINOR : GLYPH_PUNCTUM, 0, n.m_nCount % 11 - 5);
    n.m_strLyrics = QStringLiteral("Ky-ri-e\ne-le-i-son\nChri-ste");
    Show();
    view->resize(900, 1000);
    const auto shown = [&] {
        const QPoint at = view->viewport()->mapTo(view.get(), QPoint(0, 0));
        return view->screen()->grabWindow(view->winId()).toImage().copy(QRect(at, view->viewport()->size()));
    };
    const auto paintedWhole = [&] { return view->viewport()->grab().toImage(); };
    const auto same = [&] {
        return QTest::qWaitFor([&] { return shown() == paintedWhole(); }, 2000);
    };
    ASSERT_TRUE(same());
    QTest::keyClick(view.get(), Qt::Key_End);
    while (view->Page().LinesShown() == 3)
        QTest::keyClick(view.get(), Qt::Key_Backspace);
    EXPECT_TRUE(same()) << "the third line gone";
    QTest::keyClicks(view.get(), "ccc");
    ASSERT_EQ(view->Page().LinesShown(), 3);
    EXPECT_TRUE(same()) << "the third line back";
    QTest::keyClick(view.get(), Qt::Key_Home);
    QTest::keyClicks(view.get(), "dd");
    EXPECT_TRUE(same()) << "every line moved on";
}

TEST_F(ViewEditingTest, TheInputBarsClicksEnterNotesClefsAndPausas)
{
    Show();
    tagInputDef note;
    note.nMode = 0;
    note.nGlyph = GLYPH_RHOMBUS;
    note.dwModifiers = NF_ICTUS;
    note.nPosition = 2;
    Click(note);
    tagInputDef pausa;
    pausa.nMode = 2;
    pausa.nGlyph = GLYPH_PAUSA_MAJOR;
    pausa.dwModifiers = NF_DOT;
    pausa.nPosition = 5;
    Click(pausa);
    ASSERT_EQ(doc.m_notation.m_nCount, 2);
    EXPECT_EQ(doc.m_notation.m_notes[0].glyph, GLYPH_RHOMBUS);
    EXPECT_EQ(doc.m_notation.m_notes[0].flags & ~NF_LAYOUT_MASK, NF_ICTUS);
    EXPECT_EQ(doc.m_notation.m_notes[1].glyph, GLYPH_PAUSA_MAJOR);
    EXPECT_EQ(doc.m_notation.m_notes[1].flags, 0);
    EXPECT_EQ(doc.m_notation.m_notes[1].step, 0);

    // A clef click at the chant's start: Fa on line 3, no flat, and the note moves to its new height.
    view->MoveInsertionPoint(0);
    doc.m_notation.m_bClefFlat = 1;
    const int bottom = doc.m_notation.m_notes[0].rect.bottom;
    tagInputDef clef;
    clef.nMode = 1;
    clef.nGlyph = GLYPH_CLEF_FA;
    clef.nPosition = 3;
    Click(clef);
    EXPECT_EQ(doc.m_notation.m_bDoClef, 0);
    EXPECT_EQ(doc.m_notation.m_nClefLine, 3);
    EXPECT_EQ(doc.m_notation.m_bClefFlat, 0);
    EXPECT_NE(doc.m_notation.m_notes[0].rect.bottom, bottom);
    view->Controller().OnEditUndo();
    EXPECT_EQ(doc.m_notation.m_notes[0].rect.bottom, bottom);

    // After the first note a clef click is a change of clef: a record on its line, where the caret is.
    view->MoveInsertionPoint(doc.m_notation.m_notes[1].rect.left);
    clef.nGlyph = GLYPH_CLEF_DO;
    clef.nPosition = 2;
    Click(clef);
    ASSERT_EQ(doc.m_notation.m_nCount, 3);
    EXPECT_EQ(doc.m_notation.m_notes[1].glyph, GLYPH_CLEF_DO);
    EXPECT_EQ(doc.m_notation.m_notes[1].step, 2);
    EXPECT_EQ(doc.m_notation.m_bDoClef, 1) << "the opening clef stays";
}

TEST_F(ViewEditingTest, TheViewAnnouncesItsClefToItsWindowsBarAndHearsTheAnswer)
{
    BarFrame frame;
    auto* v = new CNMAView(&doc, nullptr, &frame);
    frame.setCentralWidget(v);
    frame.resize(600, 400);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    doc.m_notation.SetClef(1, 0, 2);
    v->ApplySettings();
    ASSERT_FALSE(frame.bar.announced.isEmpty());
    const tagInputDef& a = frame.bar.announced.last();
    EXPECT_EQ(a.nMode, 1);
    EXPECT_EQ(a.nGlyph, GLYPH_CLEF_DO);
    EXPECT_EQ(a.nPosition, 2);
    QCoreApplication::processEvents();
    EXPECT_EQ(v->Controller().InputBar(), &frame.bar) << "the posted answer introduced the bar";
}

// While a modal dialog runs, a click the bar sent, a MIDI key and a clef wait for it to close, then
// go in in the order they came; a key after them waits its turn too.
TEST_F(ViewEditingTest, InputWhileAModalDialogRunsWaitsForItInOrder)
{
    Show();
    QDialog dialog;
    int whileOpen = -1;
    QTimer::singleShot(0, &dialog, [&] {
        tagInputDef note{};
        note.nGlyph = GLYPH_PUNCTUM;
        note.nPosition = 2;
        Click(note);
        view->Controller().OnMidiNote(62);
        tagInputDef clef{};
        clef.nMode = 1;
        clef.nGlyph = GLYPH_CLEF_FA;
        clef.nPosition = 2;
        Click(clef);
        QCoreApplication::processEvents();
        whileOpen = doc.m_notation.m_nCount;
        dialog.accept();
    });
    dialog.exec();
    EXPECT_EQ(whileOpen, 0);
    view->Controller().OnMidiNote(64);
    EXPECT_EQ(doc.m_notation.m_nCount, 0) << "behind the held ones";
    EXPECT_TRUE(QTest::qWaitFor([&] { return doc.m_notation.m_nCount == 4; }, 5000));
    // After a note, the clef is a change of clef: a record on its line.
    EXPECT_EQ(Steps(), QList<int>({2, 1, 2, 2}));
    EXPECT_EQ(doc.m_notation.m_notes[2].glyph, GLYPH_CLEF_FA);
}
