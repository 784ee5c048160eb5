// The program's MIDI input: the port it opens at start-up, View > "MIDI Input", the choice kept
// in the settings, and ports that come and go while it runs. A JACK server with the dummy
// driver of the test's own carries the ports.
#include "AppTestSupport.h"
#include "MidiOutput.h"
#include "RtMidiClients.h"
#include "ChantFile.h"
#include "CommandIds.h"
#include "Commands.h"
#include "DocumentEdits.h"
#include "JackServer.h"
#include "MainFrame.h"
#include "MidiInput.h"
#include "MidiInputChoice.h"
#include "MidiPortMenu.h"
#include "NMADoc.h"
#include "OptionsSheet.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QThread>
#include <QUndoStack>

#include <algorithm>
#include <array>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

using namespace neumora;
using namespace neumora::test;

namespace {

CMidiPortMenu* PortMenu(CMainFrame* frame)
{
    for (QAction* top : frame->menuBar()->actions())
        if (top->menu())
            for (QAction* a : top->menu()->actions())
                if (auto* menu = qobject_cast<CMidiPortMenu*>(a->menu()))
                    return menu;
    return nullptr;
}

// The menu's items as text, "*" before the checked one.
QStringList Items(QMenu* menu)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QStringList items;
    for (QAction* a : menu->actions())
        items << (a->isSeparator() ? QStringLiteral("-") : (a->isChecked() ? "*" : "") + a->text());
    return items;
}

// One look for ports on a loaded machine may miss a JACK server that is slow to answer: Refresh
// looks again, as a user would.
bool RefreshUntil(CMidiPortMenu* menu, const std::function<bool()>& done)
{
    for (int i = 0; i < 50 && !done(); ++i) {
        QThread::msleep(50);
        menu->RefreshItem()->trigger();
    }
    return done();
}

class MidiFrameTest : public JackServerTest {};

} // namespace

TEST_F(MidiFrameTest, OpensTheFirstPortAndKeepsTheChosenOne)
{
    Keyboard first;
    Keyboard second("Second");
    ASSERT_TRUE(first.IsListed() && second.IsListed());
    const tagMidiPort secondPort = second.MyPort();
    {
        auto app = StartApp();
        ASSERT_TRUE(app);
        CMidiPortMenu* menu = PortMenu(app->MainFrame());
        ASSERT_TRUE(menu);
        EXPECT_EQ(menu->title(), "MIDI Input");
        // With no choice saved, the first port found.
        ASSERT_TRUE(RefreshUntil(menu, [&] { return app->MidiInput()->IsOpen(); }));
        const tagMidiPort opened = app->MidiInput()->OpenPort();
        EXPECT_TRUE(opened == Keyboard::Port() || opened == secondPort);
        const QStringList items = Items(menu);
        EXPECT_EQ(items.size(), 4);
        EXPECT_EQ(items.filter("*").size(), 1);
        EXPECT_EQ(items.mid(2), (QStringList{"-", "Refresh"}));

        ASSERT_TRUE(RefreshUntil(menu, [&] { return menu->PortItem(secondPort) && menu->PortItem(first.MyPort()); }));
        menu->PortItem(secondPort)->trigger();
        EXPECT_EQ(app->MidiInput()->OpenPort(), secondPort);
        EXPECT_TRUE(Items(menu).contains("*JACK: Second:keys"));
    }
    // The chosen keyboard plays right after the next start, with no menu opened.
    auto app = StartApp();
    ASSERT_TRUE(app);
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->MidiInput()->IsOpen(); }, 30000));
    EXPECT_EQ(app->MidiInput()->OpenPort(), secondPort);
}

// With no JACK port chosen the start does not ask the server; the menu does once it opens, and
// then opens the first port as a start used to.
TEST_F(MidiFrameTest, NoJackPortChosenMeansTheServerIsAskedWhenTheMenuOpens)
{
    Keyboard keyboard;
    ASSERT_TRUE(keyboard.IsListed());
    auto app = StartApp();
    ASSERT_TRUE(app);
    CMidiPortMenu* menu = PortMenu(app->MainFrame());
    ASSERT_TRUE(menu);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !app->MidiInputChoice()->Looking(); }, 30000));
    EXPECT_FALSE(app->MidiInput()->IsOpen());
    EXPECT_EQ(menu->PortItem(Keyboard::Port()), nullptr);

    menu->popup(app->MainFrame()->geometry().center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, 10000));
    ASSERT_NE(menu->PortItem(Keyboard::Port()), nullptr);
    EXPECT_TRUE(menu->PortItem(Keyboard::Port())->isChecked());
    EXPECT_EQ(app->MidiInput()->OpenPort(), Keyboard::Port());
    menu->close();
}

