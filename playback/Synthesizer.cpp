/*
 * Reaches the synthesizer through an entry looked up by name in its module, and takes ownership of
 * the raw pointer that entry returns.
 */
#include "Synthesizer.h"

#include "ProgramModule.h"

namespace neumora {
namespace {

const QString& ModuleName()
{
    static const QString name = QStringLiteral(NEUMORA_SYNTH_MODULE_NAME);
    return name;
}

} // namespace

std::unique_ptr<CNoteSink> OpenSynthesizer(QString* error)
{
    using OpenFunction = CNoteSink* (*)(QString*);
    // The cast checks nothing: OpenFunction must match the exported function's signature.
    const auto open = reinterpret_cast<OpenFunction>(
        ProgramModuleEntry(ModuleName(), "NeumoraOpenSynthesizer", QStringLiteral("The built-in synthesizer"), error));
    return open ? std::unique_ptr<CNoteSink>(open(error)) : nullptr;
}

bool SynthesizerLoaded()
{
    return ProgramModuleLoaded(ModuleName());
}

} // namespace neumora
