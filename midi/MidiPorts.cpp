/*
 * Maps MIDI back ends to their names and back, the reverse lookup trying each entry of the
 * back-end list in turn.
 */
#include "MidiPorts.h"

namespace neumora {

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
    // A back end missing here is not found by MidiApiFromName, even if MidiApiName names it.
    return {MidiBackEnd::Alsa, MidiBackEnd::Jack};
}

} // namespace neumora
