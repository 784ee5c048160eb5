// Start-up: the window position in the settings store, the chant-font check, the command line.
#include "AppTestSupport.h"
#include "ChantFile.h"
#include "ChildFrame.h"
#include "LastFolder.h"
#include "MidiInputChoice.h"
#include "MidiSystem.h"
#include "NMADoc.h"
#include "Settings.h"
#include "WindowLayout.h"
#include "WindowPosition.h"

#include <QDateTime>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QScreen>
#include <QTest>
#include <QToolBar>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

using namespace neumora;
using namespace neumora::test;

namespace {

// Packs each value as four little-endian bytes whatever the host's byte order, so the expected
// bytes are the same on every machine. Four values make the 16-byte stored rectangle in the order
// left, top, right, bottom.
QByteArray RectBytes(std::initializer_list<qint32> values)
{
    QByteArray bytes;
    for (qint32 v : values) {
        char le[4];
        qToLittleEndian(v, le);
        bytes.append(le, 4);
    }
    return bytes;
}

} // namespace

TEST(Startup, FirstStartOpensAtThreeQuartersOfTheWorkAreaCentred)
{
    auto app = StartApp();
    ASSERT_TRUE(app);
    EXPECT_TRUE(app->MainFrame()->isVisible());
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect shown = app->MainFrame()->geometry();
    EXPECT_EQ(shown.size(), work.size() * 3 / 4);
    EXPECT_EQ(shown.center(), work.center());
    // With no file named, the editor starts with a new chant.
    ASSERT_EQ(app->MainFrame()->Children().size(), 1);
    EXPECT_EQ(ShownTitle(app->MainFrame()), "Neumora - Neumora1");

    const struct {
        QRect work;
        WindowRect expected;
    } cases[] = {
        {QRect(0, 0, 1920, 1080), {240, 135, 1680, 945}},
        {QRect(0, 32, 1280, 992), {160, 156, 1120, 900}},
        {QRect(1920, 0, 1600, 1200), {2120, 150, 3320, 1050}},
        // Too small a screen for three quarters to be usable: the window of last resort.
        {QRect(0, 0, 500, 400), {0, 0, 400, 400}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FirstStartPosition(c.work), c.expected) << c.work.width() << "x" << c.work.height();
}

// Stored and restored as the same rectangle, the window stays the same size however often the
// program starts.
// Sound, MIDI and printing are loaded when first used, not for a start that may never need them.
TEST(Startup, AStartLoadsNoSoundNoMidiAndNoPrinting)
{
    ClearSettings();
    auto app = StartApp();
    ASSERT_TRUE(app);
    EXPECT_TRUE(app->MainFrame()->isVisible());
    for (const char* library : {"libfluidsynth", "libneumora_synth", "libcups", "libQt6PrintSupport", "libneumora_printing"})
        EXPECT_FALSE(LibraryLoaded(QString::fromLatin1(library))) << library;
    // With no port chosen, MIDI is loaded only to look at the ALSA sequencer's ports, when the
    // system has one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !app->MidiInputChoice()->Looking(); }, 30000));
    for (const char* library : {"libneumora_midi", "librtmidi", "libjack"})
        EXPECT_EQ(LibraryLoaded(QString::fromLatin1(library)), AlsaSequencerPresent()) << library;
}

TEST(Startup, WindowRectangleIsSavedOnCloseAndRestored)
{
    {
        auto app = StartApp();
        ASSERT_TRUE(app);
        CMainFrame* frame = app->MainFrame();
        frame->setGeometry(10, 20, 700, 500);
        Settle();
        EXPECT_TRUE(frame->close());
    }
    EXPECT_EQ(CAppSettings().value("Startup/App Position").toByteArray(), RectBytes({10, 20, 710, 520}));
    EXPECT_FALSE(CAppSettings().value("Startup/App Maximized").toBool());
    for (int run = 0; run < 3; ++run) {
        auto app = StartApp();
        ASSERT_TRUE(app);
        EXPECT_EQ(app->MainFrame()->geometry(), QRect(10, 20, 700, 500)) << "start " << run;
        EXPECT_TRUE(app->MainFrame()->close());
    }
    EXPECT_EQ(CAppSettings().value("Startup/App Position").toByteArray(), RectBytes({10, 20, 710, 520}));

    // A run that changes nothing leaves the file untouched; a moved window writes it.
    const QString file = CAppSettings().fileName();
    const QDateTime old = QDateTime::currentDateTime().addDays(-1);
    const auto touch = [&] {
        QFile f(file);
        return f.open(QIODevice::ReadWrite) && f.setFileTime(old, QFileDevice::FileModificationTime);
    };
    ASSERT_TRUE(touch());
    for (const bool move : {false, true}) {
        auto app = StartApp();
        ASSERT_TRUE(app);
        if (move)
            app->MainFrame()->setGeometry(30, 40, 700, 500);
        Settle();
        EXPECT_TRUE(app->MainFrame()->close());
        app.reset();
        EXPECT_EQ(QFileInfo(file).lastModified() == old, !move) << "moved " << move;
    }
}

// Quit maximised, the window comes back maximised, and returns to its old place when restored.
TEST(Startup, AMaximisedWindowIsRestoredMaximised)
{
    {
        auto app = StartApp();
        ASSERT_TRUE(app);
        CMainFrame* frame = app->MainFrame();
        frame->setGeometry(30, 40, 500, 400);
        Settle();
        frame->showMaximized();
        Settle();
        ASSERT_TRUE(frame->isMaximized());
        EXPECT_TRUE(frame->close());
    }
    // The 16 bytes keep their meaning: the window's normal place.
    EXPECT_EQ(CAppSettings().value("Startup/App Position").toByteArray(), RectBytes({30, 40, 530, 440}));
    EXPECT_TRUE(CAppSettings().value("Startup/App Maximized").toBool());

    auto app = StartApp();
    ASSERT_TRUE(app);
    CMainFrame* frame = app->MainFrame();
    EXPECT_TRUE(frame->isMaximized());
    // Its normal place once restored is checked under a real window manager (test_window_manager).
}

TEST(Startup, StoredPositionValues)
{
    const struct {
        const char* what;
        QByteArray stored;
        std::optional<WindowRect> expected;
    } cases[] = {
        {"absent", {}, std::nullopt},
        {"15 bytes", RectBytes({10, 20, 810, 620}).left(15), std::nullopt},
        {"16 bytes", RectBytes({10, 20, 810, 620}), WindowRect{10, 20, 810, 620}},
        {"longer: first 16 bytes", RectBytes({-5, 7, 300, 200, 99}), WindowRect{-5, 7, 300, 200}},
        {"inverted", RectBytes({500, 20, 100, 620}), WindowRect{0, 0, 400, 400}},
        {"overflowing width", RectBytes({-2147483647 - 1, 0, 2147483647, 10}), WindowRect{0, 0, 400, 400}},
        {"beyond any screen", RectBytes({-2147483647 - 1, 2, -2147483647, 500}), WindowRect{0, 0, 400, 400}},
        {"far below", RectBytes({10, 1500000, 810, 1500600}), WindowRect{0, 0, 400, 400}},
    };
    for (const auto& c : cases) {
        ClearSettings();
        CAppSettings settings;
        if (!c.stored.isNull())
            settings.setValue("Startup/App Position", c.stored);
        EXPECT_EQ(ReadAppPosition(settings), c.expected) << c.what;
    }
}

// The bars' layout is handed to Qt only as this program wrote it: Qt's restore reads some damaged
// states through a null pointer, so one changed since, or without its hash, is not restored.
TEST(Startup, OnlyABarLayoutAsWrittenIsRestored)
{
    const auto window = [] {
        auto w = std::make_unique<QMainWindow>();
        w->setCentralWidget(new QMdiArea);
        auto* toolBar = new QToolBar(QStringLiteral("Standard"), w.get());
        toolBar->setObjectName(QLatin1String(kToolBarName));
        w->addToolBar(Qt::TopToolBarArea, toolBar);
        auto* bar = new QDockWidget(QStringLiteral("Input Bar"), w.get());
        bar->setObjectName(QLatin1String(kInputBarName));
        w->addDockWidget(Qt::TopDockWidgetArea, bar);
        bar->setFloating(true);
        return w;
    };
    ClearSettings();
    {
        const auto written = window();
        written->findChild<QToolBar*>()->hide();
        CAppSettings settings;
        SaveBarLayout(*written, settings);
    }
    const QByteArray state = CAppSettings().value("General/Bar State").toByteArray();
    ASSERT_FALSE(state.isEmpty());
    const struct {
        const char* what;
        QByteArray state;
        bool keepCheck;
        bool restored;
    } cases[] = {
        {"as written", state, true, true},
        {"a byte changed", QByteArray(state).replace(state.size() - 1, 1, "\x7f"), true, false},
        {"without its hash", state, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CAppSettings settings;
        settings.setValue("General/Bar State", c.state);
        if (!c.keepCheck)
            settings.remove("General/Bar State Check");
        const auto read = window();
        WindowPlacement placement;
        EXPECT_EQ(RestoreWindowLayout(*read, placement, settings), c.restored);
        EXPECT_EQ(read->findChild<QToolBar*>()->isHidden(), c.restored);
    }
}

// The folder dialogs start in: only a folder that is there, named from the root (the store may hold
// anything; the program itself writes absolute folders only).
TEST(Startup, StoredLastFolderValues)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath("chant.nma");
    QFile(file).open(QIODevice::WriteOnly);
    const struct {
        const char* what;
        QVariant stored;
        QString expected;
    } cases[] = {
        {"absent", {}, {}},
        {"a folder", dir.path(), dir.path()},
        {"relative", QStringLiteral("."), {}},
        {"a file", file, {}},
        {"gone", dir.filePath("gone"), {}},
        {"a number", 42, {}},
    };
    for (const auto& c : cases) {
        ClearSettings();
        CAppSettings settings;
        if (c.stored.isValid())
            settings.setValue("Settings/Last Folder", c.stored);
        EXPECT_EQ(ReadLastFolder(settings), c.expected) << c.what;
    }
    CAppSettings settings;
    RememberLastFolder(settings, file);
    EXPECT_EQ(ReadLastFolder(settings), QFileInfo(file).absolutePath());
}

TEST(Startup, StoredPositionIsKeptInsideTheWorkArea)
{
    // The screens stand side by side, the second covering x from 1920 up to 3200.
    const QList<QRect> screens = {QRect(0, 0, 1920, 1050), QRect(1920, 0, 1280, 1024)};
    // A window that still shows enough is moved, and shrunk only if it exceeds the screen: 3150 to
    // 3900 is 750 wide, so it shifts left to end at 3200 and starts at 2450. There 50 pixels were
    // visible; with only 10 visible, or none, the fallback rectangle is expected.
    const struct {
        const char* what;
        WindowRect stored, expected;
    } cases[] = {
        {"on the first screen", {10, 20, 810, 620}, {10, 20, 810, 620}},
        {"on the second screen", {2000, 100, 2600, 700}, {2000, 100, 2600, 700}},
        {"mostly off the right edge", {3150, 100, 3900, 700}, {2450, 100, 3200, 700}},
        {"screen-sized and shifted down", {0, 25, 1920, 1105}, {0, 0, 1920, 1050}},
        {"larger than the screen", {-100, -100, 2500, 1500}, {0, 0, 1920, 1050}},
        {"where a third screen was", {3300, 0, 4000, 600}, {0, 0, 400, 400}},
        {"a sliver left on screen", {-790, 0, 10, 600}, {0, 0, 400, 400}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KeepOnScreen(c.stored, screens), c.expected) << c.what;

    // The real start-up applies it.
    ClearSettings();
    CAppSettings().setValue("Startup/App Position", RectBytes({50000, 50000, 50800, 50600}));
    auto app = StartApp();
    ASSERT_TRUE(app);
    EXPECT_EQ(app->MainFrame()->frameGeometry().topLeft(), QPoint(0, 0));
    EXPECT_EQ(app->MainFrame()->size(), QSize(400, 400));
}

TEST(Startup, MissingChantFontShowsItsMessageAndEndsTheProgram)
{
    CNMAApp app([](QString* error) {
        *error = "The chant font file QXChant.ttf was not found in /nowhere.";
        return false;
    });
    BoxSeen seen;
    ModalScript script({ClickButton(QMessageBox::Ok, &seen)});
    EXPECT_FALSE(app.InitInstance({}));
    EXPECT_EQ(seen.caption, "Chant Font Not Installed");
    EXPECT_EQ(seen.text, "The chant font file QXChant.ttf was not found in /nowhere.");
    EXPECT_FALSE(app.MainFrame()->isVisible());
    EXPECT_TRUE(app.Docs().Documents().isEmpty());
}

TEST(Startup, CommandLineFilesAreOpened)
{
    TempFiles files;
    const QString good = files.WriteChant("good.nma");
    // A chant stream cut off inside its settings.
    const QString damaged = files.Write("damaged.nma", WriteChantStream(CNMADoc()).left(30));

    BoxSeen seen;
    {
        ModalScript script({ClickButton(QMessageBox::Ok, &seen)});
        auto app = StartApp({damaged, good});
        ASSERT_TRUE(app);
        EXPECT_TRUE(seen.text.endsWith("\n" + UnexpectedFormatMessage())) << seen.text.toStdString();
        ASSERT_EQ(app->MainFrame()->Children().size(), 1);
        EXPECT_EQ(ShownTitle(app->MainFrame()), "Neumora - good.nma");
    }
    // Nothing named could be opened: the program ends after the message.
    ModalScript script({ClickButton(QMessageBox::Ok)});
    EXPECT_FALSE(StartApp({damaged}));
    EXPECT_EQ(script.Answered(), 1);
}

TEST(Startup, CommandLineWindowsTakeMostOfTheWorkArea)
{
    CAppSettings().setValue("Startup/App Position", RectBytes({0, 0, 1000, 800}));
    TempFiles files;
    auto app = StartApp({files.WriteChant("a.nma")});
    ASSERT_TRUE(app);
    Settle();
    ASSERT_EQ(app->MainFrame()->Children().size(), 1);
    // Made before the main window had its size, the window is placed again once it has one.
    const QSize child = app->MainFrame()->Children().first()->size();
    const QSize area = app->MainFrame()->findChild<QMdiArea*>()->viewport()->size();
    EXPECT_EQ(child, QSize(area.width() * 4 / 5, area.height() * 4 / 5));
    EXPECT_GT(child.width(), 600);
}

// The Input Bar comes up after the main window as the last run left it: hidden stays hidden, and a
// stored layout that does not know the bar (written without it) still brings it up.
TEST(Startup, TheInputBarComesBackAsTheLastRunLeftIt)
{
    ClearSettings();
    // Shown on a timer after the frame: a bar to come up is waited for, one to stay hidden is
    // looked at once the frame's first show has been handled.
    const auto expectBarAtStart = [](bool shown, const char* what) {
        SCOPED_TRACE(what);
        auto app = StartApp();
        ASSERT_TRUE(app);
        QDockWidget* bar = app->MainFrame()->InputBarWindow();
        if (shown) {
            EXPECT_TRUE(QTest::qWaitFor([bar] { return bar->isVisible(); }));
        } else {
            Settle();
            EXPECT_FALSE(bar->isVisible());
        }
    };
    const auto leave = [](bool shown) {
        auto app = StartApp();
        ASSERT_TRUE(app);
        app->MainFrame()->InputBarWindow()->setVisible(shown);
        Settle();
        EXPECT_TRUE(app->MainFrame()->close());
    };
    expectBarAtStart(true, "first start");
    leave(false);
    expectBarAtStart(false, "hidden by the last run");
    leave(true);
    expectBarAtStart(true, "shown by the last run");
    {
        QMainWindow withoutBar;
        auto* toolBar = new QToolBar(QStringLiteral("Standard"), &withoutBar);
        toolBar->setObjectName(QLatin1String(kToolBarName));
        withoutBar.addToolBar(Qt::TopToolBarArea, toolBar);
        CAppSettings settings;
        SaveBarLayout(withoutBar, settings);
    }
    expectBarAtStart(true, "a layout without the bar");
}
