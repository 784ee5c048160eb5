#pragma once
// The MIDI ports of the system: the ALSA sequencer's, then JACK's. For input (ports that send to
// us) and output (ports we can play into) alike. A back end that is not there (no sequencer
// device, no JACK server) simply has no ports; nothing here throws.
#include <QList>
#include <QString>

enum class MidiDirection { Input, Output };

// The MIDI back ends, in the order they are tried.
enum class MidiBackEnd { Unspecified, Alsa, Jack };

struct tagMidiPort {
    MidiBackEnd api = MidiBackEnd::Unspecified;
    QString name; // as the back end names it
    bool operator==(const tagMidiPort&) const = default;
    bool IsValid() const { return api != MidiBackEnd::Unspecified && !name.isEmpty(); }
};

namespace neumora {

// "ALSA" or "JACK"; and back, Unspecified for anything else.
QString MidiApiName(MidiBackEnd api);
MidiBackEnd MidiApiFromName(const QString& name);

// What a menu shows for the port: "ALSA: Midi Through Port-0".
QString MidiPortLabel(const tagMidiPort& port);

// The back ends tried, in order.
QList<MidiBackEnd> MidiBackEnds();

// Every port of the back ends asked (all by default) that answer, in back-end order; *answered
// (when given) gets the back ends that did. Empty when the program's MIDI module is missing.
QList<tagMidiPort> ListMidiPorts(MidiDirection direction, QList<MidiBackEnd>* answered = nullptr,
                                 const QList<MidiBackEnd>& apis = MidiBackEnds());

} // namespace neumora
