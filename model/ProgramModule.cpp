/*
 * Finds entry functions in shared libraries and remembers each outcome, success or failure, under
 * the module's file name. A request takes the mutex and consults the table; the disk is searched
 * only when the name has no entry yet. The mutex is held through that search, so a second thread
 * asking meanwhile waits and then reads the stored result.
 */
#include "ProgramModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLibrary>
#include <QMutex>

namespace neumora {
namespace {

struct Entry {
    QFunctionPointer function = nullptr;
    QString error;
};

QFunctionPointer Resolve(const QString& name, const char* symbol, QString* reason)
{
    const QDir program(QCoreApplication::applicationDirPath());
    const QStringList paths{program.filePath(name),
                            program.filePath(QStringLiteral(NEUMORA_MODULE_FROM_PROGRAM "/") + name),
                            QDir(QStringLiteral(NEUMORA_MODULE_INSTALL_DIR)).filePath(name),
                            QDir(QStringLiteral(NEUMORA_MODULE_BUILD_DIR)).filePath(name)};
    // A file that exists but does not load, or lacks the symbol, does not end the search; the
    // reason kept is that of the last such file.
    for (const QString& path : paths) {
        if (!QFileInfo::exists(path))
            continue;
        // Destroying a QLibrary does not unload its file, so the function stays valid after this
        // local object is gone.
        QLibrary library(path);
        if (QFunctionPointer function = library.resolve(symbol))
            return function;
        *reason = library.errorString();
    }
    if (reason->isEmpty())
        *reason = QStringLiteral("%1 is not installed").arg(name);
    return nullptr;
}

QMutex g_mutex;
QHash<QString, Entry> g_entries;   // by module file name

} // namespace

QFunctionPointer ProgramModuleEntry(const QString& name, const char* symbol, const QString& what, QString* error)
{
    const QMutexLocker lock(&g_mutex);
    // The key is the file name alone: a name must go with one symbol, since later calls get the
    // first call's function whatever symbol they pass.
    auto it = g_entries.find(name);
    if (it == g_entries.end()) {
        Entry entry;
        QString reason;
        entry.function = Resolve(name, symbol, &reason);
        if (!entry.function)
            entry.error = QStringLiteral("%1 cannot be loaded: %2").arg(what, reason);
        it = g_entries.insert(name, entry);
    }
    if (!it->function && error)
        *error = it->error;
    return it->function;
}

bool ProgramModuleLoaded(const QString& name)
{
    const QMutexLocker lock(&g_mutex);
    const auto it = g_entries.constFind(name);
    return it != g_entries.constEnd() && it->function;
}

} // namespace neumora
