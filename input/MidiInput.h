#pragma once
// MIDI input from one port. The back end calls back on a thread of its own; the callback keeps only
// key presses (note-on with a velocity above 0, any channel) and posts each, packed as the MIDI
// short message, to this object on the user-interface thread. There the presses are handed on
// in the order they were played, in slices, so that a flood of them leaves the window working.
#include "MidiPorts.h"

class IMidiInPort;

#include <QObject>

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>

class CMidiInput : public QObject {
    Q_OBJECT
public:
    explicit CMidiInput(QObject* parent = nullptr);
    ~CMidiInput() override;

    // Closes what is open, then opens and starts the port. False (and nothing open) when the
    // port is not there or cannot be opened; no message is shown.
    bool Open(const tagMidiPort& port);
    void Close();
    bool IsOpen() const { return m_hMidiIn != nullptr; }
    // Open, and for JACK on a server that is still running.
    bool IsAlive() const;
    // The open port, or an invalid one.
    const tagMidiPort& OpenPort() const { return m_port; }

    // Key presses that reached the callback so far (any thread may read it), and those that
    // arrived on the user-interface thread and wait to be handed on.
    uint64_t Received() const { return m_nReceived.load(); }
    size_t Pending() const { return m_nInFlight.load(); }

    // Presses posted and not yet handed on beyond this many are dropped by the callback, before
    // they are posted: the store holds far fewer notes than that, so only a runaway sender loses
    // anything, and a flood cannot fill the event queue.
    static constexpr size_t kMaxPending = 16384;

    // Key number of a packed short message (bits 8-15).
    static int KeyOf(uint32_t packed) { return static_cast<int>((packed >> 8) & 0x7F); }

    // The callback the back end calls on its own thread with a message and the seconds since the one
    // before; user is this object. Open to a benchmark that plays without a device.
    static void MidiInCallback(double deltaSeconds, std::vector<unsigned char>* message, void* user);

signals:
    // One key press: the packed message (status, key, velocity) and the milliseconds since the
    // port was opened.
    void midiData(uint32_t packed, uint32_t timeStamp);

protected:
    void customEvent(QEvent* event) override;

private:
    void Deliver();

    std::unique_ptr<IMidiInPort> m_hMidiIn;
    tagMidiPort m_port;
    // Written by the callback's thread only.
    double m_dSeconds = 0;
    std::atomic<uint64_t> m_nReceived{0};
    std::atomic<size_t> m_nInFlight{0}; // posted by the callback, not yet handed on
    std::deque<std::pair<uint32_t, uint32_t>> m_pending;
    bool m_bDeliveryQueued = false;
};
