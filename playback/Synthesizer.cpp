#include "Synthesizer.h"

#include "ProgramModule.h"

namespace {

using OpenFunction = CNoteSink* (*)(QString*);

struct Module {
    OpenFunction open = nullptr;
    QString error;
};

const Module& LoadModule()
{
    static const Module module = [] {
        Module m;
        QString reason;
        m.open = reinterpret_cast<OpenFunction>(neumora::ResolveProgramModule(
            QStringLiteral(NEUMORA_SYNTH_MODULE_NAME), "NeumoraOpenSynthesizer", &reason));
        if (!m.open)
            m.error = QStringLiteral("The built-in synthesizer cannot be loaded: %1").arg(reason);
        return m;
    }();
    return module;
}

bool g_loaded = false;

} // namespace

namespace neumora {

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

} // namespace neumora
