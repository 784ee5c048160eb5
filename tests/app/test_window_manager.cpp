// The main window's place under a real window manager, whose frames and maximising come late and
// from outside the program.
#include "AppTestSupport.h"
#include "Settings.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

using namespace neumora;
using namespace neumora::test;

namespace {

// Lets the window manager answer: frames, moves and state changes arrive as events.
void WaitForWindowManager()
{
    for (int i = 0; i < 10; ++i) {
        QTest::qWait(50);
        Settle();
    }
}

std::unique_ptr<CNMAApp> Start()
{
    auto app = StartApp();
    if (app)
        WaitForWindowManager();
    return app;
}

} // namespace

TEST(WindowManager, TheWindowKeepsItsPlaceAndSizeFromRunToRun)
{
    ClearSettings();
    QRect first;
    {
        auto app = Start();
        ASSERT_TRUE(app);
        app->MainFrame()->setGeometry(100, 120, 900, 600);
        WaitForWindowManager();
        first = app->MainFrame()->geometry();
        ASSERT_GT(app->MainFrame()->frameGeometry().height(), first.height()) << "the window has a frame";
        EXPECT_TRUE(app->MainFrame()->close());
    }
    for (int run = 0; run < 3; ++run) {
        auto app = Start();
        ASSERT_TRUE(app);
        EXPECT_EQ(app->MainFrame()->geometry(), first) << "start " << run;
        EXPECT_TRUE(app->MainFrame()->close());
    }
}

TEST(WindowManager, QuitMaximisedComesBackMaximisedAndWithinTheScreen)
{
    ClearSettings();
    QRect normal;
    {
        auto app = Start();
        ASSERT_TRUE(app);
        app->MainFrame()->setGeometry(150, 150, 800, 500);
        WaitForWindowManager();
        normal = app->MainFrame()->geometry();
        app->MainFrame()->showMaximized();
        WaitForWindowManager();
        ASSERT_TRUE(app->MainFrame()->isMaximized());
        EXPECT_TRUE(app->MainFrame()->close());
    }
    auto app = Start();
    ASSERT_TRUE(app);
    CMainFrame* frame = app->MainFrame();
    EXPECT_TRUE(frame->isMaximized());
    const QRect work = frame->screen()->availableGeometry();
    EXPECT_TRUE(work.contains(frame->frameGeometry())) << "status bar on the screen";
    frame->showNormal();
    WaitForWindowManager();
    EXPECT_EQ(frame->geometry(), normal);
}

TEST(WindowManager, FirstStartFitsTheScreen)
{
    ClearSettings();
    auto app = Start();
    ASSERT_TRUE(app);
    const QRect work = app->MainFrame()->screen()->availableGeometry();
    const QRect frame = app->MainFrame()->frameGeometry();
    EXPECT_TRUE(work.contains(frame));
    EXPECT_GT(frame.width(), work.width() / 2);
    EXPECT_GT(frame.height(), work.height() / 2);
}
