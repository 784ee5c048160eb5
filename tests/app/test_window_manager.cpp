// The main window's place under a real window manager, whose frames and maximising come late and
// from outside the program.
#include "AppTestSupport.h"
#include "Settings.h"

#include <QApplication>
#include <QDockWidget>
#include <QMenuBar>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace neumora;
using namespace neumora::test;

namespace {

// Lets the window manager answer: frames, moves and state changes arrive as events, much later on a
// busy machine. Waits until done() holds (at most 60 s), then a little longer for what follows.
bool WaitForWindowManager(const std::function<bool()>& done = [] { return true; })
{
    const bool ok = QTest::qWaitFor([&] {
        Settle();
        return done();
    }, 60000);
    for (int i = 0; i < 6; ++i) {
        QTest::qWait(50);
        Settle();
    }
    return ok;
}

// Counts the mouse button releases that reach a window or any widget in it.
struct ReleasesSeen : QObject {
    explicit ReleasesSeen(QWidget* window) : m_window(window) { qApp->installEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonRelease && o->isWidgetType() && static_cast<QWidget*>(o)->window() == m_window)
            ++count;
        return false;
    }
    QWidget* m_window;
    int count = 0;
};

bool Framed(const QWidget* w)
{
    return w->frameGeometry().height() > w->geometry().height();
}

std::unique_ptr<CNMAApp> Start()
{
    auto app = StartApp();
    if (app)
        WaitForWindowManager([&] { return Framed(app->MainFrame()) || app->MainFrame()->isMaximized(); });
    return app;
}

// The window manager's stacking order, bottom to top, as client window ids.
QList<WId> Stacking()
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
    xprop.waitForFinished(5000);
    const QString out = QString::fromLatin1(xprop.readAllStandardOutput());
    QList<WId> ids;
    for (const QString& id : out.section('#', 1).split(',', Qt::SkipEmptyParts))
        ids << id.trimmed().toULongLong(nullptr, 16);
    return ids;
}

// The window manager has taken the window on, and so placed it: it is in the stacking order.
bool Managed(const QWidget* w)
{
    return Stacking().contains(w->winId());
}

bool Above(const QWidget* upper, const QWidget* lower)
{
    const QList<WId> order = Stacking();
    const qsizetype up = order.indexOf(upper->winId());
    return up >= 0 && up > order.indexOf(lower->winId());
}

} // namespace

TEST(WindowManager, TheFloatingInputBarStaysAboveTheMainWindow)
{
    auto app = Start();
    ASSERT_TRUE(app);
    CMainFrame* frame = app->MainFrame();
    auto* bar = frame->findChild<QDockWidget*>(QStringLiteral("InputBar"));
    ASSERT_TRUE(bar && bar->isFloating());
    WaitForWindowManager([&] { return bar->isVisible() && Above(bar, frame); });
    EXPECT_TRUE(Above(bar, frame)) << "on start";
    EXPECT_TRUE(frame->isActiveWindow()) << "the keys go to the chant, not to the bar";
    // The window manager raises the main window when it is activated; its bar goes with it.
    frame->raise();
    frame->activateWindow();
    WaitForWindowManager([&] { return frame->isActiveWindow() && Above(bar, frame); });
    EXPECT_TRUE(Above(bar, frame)) << "after the main window is raised";
    // A click on the bar, as the pointer gives it: the chant keeps the keys. The point is taken on
    // the bar's window as the X server has it: Qt's idea of a managed window's place can lag behind
    // on a loaded machine, and a click there lands on the desktop instead.
    ReleasesSeen releases(bar);
    QProcess::execute(QStringLiteral("xdotool"),
                      {QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(bar->winId()),
                       QString::number(bar->width() - 8), QString::number(bar->height() - 8),
                       QStringLiteral("click"), QStringLiteral("1")});
    ASSERT_TRUE(WaitForWindowManager([&] { return releases.count > 0; })) << "the click reached the bar";
    EXPECT_TRUE(frame->isActiveWindow()) << "after a click on the bar";
    // Docked by a double-click on its title, it floats again and still takes no keys.
    bar->setFloating(false);
    WaitForWindowManager();
    EXPECT_TRUE(bar->isFloating() && bar->isVisible());
    EXPECT_TRUE(bar->windowFlags() & Qt::WindowDoesNotAcceptFocus);
    // Shown again from the View menu.
    bar->hide();
    Settle();
    bar->show();
    WaitForWindowManager([&] { return Above(bar, frame) && frame->isActiveWindow(); });
    EXPECT_TRUE(Above(bar, frame)) << "shown again";
    EXPECT_TRUE(frame->isActiveWindow()) << "shown again";
}

TEST(WindowManager, TheInputBarFirstOpensClearOfTheMenusAndOnTheScreen)
{
    auto app = Start();
    ASSERT_TRUE(app);
    CMainFrame* frame = app->MainFrame();
    auto* bar = frame->findChild<QDockWidget*>(QStringLiteral("InputBar"));
    ASSERT_TRUE(bar);
    // Qt draws a floating bar's title itself on X11, so the window manager gives it no frame.
    ASSERT_TRUE(WaitForWindowManager([&] { return bar->isVisible() && Managed(bar); }));
    QMenuBar* menus = frame->menuBar();
    const QRect menuBar(menus->mapToGlobal(QPoint(0, 0)), menus->size());
    EXPECT_FALSE(bar->frameGeometry().intersects(menuBar))
        << "bar " << bar->frameGeometry().x() << "," << bar->frameGeometry().y() << " menus " << menuBar.y();
    EXPECT_TRUE(frame->screen()->availableGeometry().contains(bar->frameGeometry()));
}

TEST(WindowManager, TheWindowKeepsItsPlaceAndSizeFromRunToRun)
{
    QRect first;
    {
        auto app = Start();
        ASSERT_TRUE(app);
        app->MainFrame()->setGeometry(100, 120, 900, 600);
        WaitForWindowManager([&] { return app->MainFrame()->geometry().size() == QSize(900, 600); });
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
    QRect normal;
    {
        auto app = Start();
        ASSERT_TRUE(app);
        app->MainFrame()->setGeometry(150, 150, 800, 500);
        WaitForWindowManager([&] { return app->MainFrame()->geometry().size() == QSize(800, 500); });
        normal = app->MainFrame()->geometry();
        app->MainFrame()->showMaximized();
        WaitForWindowManager([&] { return app->MainFrame()->isMaximized(); });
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
    WaitForWindowManager([&] { return !frame->isMaximized() && frame->geometry() == normal; });
    EXPECT_EQ(frame->geometry(), normal);
}

TEST(WindowManager, FirstStartFitsTheScreen)
{
    auto app = Start();
    ASSERT_TRUE(app);
    const QRect work = app->MainFrame()->screen()->availableGeometry();
    const QRect frame = app->MainFrame()->frameGeometry();
    EXPECT_TRUE(work.contains(frame));
    EXPECT_GT(frame.width(), work.width() / 2);
    EXPECT_GT(frame.height(), work.height() / 2);
}
