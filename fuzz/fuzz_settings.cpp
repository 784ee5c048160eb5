// The per-user settings read at start, holding anything: each input is a fresh store, written either
// entry by entry (values of any type under the program's keys) or as the raw text of the store's file,
// and then read by the program's own readers, which must bring every value into range or refuse it:
// the window's place and its bars' layout restored on a window with the main window's bars, the
// recent files, the last folder, playback, the MIDI input and the picture on save.
#include "LastFolder.h"
#include "MidiInputSetting.h"
#include "PictureOnSave.h"
#include "PlaybackSettings.h"
#include "RecentFiles.h"
#include "WindowLayout.h"
#include "WindowPosition.h"

#include <QApplication>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QPixmapCache>
#include <QRect>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QStringList>
#include <QTemporaryDir>
#include <QToolBar>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

const char* const kKeys[] = {
    "Startup/App Position", "Startup/App Maximized",
    "Recent File List/File1", "Recent File List/File2", "Recent File List/File3", "Recent File List/File4",
    "Playback/Pitch", "Playback/Tempo", "Playback/Voice", "Playback/Output", "Export/PictureOnSave",
    "General/Bar State", "General/Bar State Check", "General/Status Bar", "Settings/Last Folder",
    "MIDI/Input API", "MIDI/Input Port",
};

QVariant ValueOf(uint8_t type, const QByteArray& bytes)
{
    qint64 number = 0;
    for (char c : bytes.left(8))
        number = (number << 8) | uchar(c);
    switch (type % 7) {
    case 0: return bytes;
    case 1: return QString::fromUtf8(bytes);
    case 2: return number;
    case 3: return bool(number & 1);
    case 4: return QString::fromUtf8(bytes).split(u'\0');
    case 5: return double(number) / 3.0;
    // Corners, not a size: a size from arbitrary numbers would overflow in QRect itself.
    default: return QRect(QPoint(int(number), int(number >> 16)), QPoint(int(number >> 32), int(number >> 8)));
    }
}

// Records of key, type, length and bytes under the program's keys.
void WriteEntries(const uint8_t* data, size_t size)
{
    QSettings s(QStringLiteral("Copper Kettle"), QStringLiteral("Neumora"));
    size_t i = 0;
    while (i + 3 <= size) {
        const char* key = kKeys[data[i] % std::size(kKeys)];
        const uint8_t type = data[i + 1];
        const size_t len = std::min<size_t>(data[i + 2], size - i - 3);
        s.setValue(QLatin1String(key), ValueOf(type, QByteArray(reinterpret_cast<const char*>(data + i + 3), qsizetype(len))));
        i += 3 + len;
    }
    s.sync();
}

// Seen enough on some screen to be grabbed and dragged back.
bool OnAScreen(const QRect& r)
{
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect seen = r.intersected(screen->availableGeometry());
        if (seen.width() >= 50 && seen.height() >= 20)
            return true;
    }
    return false;
}

// The main window's bars by the names their saved state knows them by, shaped as the frame's, around
// the frame's kind of centre, as the program restores them at start.
void CheckWindowLayout(QSettings& s)
{
    using namespace neumora;
    const QScreen* screen = QGuiApplication::primaryScreen();
    WindowPlacement placement = ReadWindowPlacement(s, screen ? std::optional(screen->availableGeometry()) : std::nullopt);
    // The frame's own kind of centre: Qt restores a damaged state differently around another (around a
    // label, one such state has Qt's restore read through a null pointer, where the frame's is safe).
    QMainWindow window;
    window.setCentralWidget(new QMdiArea);
    auto* toolBar = new QToolBar(QStringLiteral("Standard"), &window);
    toolBar->setObjectName(QLatin1String(kToolBarName));
    toolBar->setAllowedAreas(Qt::TopToolBarArea | Qt::BottomToolBarArea);
    toolBar->addAction(QStringLiteral("New"));
    window.addToolBar(Qt::TopToolBarArea, toolBar);
    // Like the input bar: floating only, and movable, floatable and closable.
    auto* inputBar = new QDockWidget(QStringLiteral("Input Bar"), &window);
    inputBar->setObjectName(QLatin1String(kInputBarName));
    inputBar->setAllowedAreas(Qt::NoDockWidgetArea);
    inputBar->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    inputBar->setWidget(new QLabel(QStringLiteral("notes"), inputBar));
    window.addDockWidget(Qt::TopDockWidgetArea, inputBar);
    inputBar->setFloating(true);
    window.statusBar()->addWidget(new QLabel(QStringLiteral("Ready")));

    const bool stored = RestoreWindowLayout(window, placement, s);
    if ((stored && !s.contains(QStringLiteral("General/Bar State"))) || !OnAScreen(window.geometry())
        || !(placement.rect == WindowRect::FromQRect(window.geometry())))
        std::abort();
    if (inputBar->isFloating() && !OnAScreen(inputBar->frameGeometry()))
        std::abort();
}

