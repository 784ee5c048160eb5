/*
 * Runs a private jackd as a child process and plays single MIDI events into it from a client in
 * this process. The server must be up before the keyboard is made, since the client finds it
 * through the environment variable the server's constructor sets. Play and the JACK callback run
 * on different threads and share two atomics: one carries the event over, the other brings back
 * the time it was written.
 */
#include "JackKeys.h"

#include <jack/jack.h>
#include <jack/midiport.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace bench {

JackServer::JackServer()
{
    const std::string name = "neumora-bench-" + std::to_string(getpid());
    // Set before the fork, so jackd, the clients opened here and programs started later all
    // inherit the same server name.
    setenv("JACK_DEFAULT_SERVER", name.c_str(), 1);
    setenv("JACK_NO_AUDIO_RESERVATION", "1", 1);
    // Short periods: a note played waits for the next cycle, and the benchmark times from there.
    const char* argv[] = {"jackd", "-n", name.c_str(), "--no-realtime", "-d", "dummy", "-r", "48000", "-p", "128",
                          nullptr};
    m_pid = fork();
    if (m_pid == 0) {
        // The server goes with the benchmark, even when the benchmark is killed.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // Its reports of late cycles on a loaded machine would drown the figures.
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        execvp("jackd", const_cast<char**>(argv));
        // Reached only when exec fails; _exit skips the exit handlers and stdio buffers copied
        // from the parent.
        _exit(127);
    }
    if (m_pid < 0)
        return;
    // Up to 100 tries 50 ms apart, about 5 s. JackNoStartServer keeps the probe from launching a
    // server itself.
    for (int i = 0; i < 100; ++i) {
        jack_status_t status;
        if (jack_client_t* c = jack_client_open("probe", JackNoStartServer, &status)) {
            jack_client_close(c);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(m_pid, SIGTERM);
    waitpid(m_pid, nullptr, 0);
    // Makes Running() false and keeps the destructor from signalling a process already reaped.
    m_pid = -1;
}

JackServer::~JackServer()
{
    if (m_pid > 0) {
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
    }
    unsetenv("JACK_DEFAULT_SERVER");
}

JackKeys::JackKeys()
{
    jack_status_t status;
    m_client = jack_client_open("bench-keyboard", JackNoStartServer, &status);
    if (!m_client)
        return;
    m_port = jack_port_register(m_client, "keys", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
    // The callback has to be set before activation. A failed activation clears m_port, so Ok()
    // needs to test only that.
    jack_set_process_callback(m_client, &JackKeys::Process, this);
    if (!m_port || jack_activate(m_client) != 0)
        m_port = nullptr;
}

JackKeys::~JackKeys()
{
    if (m_client)
        jack_client_close(m_client);
}

int JackKeys::Process(unsigned frames, void* arg)
{
    auto* self = static_cast<JackKeys*>(arg);
    void* buffer = jack_port_get_buffer(self->m_port, frames);
    // JACK wants the output buffer cleared in each cycle, even when nothing is played.
    jack_midi_clear_buffer(buffer);
    // Taking the event and leaving -1 is one atomic step, so an event is played once.
    const int pending = self->m_pending.exchange(-1);
    if (pending >= 0) {
        // Key 60 on arrives as 0x903C and becomes 0x90, 60, velocity 100; off is 0x803C and gives
        // 0x80, 60, 0.
        const unsigned char event[3] = {static_cast<unsigned char>(pending >> 8),
                                        static_cast<unsigned char>(pending & 0x7f),
                                        static_cast<unsigned char>((pending >> 8) == 0x90 ? 100 : 0)};
        jack_midi_event_write(buffer, 0, event, 3);
        self->m_sent = Clock::now().time_since_epoch().count();
    }
    return 0;
}

std::optional<Clock::time_point> JackKeys::Play(int key, bool on)
{
    // Zero means not yet sent. It is reset before the event is published, or the callback's stamp
    // could be wiped.
    m_sent = 0;
    m_pending = (on ? 0x90 : 0x80) << 8 | key;
    // Waits at least 200 ms, some 75 cycles of 128 frames at 48 kHz (2.7 ms each).
    for (int i = 0; i < 2000 && m_sent == 0; ++i)
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    if (m_sent == 0)
        return std::nullopt;
    return Clock::time_point(Clock::duration(m_sent.load()));
}

} // namespace bench
