#pragma once
// The system's MIDI, from the program's MIDI module (libneumora_midi.so), which brings RtMidi and
// the ALSA and JACK libraries: loaded at the first use, so that a start with no MIDI port to open
// loads none of them.
#include "MidiPorts.h"

#include <QFileInfo>
#include <QStringList>

#include <memory>
#include <vector>

// An input port open on its back end, calling back on a thread of the back end's own. Closing it
// (its destruction) waits for that thread, so no message arrives for a closed port.
class IMidiInPort {
public:
    virtual ~IMidiInPort() = default;
    // Its back end still runs (a JACK server may stop under it).
    virtual bool Alive() const = 0;
};

// An output port open on its back end.
class IMidiOutPort {
public:
    virtual ~IMidiOutPort() = default;
    // False when the message could not be sent (the port has gone).
    virtual bool Send(const std::vector<unsigned char>& message) = 0;
};

class IMidiSystem {
public:
    // With a message and the seconds since the one before; user as given to OpenIn.
    using InCallback = void (*)(double deltaSeconds, std::vector<unsigned char>* message, void* user);

    virtual ~IMidiSystem() = default;
    virtual QList<tagMidiPort> ListPorts(MidiDirection direction, const QList<MidiBackEnd>& apis,
                                         QList<MidiBackEnd>* answered) = 0;
    // The port opened and started, with only channel messages passed to callback; null when it is
    // not there or cannot be opened.
    virtual std::unique_ptr<IMidiInPort> OpenIn(const tagMidiPort& port, InCallback callback, void* user) = 0;
    // The output ports of the first back end that answers (ALSA, then JACK), by name.
    virtual QStringList OutputPorts(QString* error) = 0;
    // The output port of that name on that back end; null with the reason in *error.
    virtual std::unique_ptr<IMidiOutPort> OpenOut(const QString& name, QString* error) = 0;
};

namespace neumora {

// The MIDI system, its module loaded at the first call; null (with the reason in *error) when the
// module is missing.
IMidiSystem* MidiSystem(QString* error = nullptr);
// Whether the module has been loaded in this process (for the tests of a lazy start).
bool MidiSystemLoaded();

// The ALSA sequencer is there: asked before anything is loaded for it.
inline bool AlsaSequencerPresent()
{
    return QFileInfo::exists(QStringLiteral("/dev/snd/seq"));
}

} // namespace neumora
