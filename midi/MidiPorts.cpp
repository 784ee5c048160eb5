#include "MidiPorts.h"

#include "MidiSystem.h"

QString MidiApiName(MidiBackEnd api)
{
    switch (api) {
    case MidiBackEnd::Alsa:
        return QStringLiteral("ALSA");
    case MidiBackEnd::Jack:
        return QStringLiteral("JACK");
    default:
        return QString();
    }
}

MidiBackEnd MidiApiFromName(const QString& name)
{
    for (MidiBackEnd api : MidiBackEnds())
        if (MidiApiName(api) == name)
            return api;
    return MidiBackEnd::Unspecified;
}

QString MidiPortLabel(const tagMidiPort& port)
{
    return MidiApiName(port.api) + QStringLiteral(": ") + port.name;
}

QList<MidiBackEnd> MidiBackEnds()
{
    return {MidiBackEnd::Alsa, MidiBackEnd::Jack};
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
