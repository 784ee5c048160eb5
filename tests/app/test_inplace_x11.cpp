// A chant edited inside another program's window on a real X server: tabbed, a real XEmbed
// container, holds `neumora --embed`; keys typed through the X server enter notes and a lyric, and
// Esc writes them back to the file. A small container of the test's own resizes the object. A
// window id with no window behind it is refused before anything is made.
#include "AppTestSupport.h"

#include "ChantFile.h"
#include "ChantFont.h"
#include "Commands.h"
#include "InPlaceFrame.h"
#include "MainFrame.h"
#include "MetaEdit.h"
#include "MidiInput.h"
#include "NMADoc.h"
#include "NMAView.h"
#include "ResizeBar.h"

#include <QAction>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QScreen>
#include <QSet>
#include <QProcess>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

using namespace neumora;
using namespace neumora::test;

namespace {

// How long a wait for the X server, the window manager or the other process may take: a loaded CI
// machine can take many seconds, and a wait that is met returns at once.
constexpr int kDeadlineMs = 30000;

// tabbed's window, printed by tabbed as it detaches; it goes when its last client does.
QString StartTabbed()
{
    // With -d the started process exits once its window is up and its id printed, so waiting for
    // the finish gives the whole id while the window lives on. No exit within 10 seconds gives an
    // empty string, which the callers must test before using it as a window id.
    QProcess tabbed;
    tabbed.start(QStringLiteral("tabbed.default"), {QStringLiteral("-d"), QStringLiteral("-c")});
    if (!tabbed.waitForFinished(10000))
        return {};
    return QString::fromLatin1(tabbed.readAllStandardOutput()).trimmed();
}

// Lists the direct children only, asked of the X server over Qt's own connection. The native
// interface is null on any platform but xcb, which is why each test asserts the platform name
// before anything else. A window the server doesn't know gives a null reply and so an empty list.
QList<WId> ChildWindows(WId window)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11->connection();
    QList<WId> children;
    if (xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, xcb_window_t(window)), nullptr)) {
        // The ids lie inside the reply's own memory, so they are copied out before it is freed.
        // xcb allocates replies with malloc, hence std::free and not delete.
        const xcb_window_t* ids = xcb_query_tree_children(tree);
        for (int i = 0; i < xcb_query_tree_children_length(tree); ++i)
            children << ids[i];
        std::free(tree);
    }
    return children;
}

QList<WId> WindowTree(WId window)
{
    QList<WId> all{window};
    for (WId child : ChildWindows(window))
        all += WindowTree(child);
    return all;
}

// Runs xdotool to its end and blocks meanwhile, without turning this process's event loop. A frame
// living in the test itself therefore sees the input only at a later qWait or qWaitFor. The ASSERT
// leaves only this function: the test is marked failed but its next line still runs.
void Xdotool(const QStringList& args)
{
    ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), args), 0) << args.join(' ').toStdString();
}

