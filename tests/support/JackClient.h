// A JACK client of a test's own with one MIDI port: the program's own client (deactivated before it
// closes), with a send that waits while the queue is full rather than drop the message.
#pragma once

#include "RtMidiClients.h"

#include <QElapsedTimer>
#include <QThread>

namespace neumora::test {

class JackMidiClient : public CJackMidiClient {
public:
    // An input port, a synthesizer's, lets what it hears go.
    JackMidiClient(const char* client, const char* port, Direction direction)
        : CJackMidiClient(client, port, direction, [](double, std::vector<unsigned char>*, void*) {})
    {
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
};

} // namespace neumora::test
