#pragma once
// The back ends' clients through RtMidi, for the MIDI module and for tests that play into the
// program as a keyboard would. Silent: RtMidi's and JACK's complaints go nowhere, and a back end
// that is not there gives no client rather than an exception.
#include "MidiPorts.h"

#include <RtMidi.h>

#include <memory>

namespace neumora {

RtMidi::Api RtMidiApiOf(MidiBackEnd api);

// A client of the back end, or nullptr when the back end is not there.
std::unique_ptr<RtMidiIn> MakeMidiIn(MidiBackEnd api, const char* clientName = "Neumora");
std::unique_ptr<RtMidiOut> MakeMidiOut(MidiBackEnd api, const char* clientName = "Neumora");

// What ListMidiPorts gives, asked of the back ends themselves.
QList<tagMidiPort> ListBackEndPorts(MidiDirection direction, const QList<MidiBackEnd>& apis, QList<MidiBackEnd>* answered);

// A JACK server answers a new client now (false without JACK).
bool JackServerAnswers();

} // namespace neumora

// Watches the JACK server a client is opened on. RtMidi's JACK client crashes when it is closed
// after its server has gone, so a client whose server went is never closed.
class CJackServerWatch {
public:
    CJackServerWatch();
    ~CJackServerWatch();
    CJackServerWatch(const CJackServerWatch&) = delete;
    CJackServerWatch& operator=(const CJackServerWatch&) = delete;
    // The server this watch was opened on has shut down (or none was reached).
    bool ServerGone() const;
    // The same, the server asked once more when the watch has not heard of a stop: the watch may
    // hear of it after another client's connection did. A server that does not answer counts as
    // gone from then on, and the watch's own client is not closed either.
    bool ServerGoneNow();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

namespace neumora {

// Index of the port named so on that client, or -1. Port numbers change as devices come and go,
// so a port is always found again by its name.
int FindMidiPort(RtMidi& client, const QString& name);

} // namespace neumora
