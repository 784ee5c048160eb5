#pragma once
// The MIDI ports of the system through RtMidi: the ALSA sequencer first, then JACK. For input
// (ports that send to us) and output (ports we can play into) alike. A back end that is not
// there (no sequencer device, no JACK server) simply has no ports; nothing here throws.
#include <QList>
#include <QString>

#include <RtMidi.h>

#include <memory>

enum class MidiDirection { Input, Output };

struct tagMidiPort {
    RtMidi::Api api = RtMidi::UNSPECIFIED;
    QString name; // as the back end names it
    bool operator==(const tagMidiPort&) const = default;
    bool IsValid() const { return api != RtMidi::UNSPECIFIED && !name.isEmpty(); }
};

// "ALSA" or "JACK"; and back, UNSPECIFIED for anything else.
QString MidiApiName(RtMidi::Api api);
RtMidi::Api MidiApiFromName(const QString& name);

// What a menu shows for the port: "ALSA: Midi Through Port-0".
QString MidiPortLabel(const tagMidiPort& port);

// The back ends tried, in order.
QList<RtMidi::Api> MidiApis();

// Every port of the back ends asked (all by default) that answer, in back-end order; *answered
// (when given) gets the back ends that did.
QList<tagMidiPort> ListMidiPorts(MidiDirection direction, QList<RtMidi::Api>* answered = nullptr,
                                 const QList<RtMidi::Api>& apis = MidiApis());

// A client of the back end, silent on errors, or nullptr when the back end is not there.
std::unique_ptr<RtMidiIn> MakeMidiIn(RtMidi::Api api, const char* clientName = "Neumora");
std::unique_ptr<RtMidiOut> MakeMidiOut(RtMidi::Api api, const char* clientName = "Neumora");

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

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// Index of the port named so on that client, or -1. Port numbers change as devices come and go,
// so a port is always found again by its name.
int FindMidiPort(RtMidi& client, const QString& name);
