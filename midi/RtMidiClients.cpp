#include "RtMidiClients.h"

#include "MidiSystem.h"

#include <QElapsedTimer>
#include <QThread>

#include <atomic>

#ifdef NEUMORA_HAVE_JACK
#include <jack/jack.h>
#include <jack/midiport.h>
#include <jack/ringbuffer.h>

#include <cerrno>

using neumora::AlsaSequencerPresent;
using neumora::JackServerAnswers;
using neumora::RtMidiApiOf;
#endif

namespace {

// RtMidi reports errors on standard error and throws; with a callback it does neither. The
// program reports no MIDI failure to its user, so errors are only noted on the client.
void IgnoreError(RtMidiError::Type, const std::string&, void*) {}

#ifdef NEUMORA_HAVE_JACK
// A client of a server that is there, handed to `use`; false when no server answers. A client
// opened just after another closed can meet a passing communication error on a busy machine:
// that is tried again.
template <typename Use> bool OpenJackClient(const char* name, Use use)
{
    for (int attempt = 0; attempt < 5; ++attempt) {
        jack_status_t status = jack_status_t(0);
        if (jack_client_t* client = jack_client_open(name, JackNoStartServer, &status)) {
            use(client);
            return true;
        }
        if (!(status & JackServerError))
            return false;
        QThread::msleep(20);
    }
    return false;
}
#endif

// Asked before RtMidi is, which would complain on standard error about a missing back end,
// the usual case in a container or on a laptop.
bool BackEndPresent(MidiBackEnd api)
{
    if (api == MidiBackEnd::Alsa)
        return AlsaSequencerPresent();
    if (api != MidiBackEnd::Jack)
        return false;
#ifdef NEUMORA_HAVE_JACK
    static const bool silenced = [] {
        jack_set_error_function([](const char*) {});
        jack_set_info_function([](const char*) {});
        return true;
    }();
    Q_UNUSED(silenced);
    return OpenJackClient("Neumora probe", [](jack_client_t* probe) { jack_client_close(probe); });
#else
    return true;
#endif
}

template <typename Client> std::unique_ptr<Client> MakeClient(MidiBackEnd api, const char* clientName)
{
    if (!BackEndPresent(api))
        return nullptr;
    try {
        auto client = std::make_unique<Client>(RtMidiApiOf(api), clientName);
        if (client->getCurrentApi() != RtMidiApiOf(api))
            return nullptr;
        client->setErrorCallback(&IgnoreError, nullptr);
        return client;
    } catch (const RtMidiError&) {
        return nullptr;
    }
}

} // namespace

namespace neumora {

RtMidi::Api RtMidiApiOf(MidiBackEnd api)
{
    switch (api) {
    case MidiBackEnd::Alsa:
        return RtMidi::LINUX_ALSA;
    case MidiBackEnd::Jack:
        return RtMidi::UNIX_JACK;
    default:
        return RtMidi::UNSPECIFIED;
    }
}

std::unique_ptr<RtMidiIn> MakeMidiIn(MidiBackEnd api, const char* clientName)
{
    return MakeClient<RtMidiIn>(api, clientName);
}

std::unique_ptr<RtMidiOut> MakeMidiOut(MidiBackEnd api, const char* clientName)
{
    return MakeClient<RtMidiOut>(api, clientName);
}

} // namespace neumora

namespace {

bool AddPorts(RtMidi* client, MidiBackEnd api, QList<tagMidiPort>& ports)
{
    if (!client)
        return false;
    const unsigned count = client->getPortCount();
    for (unsigned i = 0; i < count; ++i) {
        const QString name = QString::fromStdString(client->getPortName(i));
        if (!name.isEmpty())
            ports.append(tagMidiPort{api, name});
    }
    return true;
}

} // namespace

