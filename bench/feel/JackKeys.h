#pragma once
// A JACK server of the benchmark's own (dummy driver, no sound hardware) and a MIDI keyboard on
// it: one output port that plays a note-on or note-off at the next cycle and notes when it did.
#include "XWatch.h"

#include <atomic>
#include <optional>

#include <sys/types.h>

typedef struct _jack_client jack_client_t;
typedef struct _jack_port jack_port_t;

namespace bench {

class JackServer {
public:
    // Starts jackd under a name of its own, which this process and its children then use.
    JackServer();
    ~JackServer();
    bool Running() const { return m_pid > 0; }

private:
    pid_t m_pid = -1;
};

class JackKeys {
public:
    JackKeys();
    ~JackKeys();
    bool Ok() const { return m_port != nullptr; }

    // Plays the key at the next cycle; the time the event was handed to JACK.
    std::optional<Clock::time_point> Play(int key, bool on);

private:
    static int Process(unsigned frames, void* self);

    jack_client_t* m_client = nullptr;
    jack_port_t* m_port = nullptr;
    std::atomic<int> m_pending{-1};     // status << 8 | key, or -1
    std::atomic<Clock::rep> m_sent{0};
};

} // namespace bench