// Counts the mouse events this process's widgets receive, so that a step of a drag on the X
// server can be waited for until the program has seen it.
class MouseEvents : public QObject {
public:
    MouseEvents() { qApp->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override
    {
        ++m_seen[e->type()];
        return false;
    }
    // Runs xdotool, then the event loop until an event of that type has come (at most kDeadlineMs).
    bool Do(const QStringList& args, QEvent::Type type)
    {
        const int before = m_seen.value(type);
        Xdotool(args);
        return QTest::qWaitFor([&] { return m_seen.value(type) > before; }, kDeadlineMs);
    }

private:
    QHash<int, int> m_seen;
};

// A real pointer drag on the X server, from one point of the screen to another.
void Drag(QPoint from, QPoint to)
{
    MouseEvents events;
    const auto at = [](QPoint p) { return QStringList{"mousemove", QString::number(p.x()), QString::number(p.y())}; };
    EXPECT_TRUE(events.Do(at(from) + QStringList{"mousedown", "1"}, QEvent::MouseButtonPress));
    EXPECT_TRUE(events.Do(at(QPoint((from.x() + to.x()) / 2, to.y())), QEvent::MouseMove));
    EXPECT_TRUE(events.Do(at(to) + QStringList{"mouseup", "1"}, QEvent::MouseButtonRelease));
}

// The window and every window inside it.
QList<WId> WindowTree(WId window);

// Whether the X server's keyboard focus is in the window or one inside it.
bool FocusIn(WId window)
{
    QProcess focus;
    focus.start(QStringLiteral("xdotool"), {QStringLiteral("getwindowfocus")});
    if (!focus.waitForFinished(5000))
        return false;
    return WindowTree(window).contains(WId(focus.readAllStandardOutput().trimmed().toULongLong()));
}

// What the window shows now, as the X server has it.
QImage Shown(WId window)
{
    return QGuiApplication::primaryScreen()->grabWindow(window).toImage();
}

// A change of what a window of another process shows, told apart from its blinking caret: the
// pixels the caret turns on and off are learnt first (as long as it takes it to blink once). A
// caret that blinks also tells that the program's view has the keyboard.
class ShownChange {
public:
    explicit ShownChange(WId window)
        : m_window(window)
    {
        // A window not painted yet is of one colour.
        const auto painted = [](const QImage& image) {
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (image.pixel(x, y) != image.pixel(0, 0))
                        return true;
            return false;
        };
        if (!QTest::qWaitFor([&] { return painted(m_before = Shown(m_window)); }, kDeadlineMs))
            return;
        m_bBlinked = QTest::qWaitFor([&] {
            const QImage now = Shown(m_window);
            for (int y = 0; y < std::min(now.height(), m_before.height()); ++y)
                for (int x = 0; x < std::min(now.width(), m_before.width()); ++x)
                    if (now.pixel(x, y) != m_before.pixel(x, y))
                        m_blink.insert(QPoint(x, y));
            return !m_blink.isEmpty();
        }, kDeadlineMs);
    }
    bool Blinked() const { return m_bBlinked; }
    // Runs the event loop until the window shows something new (at most kDeadlineMs).
    bool Wait()
    {
        return QTest::qWaitFor([&] {
            const QImage now = Shown(m_window);
            if (now.size() != m_before.size())
                return true;
            for (int y = 0; y < now.height(); ++y)
                for (int x = 0; x < now.width(); ++x)
                    if (now.pixel(x, y) != m_before.pixel(x, y) && !m_blink.contains(QPoint(x, y)))
                        return true;
            return false;
        }, kDeadlineMs);
    }

private:
    WId m_window;
    QImage m_before;
    QSet<QPoint> m_blink;
    bool m_bBlinked = false;
};

// Reads from disk on every call, so a test sees what was written and not what a document in memory
// holds. A failed read is recorded but still returns a document, never null, so callers can go on
// to look at the note count.
std::unique_ptr<CNMADoc> ReadBack(const QString& path)
{
    auto doc = std::make_unique<CNMADoc>();
    EXPECT_TRUE(ReadChantFile(path, *doc).ok) << path.toStdString();
    return doc;
}

// A file that can't be opened gives the same empty array as an empty file.
QByteArray Bytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Settings of the child process go to the test's temporary directory, not the user's. Everything
// else is inherited, DISPLAY among it, so the child reaches the same X server as the test.
QProcessEnvironment ProgramEnvironment(const TempFiles& files)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), files.Path(QStringLiteral("config")));
    return env;
}

// `neumora --embed` inside a fresh tabbed, once its window holds the program's frame and has
// given it the focus.
struct EmbeddedProgram {
    explicit EmbeddedProgram(const TempFiles& files, const QString& path)
    {
        tabbed = StartTabbed();
        if (tabbed.isEmpty())
            return;
        program.setProcessEnvironment(ProgramEnvironment(files));
        program.start(QStringLiteral(NEUMORA_EXECUTABLE), {QStringLiteral("--embed"), tabbed, path});
        const WId container = tabbed.toULongLong(nullptr, 0);
        // Held and given the keyboard, its caret blinking: keys typed from now on reach its view.
        embedded = program.waitForStarted()
            && QTest::qWaitFor([&] { return !ChildWindows(container).isEmpty(); }, kDeadlineMs)
            && QTest::qWaitFor([&] { return Client() && FocusIn(Client()); }, kDeadlineMs);
        if (embedded) {
            shown = std::make_unique<ShownChange>(Client());
            embedded = shown->Blinked();
        }
    }
    WId Client() const
    {
        const QList<WId> clients = ChildWindows(tabbed.toULongLong(nullptr, 0));
        return clients.isEmpty() ? 0 : clients.first();
    }
    QString Errors() { return QString::fromLocal8Bit(program.readAllStandardError()); }

    QString tabbed;
    QProcess program;
    std::unique_ptr<ShownChange> shown; // what the program's window showed once it had the keyboard
    bool embedded = false;
};

} // namespace

