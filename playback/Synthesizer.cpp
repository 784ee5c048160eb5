#include "Synthesizer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace {

using OpenFunction = CNoteSink* (*)(QString*);

// Beside the program, where it is installed (also under another prefix, as a package puts it), or
// in the build tree (tests, benchmarks).
QStringList ModulePaths()
{
    const QString name = QStringLiteral(NEUMORA_SYNTH_MODULE_NAME);
    const QDir program(QCoreApplication::applicationDirPath());
    return {program.filePath(name), program.filePath(QStringLiteral("../" NEUMORA_SYNTH_RELATIVE_DIR "/") + name),
            QDir(QStringLiteral(NEUMORA_SYNTH_INSTALL_DIR)).filePath(name),
            QStringLiteral(NEUMORA_SYNTH_BUILD_PATH)};
}

struct Module {
    OpenFunction open = nullptr;
    QString error;
};

// Loaded once and never unloaded: the synthesizers it made run its code until they go.
const Module& LoadModule()
{
    static const Module module = [] {
        Module m;
        QString reason;
        for (const QString& path : ModulePaths()) {
            if (!QFileInfo::exists(path))
                continue;
            QLibrary library(path);
            if (auto open = reinterpret_cast<OpenFunction>(library.resolve("NeumoraOpenSynthesizer"))) {
                m.open = open;
                return m;
            }
            reason = library.errorString();
        }
        m.error = QStringLiteral("The built-in synthesizer cannot be loaded: %1")
                      .arg(reason.isEmpty() ? QStringLiteral("%1 is not installed").arg(QStringLiteral(NEUMORA_SYNTH_MODULE_NAME))
                                            : reason);
        return m;
    }();
    return module;
}

bool g_loaded = false;

} // namespace

std::unique_ptr<CNoteSink> OpenSynthesizer(QString* error)
{
    const Module& module = LoadModule();
    g_loaded = module.open != nullptr;
    if (!module.open) {
        if (error)
            *error = module.error;
        return nullptr;
    }
    return std::unique_ptr<CNoteSink>(module.open(error));
}

bool SynthesizerLoaded()
{
    return g_loaded;
}
