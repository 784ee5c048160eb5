#include "ProgramModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace neumora {

QFunctionPointer ResolveProgramModule(const QString& name, const char* symbol, QString* error)
{
    const QDir program(QCoreApplication::applicationDirPath());
    const QStringList paths{program.filePath(name),
                            program.filePath(QStringLiteral(NEUMORA_MODULE_FROM_PROGRAM "/") + name),
                            QDir(QStringLiteral(NEUMORA_MODULE_INSTALL_DIR)).filePath(name),
                            QDir(QStringLiteral(NEUMORA_MODULE_BUILD_DIR)).filePath(name)};
    QString reason;
    for (const QString& path : paths) {
        if (!QFileInfo::exists(path))
            continue;
        QLibrary library(path);
        if (QFunctionPointer function = library.resolve(symbol))
            return function;
        reason = library.errorString();
    }
    if (error)
        *error = reason.isEmpty() ? QStringLiteral("%1 is not installed").arg(name) : reason;
    return nullptr;
}

} // namespace neumora