TEST(InPlaceX11, TabbedHoldsTheProgramAndEscWritesTheNotesTypedBack)
{
    ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb")) << "run under an X server";
    TempFiles files;
    const QString path = files.WriteChant(QStringLiteral("object.nma"));
    EmbeddedProgram neumora(files, path);
    ASSERT_TRUE(neumora.embedded) << neumora.Errors().toStdString();
    // Letters become steps counted from C as 0, so C and E must come back as steps 0 and 2.
    Xdotool({"type", "--delay", "50", "CE"});
    Xdotool({"key", "Escape"});
    // The file is read only after the process has ended, when the writing is surely over.
    ASSERT_TRUE(neumora.program.waitForFinished(20000));
    EXPECT_EQ(neumora.program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(neumora.program.exitCode(), 0) << neumora.Errors().toStdString();
    const auto back = ReadBack(path);
    ASSERT_EQ(back->m_notation.m_nCount, 2);
    EXPECT_EQ(back->m_notation.m_notes[0].step, 0);
    EXPECT_EQ(back->m_notation.m_notes[1].step, 2);
}

TEST(InPlaceX11, AContainerThatGoesAwayTakesTheChantWithItsEditsIntoTheFile)
{
    ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb")) << "run under an X server";
    TempFiles files;
    const QString path = files.WriteChant(QStringLiteral("object.nma"));
    EmbeddedProgram neumora(files, path);
    ASSERT_TRUE(neumora.embedded) << neumora.Errors().toStdString();
    // Once the note shows, the program has it.
    Xdotool({"type", "--delay", "50", "G"});
    ASSERT_TRUE(neumora.shown->Wait());
    // The X server drops tabbed, and its window with it.
    ASSERT_EQ(QProcess::execute(QStringLiteral("xkill"), {QStringLiteral("-id"), neumora.tabbed}), 0);
    ASSERT_TRUE(neumora.program.waitForFinished(20000));
    EXPECT_EQ(neumora.program.exitCode(), 0) << neumora.Errors().toStdString();
    const auto back = ReadBack(path);
    ASSERT_EQ(back->m_notation.m_nCount, 1);
    EXPECT_EQ(back->m_notation.m_notes[0].step, 4);
}

TEST(InPlaceX11, AWindowIdWithNoWindowIsRefusedAndTheFileIsLeftAlone)
{
    ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb")) << "run under an X server";
    TempFiles files;
    const QString path = files.WriteChant(QStringLiteral("object.nma"));
    const QByteArray before = Bytes(path);
    const QString absent = files.Path(QStringLiteral("absent.nma"));
    struct Case {
        QString id, file, message;
    };
    // The second case gives the id in decimal and expects it reported in hexadecimal, 12345 being
    // 0x3039. It also names a file that doesn't exist, to show that a refused start doesn't create
    // one.
    const Case cases[] = {
        {QStringLiteral("0x1ffffff"), path, QStringLiteral("There is no window 0x1ffffff")},
        {QStringLiteral("12345"), absent, QStringLiteral("There is no window 0x3039")},
        {QStringLiteral("salve"), path, QStringLiteral("\"salve\" is not a window id")},
    };
    for (const Case& c : cases) {
        QProcess neumora;
        neumora.setProcessEnvironment(ProgramEnvironment(files));
        neumora.start(QStringLiteral(NEUMORA_EXECUTABLE), {QStringLiteral("--embed"), c.id, c.file});
        ASSERT_TRUE(neumora.waitForFinished(20000)) << c.id.toStdString();
        EXPECT_EQ(neumora.exitCode(), 1) << c.id.toStdString();
        const QString error = QString::fromLocal8Bit(neumora.readAllStandardError());
        EXPECT_TRUE(error.contains(c.message)) << error.toStdString();
    }
    EXPECT_EQ(Bytes(path), before);
    EXPECT_FALSE(QFile::exists(absent));
}

TEST(InPlaceX11, InTabbedANoteALyricAndAMidiKeyGoBackToTheFile)
{
    ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb")) << "run under an X server";
    TempFiles files;
    const QString path = files.WriteChant(QStringLiteral("object.nma"));
    const QString tabbed = StartTabbed();
    ASSERT_FALSE(tabbed.isEmpty());
    auto app = MakeApp();
    QList<int> ended;
    ASSERT_TRUE(app->InitInPlace(tabbed, path, [&](int code) { ended << code; }));
    CInPlaceFrame* frame = app->InPlaceFrame();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
    EXPECT_TRUE(ChildWindows(tabbed.toULongLong(nullptr, 0)).contains(frame->winId()));
    EXPECT_FALSE(app->MainFrame()->isVisible());
    EXPECT_EQ(app->MainFrame()->InputBarWindow(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame->View()->hasFocus() && FocusIn(frame->winId()); }, kDeadlineMs));

    Xdotool({"type", "--delay", "50", "D"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame->Document()->m_notation.m_nCount == 1; }, kDeadlineMs));
    // A key of the MIDI keyboard comes to this frame now, not to the hidden main window: note 67 is G.
    emit app->MidiInput()->midiData(0x90u | (67u << 8) | (100u << 16), 0);
    ASSERT_EQ(frame->Document()->m_notation.m_nCount, 2);
    CMetaEdit* lyric = frame->View()->TextFields().Edit(0, TEXT_LYRIC);
    ASSERT_NE(lyric, nullptr);
    const QPoint click = lyric->mapToGlobal(lyric->rect().center());
    Xdotool({"mousemove", QString::number(click.x()), QString::number(click.y()), "click", "1"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return lyric->hasFocus(); }, kDeadlineMs));
    Xdotool({"type", "--delay", "50", "Kyrie"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return lyric->text().contains(QStringLiteral("Kyrie")); }, kDeadlineMs));
    Xdotool({"key", "Escape"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended == QList<int>{0}; }, kDeadlineMs));

    const auto back = ReadBack(path);
    ASSERT_EQ(back->m_notation.m_nCount, 2);
    EXPECT_EQ(back->m_notation.m_notes[0].step, 1);
    EXPECT_EQ(back->m_notation.m_notes[1].step, 4);
    EXPECT_TRUE(back->m_notation.m_strLyrics.contains(QStringLiteral("Kyrie"))) << back->m_notation.m_strLyrics.toStdString();
}

