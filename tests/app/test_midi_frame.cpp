// The program's MIDI input: the port it opens at start-up, View > "MIDI Input", the choice kept
// in the settings, and ports that come and go while it runs. A JACK server with the dummy
// driver of the test's own carries the ports.
#include "AppTestSupport.h"
#include "JackServer.h"
#include "MidiInput.h"
#include "MidiInputChoice.h"
#include "MidiPortMenu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QThread>

#include <functional>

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

class MidiFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearSettings();
        ASSERT_TRUE(jack.Start()) << jack.Output().toStdString();
    }
    JackServer jack;
};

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
    auto app = StartApp();
    ASSERT_TRUE(app);
    RefreshUntil(PortMenu(app->MainFrame()), [&] { return app->MidiInput()->IsOpen(); });
    EXPECT_EQ(app->MidiInput()->OpenPort(), secondPort);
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
    menu->RefreshItem()->trigger();
    EXPECT_FALSE(app->MidiInput()->IsOpen());
    EXPECT_EQ(Items(menu), (QStringList{"No MIDI Ports Found", "-", "Refresh"}));
    keyboard = std::make_unique<Keyboard>();
    ASSERT_TRUE(keyboard->IsListed());
    RefreshUntil(menu, [&] { return app->MidiInput()->IsOpen(); });
    EXPECT_EQ(app->MidiInput()->OpenPort(), Keyboard::Port());

    // The server stops under the open port: the program carries on without MIDI.
    jack.Stop();
    menu->RefreshItem()->trigger();
    EXPECT_FALSE(app->MidiInput()->IsOpen());
    EXPECT_EQ(Items(menu), (QStringList{"No MIDI Ports Found", "-", "Refresh"}));
    const int windows = app->MainFrame()->Children().size();
    QTest::keyClick(app->MainFrame(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(app->MainFrame()->Children().size(), windows + 1);
    keyboard->Abandon();
}