TEST_F(MidiFrameTest, PlaybackDoesNotOfferTheProgramsOwnInputAsAnOutput)
{
    Keyboard keyboard;
    ASSERT_TRUE(keyboard.IsListed());
    auto app = StartApp();
    ASSERT_TRUE(app);
    ASSERT_TRUE(RefreshUntil(PortMenu(app->MainFrame()), [&] { return app->MidiInput()->IsOpen(); }));
    // A synthesizer of another program: an input port on the server, which playback may play into.
    JackMidiClient synth("Synth", "in", JackMidiClient::Direction::Input);
    ASSERT_TRUE(synth.Ok());
    QStringList outputs;
    for (int i = 0; i < 50 && outputs.filter(QStringLiteral("Synth")).isEmpty(); ++i) {
        QThread::msleep(50);
        outputs = CMidiOutput::Ports();
    }
    EXPECT_FALSE(outputs.filter(QStringLiteral("Synth")).isEmpty()) << outputs.join(u',').toStdString();
    // The program's own input is an input port too, but playing into it would write into the chant.
    EXPECT_TRUE(outputs.filter(QStringLiteral("Neumora")).isEmpty()) << outputs.join(u',').toStdString();
}

// Playback into a synthesizer on the server: what it plays arrives, and closing the output
// silences it, the last message not lost to the port's going.
TEST_F(MidiFrameTest, PlaybackIntoAJackSynthesizerEndsWithAllNotesOff)
{
    JackMidiClient synth("Synth", "in", JackMidiClient::Direction::Input);
    ASSERT_TRUE(synth.Ok());
    ASSERT_TRUE(QTest::qWaitFor([] { return CMidiOutput::Ports().contains(QStringLiteral("Synth:in")); }, 10000));
    QString error;
    auto out = CMidiOutput::Open(QStringLiteral("Synth:in"), &error);
    ASSERT_TRUE(out) << error.toStdString();
    out->NoteOn(60, 100);
    out.reset();
    using Message = std::vector<unsigned char>;
    ASSERT_TRUE(QTest::qWaitFor([&] { return synth.Heard().size() >= 2; }, 10000));
    EXPECT_EQ(synth.Heard(), (std::vector<Message>{{0x90, 60, 100}, {0xB0, 123, 0}}));

    EXPECT_FALSE(CMidiOutput::Open(QStringLiteral("Gone:in"), &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(MidiFrameTest, PortsThatComeAndGoLeaveTheProgramWorking)
{
    auto keyboard = std::make_unique<Keyboard>();
    ASSERT_TRUE(keyboard->IsListed());
    auto app = StartApp();
    ASSERT_TRUE(app);
    CMidiPortMenu* menu = PortMenu(app->MainFrame());
    ASSERT_TRUE(menu);
    ASSERT_TRUE(RefreshUntil(menu, [&] { return menu->PortItem(Keyboard::Port()) != nullptr; }));
    menu->PortItem(Keyboard::Port())->trigger();
    ASSERT_TRUE(app->MidiInput()->IsOpen());

    // Unplugged: Refresh lets the port go; plugged in again: Refresh opens it again.
    keyboard.reset();
    EXPECT_TRUE(RefreshUntil(menu, [&] { return !app->MidiInput()->IsOpen(); }));
    EXPECT_EQ(Items(menu), (QStringList{"No MIDI Ports Found", "-", "Refresh"}));
    keyboard = std::make_unique<Keyboard>();
    ASSERT_TRUE(keyboard->IsListed());
    RefreshUntil(menu, [&] { return app->MidiInput()->IsOpen(); });
    EXPECT_EQ(app->MidiInput()->OpenPort(), Keyboard::Port());

    // The server stops under the open port: the program carries on without MIDI.
    jack.Stop();
    EXPECT_TRUE(RefreshUntil(menu, [&] { return !app->MidiInput()->IsOpen(); }));
    EXPECT_EQ(Items(menu), (QStringList{"No MIDI Ports Found", "-", "Refresh"}));
    const int windows = app->MainFrame()->Children().size();
    QTest::keyClick(app->MainFrame(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(app->MainFrame()->Children().size(), windows + 1);
}

namespace {

// Plays into the program until it has taken `count` presses, on a thread of its own.
struct Player {
    std::thread thread;
    Player(Keyboard& keyboard, CMidiInput& input, uint64_t before, std::vector<std::array<unsigned char, 3>> messages)
        : thread([&keyboard, &input, before, messages = std::move(messages)] {
            uint64_t presses = before;
            for (size_t i = 0; i < messages.size(); ++i) {
                const auto& m = messages[i];
                keyboard.Send(m[0], m[1], m[2]);
                presses += (m[0] & 0xF0) == 0x90 && m[2] > 0;
                // A batch at a time, once the one before has arrived: a sender running ahead of
                // the server's cycles would drop messages on its own side.
                if (i % 64 == 63 || i + 1 == messages.size())
                    for (int spin = 0; input.Received() < presses && spin < 300000; ++spin)
                        std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
        })
    {
    }
    ~Player() { thread.join(); }
};

// Runs the event loop until the input has handed on `presses` key presses.
void Drain(CMidiInput& input, uint64_t presses)
{
    QElapsedTimer waited;
    waited.start();
    while ((input.Received() < presses || input.Pending() > 0) && waited.elapsed() < 90000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

std::vector<int> Steps(const CNMADoc* doc)
{
    std::vector<int> steps;
    for (int i = 0; i < doc->m_notation.m_nCount; ++i)
        steps.push_back(doc->m_notation.m_notes[i].step);
    return steps;
}

// The program started with a keyboard to play into, its port open and carrying.
class MidiPlayTest : public MidiFrameTest {
protected:
    void SetUp() override
    {
        MidiFrameTest::SetUp();
        if (IsSkipped())
            return;
        keyboard = std::make_unique<Keyboard>();
        app = StartApp();
        ASSERT_TRUE(app);
        ASSERT_TRUE(RefreshUntil(PortMenu(app->MainFrame()), [&] { return app->MidiInput()->IsOpen(); }));
        doc = ActiveDoc(*app);
        ASSERT_TRUE(doc);
        ASSERT_TRUE(keyboard->Prime([&] { return app->MidiInput()->Received(); }));
        primed = app->MidiInput()->Received();
    }
    void TearDown() override
    {
        app.reset();
        keyboard.reset();
    }
    std::unique_ptr<Keyboard> keyboard;
    std::unique_ptr<CNMAApp> app;
    CNMADoc* doc = nullptr;
    uint64_t primed = 0;
};

} // namespace

TEST_F(MidiPlayTest, KeysPlayedEnterNotesInTheOrderPlayed)
{
    {
        Player play(*keyboard, *app->MidiInput(), primed,
            {{0x90, 60, 100}, {0x80, 60, 0}, {0x99, 62, 90}, {0x90, 64, 0}, {0xB0, 7, 100}, {0x90, 61, 100},
                {0x90, 65, 1}, {0x90, 48, 80}});
        Drain(*app->MidiInput(), primed + 4);
    }
    EXPECT_EQ(Steps(doc), (std::vector<int>{0, 1, 3, -7}));
}

TEST_F(MidiPlayTest, AFloodFillsTheChantInOrderAndTheWindowKeepsWorking)
{

    constexpr int kFlood = 10000;
    std::vector<std::array<unsigned char, 3>> flood;
    std::vector<int> whiteSteps;
    static constexpr int kDegree[12] = {0, -1, 1, -1, 2, 3, -1, 4, -1, 5, -1, 6};
    for (int i = 0; i < kFlood; ++i) {
        const int key = i % 128;
        flood.push_back({0x90, static_cast<unsigned char>(key), 100});
        if (kDegree[key % 12] >= 0)
            whiteSteps.push_back(key / 12 * 7 + kDegree[key % 12] - 35);
    }
    whiteSteps.resize(MAX_NOTES);

    int ticks = 0;
    qint64 longestGap = 0;
    QElapsedTimer sinceTick, total;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        longestGap = std::max(longestGap, sinceTick.restart());
        ++ticks;
    });
    sinceTick.start();
    total.start();
    ticker.start(1);
    {
        Player play(*keyboard, *app->MidiInput(), primed, flood);
        Drain(*app->MidiInput(), primed + kFlood);
    }
    const qint64 elapsed = total.elapsed();
    ticker.stop();

    EXPECT_EQ(app->MidiInput()->Received(), primed + kFlood);
    // Every white key until the store was full. In the order played while the caret follows the
    // notes at the end of the page; once the page's lines are full the caret stays at the end of
    // the last line shown, so later notes go in before the ones that no longer show.
    std::vector<int> steps = Steps(doc);
    ASSERT_EQ(steps.size(), whiteSteps.size());
    EXPECT_TRUE(std::equal(steps.begin(), steps.begin() + 100, whiteSteps.begin()));
    std::sort(steps.begin(), steps.end());
    std::sort(whiteSteps.begin(), whiteSteps.end());
    EXPECT_EQ(steps, whiteSteps);
    // The full chant refused the rest without a word.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_GT(ticks, 1);
    std::cout << "flood of " << kFlood << " note-ons into the view: " << elapsed << " ms, " << ticks
              << " timer ticks, longest gap " << longestGap << " ms\n";
}

// Keys played while the Options sheet runs wait for it: they go in after it closes, each a step
// of its own and none inside the sheet's. Undone to the start, the empty chant is empty again,
// saves, reads back and takes notes.
TEST_F(MidiPlayTest, KeysPlayedWhileOptionsRunsWaitAndUndoGoesBackToTheStart)
{
    CMainFrame* frame = app->MainFrame();
    ASSERT_EQ(doc->m_notation.m_nCount, 0);
    int heldWhileOpen = -1;
    ModalScript sheet({[&](QWidget* modal) {
        auto* options = dynamic_cast<COptionsSheet*>(modal);
        ASSERT_TRUE(options);
        for (const unsigned char key : {60, 62, 64})
            keyboard->Send(0x90, key, 100);
        QElapsedTimer waited;
        waited.start();
        while (app->MidiInput()->Received() < primed + 3 && waited.elapsed() < 30000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QCoreApplication::processEvents();
        heldWhileOpen = doc->m_notation.m_nCount;
        CSpacingSpin* spacing = options->Layout().SpacingEdit();
        spacing->selectAll();
        QTest::keyClick(spacing, Qt::Key_Delete);
        QTest::keyClicks(spacing, QStringLiteral("2"));
        options->accept();
    }});
    frame->Commands().Action(ID_VIEW_OPTIONS)->trigger();
    ASSERT_EQ(sheet.Answered(), 1);
    EXPECT_EQ(heldWhileOpen, 0) << "no note went in while the sheet ran";
    EXPECT_TRUE(QTest::qWaitFor([&] { return doc->m_notation.m_nCount == 3; }, 10000));
    EXPECT_EQ(Steps(doc), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(doc->m_notation.m_nSpacing, 20);

    QUndoStack& stack = CDocumentEdits::Of(doc).Stack();
    EXPECT_EQ(stack.count(), 4) << "Options and three notes";
    while (stack.canUndo())
        frame->Commands().Action(ID_EDIT_UNDO)->trigger();
    EXPECT_EQ(doc->m_notation.m_nCount, 0);
    EXPECT_EQ(doc->m_notation.m_nSpacing, 10);

    TempFiles files;
    const QString path = files.Path(QStringLiteral("undone.nma"));
    ModalScript save({ChooseFile(path)});
    frame->Commands().Action(ID_FILE_SAVE)->trigger();
    ASSERT_EQ(save.Answered(), 1);
    CNMADoc reread;
    ASSERT_TRUE(ReadChantFile(path, reread).ok);
    EXPECT_EQ(reread.m_notation.m_nCount, 0);

    keyboard->Send(0x90, 65, 100);
    EXPECT_TRUE(QTest::qWaitFor([&] { return doc->m_notation.m_nCount == 1; }, 10000));
    EXPECT_EQ(Steps(doc), (std::vector<int>{3}));
}