namespace neumora {

QList<tagMidiPort> ListBackEndPorts(MidiDirection direction, const QList<MidiBackEnd>& apis, QList<MidiBackEnd>* answered)
{
    QList<tagMidiPort> ports;
    for (MidiBackEnd api : apis) {
        bool listed = false;
#ifdef NEUMORA_HAVE_JACK
        // JACK's ports are listed as RtMidi lists them, with one client rather than two.
        if (api == MidiBackEnd::Jack) {
            if (!BackEndPresent(api))
                continue;
            listed = OpenJackClient("Neumora ports", [&](jack_client_t* client) {
                const unsigned long flags = direction == MidiDirection::Input ? JackPortIsOutput : JackPortIsInput;
                if (const char** names = jack_get_ports(client, nullptr, JACK_DEFAULT_MIDI_TYPE, flags)) {
                    for (const char** n = names; *n; ++n)
                        ports.append(tagMidiPort{api, QString::fromUtf8(*n)});
                    jack_free(names);
                }
                jack_client_close(client);
            });
        } else
#endif
        if (direction == MidiDirection::Input)
            listed = AddPorts(MakeMidiIn(api).get(), api, ports);
        else
            listed = AddPorts(MakeMidiOut(api).get(), api, ports);
        if (listed && answered)
            answered->append(api);
    }
    return ports;
}

} // namespace neumora

namespace neumora {

bool JackServerAnswers()
{
#ifdef NEUMORA_HAVE_JACK
    return BackEndPresent(MidiBackEnd::Jack);
#else
    return false;
#endif
}

} // namespace neumora

struct CJackMidiClient::Impl {
    Direction direction = Direction::Input;
    Receive receive = nullptr;
    void* user = nullptr;
    std::atomic<bool> gone{false};
#ifdef NEUMORA_HAVE_JACK
    jack_client_t* client = nullptr;
    jack_port_t* port = nullptr;
    jack_ringbuffer_t* ring = nullptr;
    jack_time_t lastAt = 0;
    std::vector<unsigned char> message;

    static int Process(jack_nframes_t frames, void* arg)
    {
        auto* self = static_cast<Impl*>(arg);
        void* buffer = jack_port_get_buffer(self->port, frames);
        if (self->direction == Direction::Output)
            self->Play(buffer);
        else
            self->Hear(buffer);
        return 0;
    }

    // A message that does not fit this cycle's buffer waits in the queue for the next.
    void Play(void* buffer)
    {
        jack_midi_clear_buffer(buffer);
        unsigned char size = 0;
        while (jack_ringbuffer_peek(ring, reinterpret_cast<char*>(&size), 1) == 1
               && jack_ringbuffer_read_space(ring) >= size + 1u) {
            jack_midi_data_t* event = jack_midi_event_reserve(buffer, 0, size);
            if (!event)
                break;
            jack_ringbuffer_read_advance(ring, 1);
            jack_ringbuffer_read(ring, reinterpret_cast<char*>(event), size);
        }
    }

    // Only channel messages matter: system exclusive, timing and active sensing stay out.
    void Hear(void* buffer)
    {
        const jack_nframes_t cycle = jack_last_frame_time(client);
        const uint32_t count = jack_midi_get_event_count(buffer);
        for (uint32_t i = 0; i < count; ++i) {
            jack_midi_event_t event;
            if (jack_midi_event_get(&event, buffer, i) != 0 || event.size == 0 || event.buffer[0] >= 0xF0)
                continue;
            const jack_time_t at = jack_frames_to_time(client, cycle + event.time);
            const double delta = lastAt != 0 && at > lastAt ? double(at - lastAt) / 1e6 : 0.0;
            lastAt = at;
            message.assign(event.buffer, event.buffer + event.size);
            receive(delta, &message, user);
        }
    }
#endif
};

