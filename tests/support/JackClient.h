// A JACK client of a test's own with one MIDI port: the program's own client (deactivated before it
// closes), with a send that waits while the queue is full rather than drop the message.
#pragma once

#include "RtMidiClients.h"

#include <QElapsedTimer>
#include <QThread>

#include <mutex>
#include <vector>

namespace neumora::test {

class JackMidiClient : public CJackMidiClient {
public:
    // An input port (a synthesizer's) keeps what it hears for Heard().
    JackMidiClient(const char* client, const char* port, Direction direction)
        : CJackMidiClient(client, port, direction, &JackMidiClient::Hear, this)
    {
    }

    std::vector<std::vector<unsigned char>> Heard() const
    {
        std::lock_guard lock(m_mutex);
        return m_heard;
    }

    // Waits (at most 10 s) while the queue is full. One thread at a time sends.
    bool Send(const unsigned char* bytes, unsigned char size)
    {
        QElapsedTimer waited;
        waited.start();
        while (!CJackMidiClient::Send(bytes, size)) {
            if (!Ok() || ServerGone() || waited.elapsed() > 10000)
                return false;
            QThread::usleep(200);
        }
        return true;
    }

private:
    static void Hear(double, std::vector<unsigned char>* message, void* self)
    {
        auto* client = static_cast<JackMidiClient*>(self);
        std::lock_guard lock(client->m_mutex);
        client->m_heard.push_back(*message);
    }

    mutable std::mutex m_mutex;
    std::vector<std::vector<unsigned char>> m_heard;
};

} // namespace neumora::test
