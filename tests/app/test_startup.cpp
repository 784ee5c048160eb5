// Start-up: the window position in the settings store, the chant-font check, the command line.
#include "AppTestSupport.h"
#include "ChantFile.h"
#include "ChildFrame.h"
#include "NMADoc.h"
#include "Settings.h"
#include "WindowPosition.h"

#include <QMdiArea>
#include <QMessageBox>
#include <QtEndian>

#include <gtest/gtest.h>

using namespace neumora;
using namespace neumora::test;

namespace {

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

TEST(Startup, FirstStartWithEmptyStorePlacesWindowAtDefault)
{
    ClearSettings();
    auto app = StartApp();
    ASSERT_TRUE(app);
    EXPECT_TRUE(app->MainFrame()->isVisible());
    EXPECT_EQ(app->MainFrame()->frameGeometry(), QRect(0, 0, 400, 400));
    // With no file named, the editor starts with a new chant.
    ASSERT_EQ(app->MainFrame()->Children().size(), 1);
    EXPECT_EQ(ShownTitle(app->MainFrame()), "Neumora - Neumora1");
}

TEST(Startup, WindowRectangleIsSavedOnCloseAndRestored)
{
    ClearSettings();
    {
        auto app = StartApp();
        ASSERT_TRUE(app);
        CMainFrame* frame = app->MainFrame();
        // The window with its frame from (10, 20) to (810, 620).
        frame->move(10, 20);
        frame->resize(QSize(800, 600) - (frame->frameGeometry().size() - frame->size()));
        Settle();
        ASSERT_EQ(frame->frameGeometry(), QRect(10, 20, 800, 600));
        EXPECT_TRUE(frame->close());
    }
    EXPECT_EQ(CAppSettings().value("Startup/App Position").toByteArray(), RectBytes({10, 20, 810, 620}));

    auto app = StartApp();
    ASSERT_TRUE(app);
    EXPECT_EQ(app->MainFrame()->frameGeometry(), QRect(10, 20, 800, 600));
}

TEST(Startup, StoredPositionValues)
{
    const struct {
        const char* what;
        QByteArray stored;
        WindowRect expected;
    } cases[] = {
        {"absent", {}, {0, 0, 400, 400}},
        {"15 bytes", RectBytes({10, 20, 810, 620}).left(15), {0, 0, 400, 400}},
        {"16 bytes", RectBytes({10, 20, 810, 620}), {10, 20, 810, 620}},
        {"longer: first 16 bytes", RectBytes({-5, 7, 300, 200, 99}), {-5, 7, 300, 200}},
        {"inverted", RectBytes({500, 20, 100, 620}), {0, 0, 400, 400}},
        {"overflowing width", RectBytes({-2147483647 - 1, 0, 2147483647, 10}), {0, 0, 400, 400}},
    };
    for (const auto& c : cases) {
        ClearSettings();
        CAppSettings settings;
        if (!c.stored.isNull())
            settings.setValue("Startup/App Position", c.stored);
        EXPECT_EQ(ReadAppPosition(settings), c.expected) << c.what;
    }
}

TEST(Startup, StoredPositionOffEveryScreenFallsBackToTheDefault)
{
    const QList<QRect> screens = {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
    const struct {
        const char* what;
        WindowRect stored, expected;
    } cases[] = {
        {"on the first screen", {10, 20, 810, 620}, {10, 20, 810, 620}},
        {"on the second screen", {2000, 100, 2600, 700}, {2000, 100, 2600, 700}},
        {"mostly off the right edge", {3150, 100, 3900, 700}, {3150, 100, 3900, 700}},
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
}

TEST(Startup, MissingChantFontShowsItsMessageAndEndsTheProgram)
{
    ClearSettings();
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
    ClearSettings();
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
    ClearSettings();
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
