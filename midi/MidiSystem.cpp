#include "MidiSystem.h"

#include "ProgramModule.h"

namespace {

const QString& ModuleName()
{
    static const QString name = QStringLiteral(NEUMORA_MIDI_MODULE_NAME);
    return name;
}

} // namespace

namespace neumora {

IMidiSystem* MidiSystem(QString* error)
{
    using EntryFunction = IMidiSystem* (*)();
    const auto entry = reinterpret_cast<EntryFunction>(
        neumora::ProgramModuleEntry(ModuleName(), "NeumoraMidiSystem", QStringLiteral("MIDI"), error));
    return entry ? entry() : nullptr;
}

bool MidiSystemLoaded()
{
    return neumora::ProgramModuleLoaded(ModuleName());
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