void CheckReaders()
{
    using namespace neumora;
    QSettings s(QStringLiteral("Copper Kettle"), QStringLiteral("Neumora"));
    if (const auto rect = ReadAppPosition(s)) {
        const qint64 w = qint64(rect->right) - rect->left, h = qint64(rect->bottom) - rect->top;
        if (w <= 0 || h <= 0 || w > 100000 || h > 100000)
            std::abort();
        // What the window is given: inside a work area, or the default.
        const QList<QRect> areas = {QRect(0, 0, 1920, 1050), QRect(1920, -200, 1280, 1024)};
        const WindowRect kept = KeepOnScreen(*rect, areas);
        const QRect r = kept.ToQRect();
        if (!(kept == WindowRect{}) && !areas[0].contains(r) && !areas[1].contains(r))
            std::abort();
    }
    CheckWindowLayout(s);

    CRecentFileList recent;
    recent.ReadList(s);
    const QStringList& files = recent.Files();
    if (files.size() > CRecentFileList::kSize || files.contains(QString()) || QStringList(files).removeDuplicates() != 0)
        std::abort();

    const QString folder = ReadLastFolder(s);
    if (!folder.isEmpty() && (!QDir::isAbsolutePath(folder) || !QFileInfo(folder).isDir()))
        std::abort();

    const tagPlaybackSettings p = tagPlaybackSettings::Load();
    if (p.pitch < CPerformance::MIN_TRANSPOSE || p.pitch > CPerformance::MAX_TRANSPOSE
        || p.tempo < CPerformance::MIN_TEMPO || p.tempo > CPerformance::MAX_TEMPO || p.voice < 0 || p.voice > 127)
        std::abort();

    const tagMidiPort midi = ReadMidiInputSetting(s);
    if (midi.IsValid() && !MidiBackEnds().contains(midi.api))
        std::abort();

    const QString picture = PictureOnSave();
    if (!picture.isEmpty() && picture != QLatin1String("svg") && picture != QLatin1String("pdf") && picture != QLatin1String("png"))
        std::abort();
}

// The store every input is written to. Qt keeps what it parsed of a store for its path: one path
// for all inputs keeps that to one store, where a path an input would leave one more each time,
// which the leak check cannot tell from a leak.
const QTemporaryDir& Store()
{
    static const QTemporaryDir dir;
    if (!dir.isValid())
        std::abort();
    return dir;
}

} // namespace

// A damaged store may hold a value whose stated length no memory holds: Qt's reader asks for it
// and copes with the refusal, as the program does outside the sanitizer, which would stop there.
extern "C" const char* __asan_default_options()
{
    return "allocator_may_return_null=1";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // What Qt says of odd values (unknown types, a platform without raise()) is no finding.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    static QApplication app(*argc, *argv);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, Store().path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, Store().path());
    QDir(Store().path()).mkpath(QStringLiteral("Copper Kettle"));
    // The widgets' styles and fonts are set up once, here, before any input.
    CheckReaders();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The first byte chooses: an odd one makes the rest the file's own text.
    if (size && (data[0] & 1)) {
        QFile f(QDir(Store().path()).filePath(QStringLiteral("Copper Kettle/Neumora.conf")));
        if (!f.open(QIODevice::WriteOnly) || f.write(reinterpret_cast<const char*>(data + 1), qint64(size - 1)) != qint64(size - 1))
            std::abort();
        f.close();
    } else if (size) {
        WriteEntries(data + 1, size - 1);
    }
    CheckReaders();
    // What the window left for the event loop (the platform's expose events, objects to delete)
    // is done with, and its buttons' icons leave the pixmap cache, which would keep each input's
    // anew until it is full: the leak check sees only what an input keeps for good.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QPixmapCache::clear();
    // Emptied for the next input: a store Qt holds as empty is read again whatever the file's
    // time, so no input's values reach the next.
    QSettings s(QStringLiteral("Copper Kettle"), QStringLiteral("Neumora"));
    s.clear();
    s.sync();
    return 0;
}
