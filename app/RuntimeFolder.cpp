#include "RuntimeFolder.h"

#include <QByteArray>
#include <QDir>
#include <QtGlobal>

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace neumora {
namespace {

// A folder that is ours alone: a real directory (not a link someone planted), owned by us, that
// nobody else may enter.
bool IsPrivateFolder(const QByteArray& path)
{
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        return false;
    if ((st.st_mode & 0777) != 0700 && ::chmod(path.constData(), 0700) != 0)
        return false;
    return true;
}

} // namespace

void EnsureRuntimeFolder()
{
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return;
    const QByteArray temp = QDir::tempPath().toLocal8Bit();
    // One folder per user that every run reuses, so that runs leave no litter behind.
    QByteArray path = temp + "/neumora-runtime-" + QByteArray::number(::geteuid());
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return;
    if (!IsPrivateFolder(path)) {
        // Someone else holds that name: a fresh folder of our own instead.
        QByteArray pattern = temp + "/neumora-runtime-XXXXXX";
        if (!::mkdtemp(pattern.data()))
            return;
        path = pattern;
    }
    qputenv("XDG_RUNTIME_DIR", path);
}

} // namespace neumora