TEST(InPlaceX11, AContainerOfOurOwnResizesTheObjectAndTheResizeBarResizesThePage)
{
    ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb")) << "run under an X server";
    TempFiles files;
    const QString path = files.WriteChant(QStringLiteral("object.nma"));
    auto app = MakeApp();
    // The container's document window; the embedded object goes into a window container in it,
    // which sizes the object as an XEmbed container does.
    QWidget host;
    host.setGeometry(40, 40, 1100, 620);
    auto* layout = new QVBoxLayout(&host);
    layout->setContentsMargins(0, 0, 0, 0);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    QList<int> ended;
    ASSERT_TRUE(app->InitInPlace(QString::number(host.winId()), path, [&](int code) { ended << code; }));
    CInPlaceFrame* frame = app->InPlaceFrame();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
    // While the container only gives its window, the object follows that window's size.
    host.resize(1000, 620);
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame->size() == QSize(1000, 620); }, kDeadlineMs));
    QWidget* holder = QWidget::createWindowContainer(QWindow::fromWinId(frame->winId()), &host);
    layout->addWidget(holder);
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame->size() == holder->size(); }, kDeadlineMs));

    CResizeBar* bar = frame->ResizeBar();
    const auto fitsItsRoom = [&] {
        const QRect item = frame->ItemRect();
        return bar->Room().contains(item)
            && (item.width() == bar->Room().width() || item.height() == bar->Room().height())
            && frame->View()->GetTotalSize() == item.size();
    };
    EXPECT_TRUE(fitsItsRoom());
    const QRect item = frame->ItemRect();

    // The resize bar's right handle dragged out by the object's width: twice the page width.
    const QPoint handle = bar->mapToGlobal(bar->HandleRect(3).center());
    Drag(handle, handle + QPoint(item.width(), 0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame->Document()->m_settings.m_nPageWidth == 1700; }, kDeadlineMs));
    EXPECT_EQ(frame->Document()->m_settings.m_nPageHeight, 1100);
    EXPECT_TRUE(fitsItsRoom());

    // The container grows: the object is shown larger, the page stays as it is.
    host.resize(1000, 900);
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame->size() == QSize(1000, 900); }, kDeadlineMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return fitsItsRoom(); }, kDeadlineMs));
    EXPECT_GT(frame->ItemRect().height(), item.height());
    EXPECT_EQ(frame->Document()->m_settings.PageSize(), QSize(1700, 1100));

    frame->Commands().Action(ID_CANCEL_INPLACE)->trigger();
    EXPECT_EQ(ended, QList<int>{0});
    EXPECT_EQ(ReadBack(path)->m_settings.m_nPageWidth, 1700);
}
