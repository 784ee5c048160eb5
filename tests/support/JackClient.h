// A JACK client of a test's own with one MIDI port, on libjack directly. RtMidi unregisters its
// port and frees its buffer while a process cycle may still be using them, which crashed loaded
// runs inside libjack; here the client is deactivated first, and no cycle runs once that returns.
#pragma once

#include <jack/jack.h>
#include <jack/midiport.h>
#include <jack/ringbuffer.h>

#include <QElapsedTimer>
#include <QThread>

#include <atomic>
#include <cstddef>
#include <utility>
#include <vector>

namespace neumora::test {

class JackMidiClient {
public:
    enum class Direction { Input, Output };

    // Opened on the server named by JACK_DEFAULT_SERVER; Ok() tells whether it came up.
    JackMidiClient(const char* client, const char* port, Direction direction)
    {
        m_client = jack_client_open(client, JackNoStartServer, nullptr);
        if (!m_client)
            return;
        m_ring = jack_ringbuffer_create(1 << 16);
        const unsigned long flags = direction == Direction::Output ? JackPortIsOutput : JackPortIsInput;
        m_port = jack_port_register(m_client, port, JACK_DEFAULT_MIDI_TYPE, flags, 0);
        if (direction == Direction::Output)
            jack_set_process_callback(m_client, &JackMidiClient::Process, this);
        jack_on_shutdown(m_client, [](void* self) { static_cast<JackMidiClient*>(self)->m_gone = true; }, this);
        if (!m_port || jack_activate(m_client) != 0) {
            jack_client_close(m_client);
            jack_ringbuffer_free(m_ring);
            m_client = nullptr;
        }
    }
    ~JackMidiClient()
    {
        if (!m_client)
            return;
        // After its server has stopped a client must not be closed (libjack crashes): it is
        // kept, reachable, for the rest of the run.
        if (m_gone) {
            static auto* kept = new std::vector<std::pair<jack_client_t*, jack_ringbuffer_t*>>;
            kept->emplace_back(m_client, m_ring);
            return;
        }
        jack_deactivate(m_client);
        jack_client_close(m_client);
        jack_ringbuffer_free(m_ring);
    }
    JackMidiClient(const JackMidiClient&) = delete;
    JackMidiClient& operator=(const JackMidiClient&) = delete;

    bool Ok() const { return m_client != nullptr; }

    // Queued for the next process cycle; waits (at most 10 s) while the queue is full rather than
    // drop the message. One thread at a time sends.
    bool Send(const unsigned char* bytes, unsigned char size)
    {
        if (!m_client)
            return false;
        QElapsedTimer waited;
        waited.start();
        while (jack_ringbuffer_write_space(m_ring) < size + 1u) {
            if (m_gone || waited.elapsed() > 10000)
                return false;
            QThread::usleep(200);
        }
        jack_ringbuffer_write(m_ring, reinterpret_cast<const char*>(&size), 1);
        jack_ringbuffer_write(m_ring, reinterpret_cast<const char*>(bytes), size);
        return true;
    }

private:
    static int Process(jack_nframes_t frames, void* arg)
    {
        auto* self = static_cast<JackMidiClient*>(arg);
        void* buffer = jack_port_get_buffer(self->m_port, frames);
        jack_midi_clear_buffer(buffer);
        unsigned char size = 0;
        // A message that does not fit this cycle's buffer waits in the queue for the next.
        while (jack_ringbuffer_peek(self->m_ring, reinterpret_cast<char*>(&size), 1) == 1
               && jack_ringbuffer_read_space(self->m_ring) >= size + 1u) {
            jack_midi_data_t* event = jack_midi_event_reserve(buffer, 0, size);
            if (!event)
                break;
            jack_ringbuffer_read_advance(self->m_ring, 1);
            jack_ringbuffer_read(self->m_ring, reinterpret_cast<char*>(event), size);
        }
        return 0;
    }

    jack_client_t* m_client = nullptr;
    jack_port_t* m_port = nullptr;
    jack_ringbuffer_t* m_ring = nullptr;
    std::atomic<bool> m_gone{false};
};

} // namespace neumora::test
