#pragma once
// The back ends' clients, through RtMidi and (for JACK's ports) on libjack directly: the MIDI
// module's, and those of tests that play into the program as a keyboard would. Silent: RtMidi's
// and JACK's complaints go nowhere, and a back end that is not there gives no client rather than
// an exception.
#include "MidiPorts.h"

#include <RtMidi.h>

#include <memory>
#include <vector>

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

// A JACK client of its own with one MIDI port, on libjack directly: RtMidi unregisters its port
// while the client's process cycle may still be using it, which crashed loaded runs inside libjack
// as a port closed. This client is deactivated first, so no cycle runs once it closes. A client
// whose server has stopped is never closed (libjack crashes): it is kept for the rest of the run.
class CJackMidiClient {
public:
    enum class Direction { Input, Output };
    // What an input port received: channel messages only, with the seconds since the one before.
    using Receive = void (*)(double deltaSeconds, std::vector<unsigned char>* message, void* user);

    // Opened on the server named by JACK_DEFAULT_SERVER (the default one when unset); Ok() tells
    // whether it came up. An input port hands each message to `receive` on JACK's thread.
    CJackMidiClient(const char* client, const char* port, Direction direction, Receive receive = nullptr,
                    void* user = nullptr);
    ~CJackMidiClient();
    CJackMidiClient(const CJackMidiClient&) = delete;
    CJackMidiClient& operator=(const CJackMidiClient&) = delete;

    bool Ok() const;
    // The server has shut down under the client.
    bool ServerGone() const;
    // Connects the other port ("client:port") to this one, in the direction the messages go.
    bool Connect(const QString& other);
    // Queued for the next process cycle of an output port; false when the queue is full or the
    // server has gone. One thread at a time sends.
    bool Send(const unsigned char* bytes, size_t size);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

namespace neumora {

// Index of the port named so on that client, or -1. Port numbers change as devices come and go,
// so a port is always found again by its name.
int FindMidiPort(RtMidi& client, const QString& name);

} // namespace neumora
