#include "MidiSystem.h"

#include "ProgramModule.h"

namespace {

using EntryFunction = IMidiSystem* (*)();

struct Module {
    IMidiSystem* system = nullptr;
    QString error;
};

const Module& LoadModule()
{
    static const Module module = [] {
        Module m;
        QString reason;
        if (auto entry = reinterpret_cast<EntryFunction>(
                neumora::ResolveProgramModule(QStringLiteral(NEUMORA_MIDI_MODULE_NAME), "NeumoraMidiSystem", &reason)))
            m.system = entry();
        else
            m.error = QStringLiteral("MIDI cannot be loaded: %1").arg(reason);
        return m;
    }();
    return module;
}

bool g_loaded = false;

} // namespace

namespace neumora {

IMidiSystem* MidiSystem(QString* error)
{
    const Module& module = LoadModule();
    g_loaded = module.system != nullptr;
    if (!module.system && error)
        *error = module.error;
    return module.system;
}

bool MidiSystemLoaded()
{
    return g_loaded;
}

QList<tagMidiPort> ListMidiPorts(MidiDirection direction, QList<MidiBackEnd>* answered, const QList<MidiBackEnd>& apis)
{
    // Without a sequencer device there is nothing to load the module for, the usual case of a
    // look at ALSA alone in a container or on a machine without sound.
    QList<MidiBackEnd> asked = apis;
    if (!AlsaSequencerPresent())
        asked.removeAll(MidiBackEnd::Alsa);
    if (asked.isEmpty())
        return {};
    IMidiSystem* midi = MidiSystem();
    return midi ? midi->ListPorts(direction, asked, answered) : QList<tagMidiPort>();
}

} // namespace neumora
