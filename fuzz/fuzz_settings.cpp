// The per-user settings read at start, holding anything: each input is a fresh store, written either
// entry by entry (values of any type under the program's keys) or as the raw text of the store's file,
// and then read by the program's own readers, which must bring every value into range or refuse it.
#include "PictureOnSave.h"
#include "PlaybackSettings.h"
#include "RecentFiles.h"
#include "WindowPosition.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRect>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

const char* const kKeys[] = {
    "Startup/App Position", "Startup/App Maximized",
    "Recent File List/File1", "Recent File List/File2", "Recent File List/File3", "Recent File List/File4",
    "Playback/Pitch", "Playback/Tempo", "Playback/Voice", "Playback/Output", "Export/PictureOnSave",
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
    (void)ReadAppMaximized(s);

    CRecentFileList recent;
    recent.ReadList(s);
    const QStringList& files = recent.Files();
    if (files.size() > CRecentFileList::kSize || files.contains(QString()) || QStringList(files).removeDuplicates() != 0)
        std::abort();

    const tagPlaybackSettings p = tagPlaybackSettings::Load();
    if (p.pitch < CPerformance::MIN_TRANSPOSE || p.pitch > CPerformance::MAX_TRANSPOSE
        || p.tempo < CPerformance::MIN_TEMPO || p.tempo > CPerformance::MAX_TEMPO || p.voice < 0 || p.voice > 127)
        std::abort();

    const QString picture = PictureOnSave();
    if (!picture.isEmpty() && picture != QLatin1String("svg") && picture != QLatin1String("pdf") && picture != QLatin1String("png"))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_settings";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    // A store of its own for each input: the settings cache never hands one input's values to the next.
    QTemporaryDir dir;
    if (!dir.isValid())
        std::abort();
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
    // The first byte chooses: an odd one makes the rest the file's own text.
    if (size && (data[0] & 1)) {
        QDir(dir.path()).mkpath(QStringLiteral("Copper Kettle"));
        QFile f(dir.filePath(QStringLiteral("Copper Kettle/Neumora.conf")));
        if (!f.open(QIODevice::WriteOnly) || f.write(reinterpret_cast<const char*>(data + 1), qint64(size - 1)) != qint64(size - 1))
            std::abort();
        f.close();
    } else if (size) {
        WriteEntries(data + 1, size - 1);
    }
    CheckReaders();
    return 0;
}