CJackMidiClient::CJackMidiClient(const char* client, const char* port, Direction direction, Receive receive, void* user)
    : m_impl(std::make_unique<Impl>())
{
    m_impl->direction = direction;
    m_impl->receive = receive;
    m_impl->user = user;
#ifdef NEUMORA_HAVE_JACK
    BackEndPresent(MidiBackEnd::Jack); // quiets libjack
    Impl& d = *m_impl;
    if (direction == Direction::Input && !receive)
        return;
    if (!OpenJackClient(client, [&d](jack_client_t* opened) { d.client = opened; }))
        return;
    if (direction == Direction::Output)
        d.ring = jack_ringbuffer_create(1 << 16);
    const unsigned long flags = direction == Direction::Output ? JackPortIsOutput : JackPortIsInput;
    d.port = jack_port_register(d.client, port, JACK_DEFAULT_MIDI_TYPE, flags, 0);
    jack_set_process_callback(d.client, &Impl::Process, &d);
    jack_on_shutdown(d.client, [](void* arg) { static_cast<Impl*>(arg)->gone = true; }, &d);
    if (!d.port || jack_activate(d.client) != 0) {
        jack_client_close(d.client);
        d.client = nullptr;
    }
#else
    Q_UNUSED(client);
    Q_UNUSED(port);
#endif
}

CJackMidiClient::~CJackMidiClient()
{
#ifdef NEUMORA_HAVE_JACK
    Impl& d = *m_impl;
    if (d.client) {
        // The client may hear of its server's stop after another client did: the server is asked
        // once more. One that has gone keeps its client, reachable, for the rest of the run.
        if (d.gone || !JackServerAnswers()) {
            static auto* kept = new std::vector<std::unique_ptr<Impl>>;
            kept->push_back(std::move(m_impl));
            return;
        }
        // What was sent last (a playback's all-notes-off) goes out before the port: the queue
        // is given a few cycles to empty.
        QElapsedTimer waited;
        waited.start();
        while (d.ring && jack_ringbuffer_read_space(d.ring) > 0 && !d.gone && waited.elapsed() < 2000)
            QThread::msleep(2);
        // No cycle runs once deactivation returns, so the port and its queue go safely.
        jack_deactivate(d.client);
        jack_client_close(d.client);
    }
    if (d.ring)
        jack_ringbuffer_free(d.ring);
#endif
}

bool CJackMidiClient::Ok() const
{
#ifdef NEUMORA_HAVE_JACK
    return m_impl->client != nullptr;
#else
    return false;
#endif
}

bool CJackMidiClient::ServerGone() const
{
    return m_impl->gone;
}

bool CJackMidiClient::Connect(const QString& other)
{
#ifdef NEUMORA_HAVE_JACK
    if (!Ok() || m_impl->gone)
        return false;
    const QByteArray theirs = other.toUtf8();
    const char* mine = jack_port_name(m_impl->port);
    const bool in = m_impl->direction == Direction::Input;
    const int result = jack_connect(m_impl->client, in ? theirs.constData() : mine, in ? mine : theirs.constData());
    return result == 0 || result == EEXIST;
#else
    Q_UNUSED(other);
    return false;
#endif
}

bool CJackMidiClient::Send(const unsigned char* bytes, size_t size)
{
#ifdef NEUMORA_HAVE_JACK
    Impl& d = *m_impl;
    if (!d.ring || d.gone || size == 0 || size > 255 || jack_ringbuffer_write_space(d.ring) < size + 1)
        return false;
    const auto length = static_cast<unsigned char>(size);
    jack_ringbuffer_write(d.ring, reinterpret_cast<const char*>(&length), 1);
    jack_ringbuffer_write(d.ring, reinterpret_cast<const char*>(bytes), size);
    return true;
#else
    Q_UNUSED(bytes);
    Q_UNUSED(size);
    return false;
#endif
}

namespace neumora {

int FindMidiPort(RtMidi& client, const QString& name)
{
    const unsigned count = client.getPortCount();
    for (unsigned i = 0; i < count; ++i)
        if (QString::fromStdString(client.getPortName(i)) == name)
            return static_cast<int>(i);
    return -1;
}

} // namespace neumora
