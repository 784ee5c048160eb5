#include "RtMidiClients.h"

#include "MidiSystem.h"

#include <QThread>

#include <atomic>

#ifdef NEUMORA_HAVE_JACK
#include <jack/jack.h>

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

struct CJackServerWatch::Impl {
    std::atomic<bool> gone{true};
#ifdef NEUMORA_HAVE_JACK
    jack_client_t* client = nullptr;
#endif
};

CJackServerWatch::CJackServerWatch()
    : m_impl(std::make_unique<Impl>())
{
#ifdef NEUMORA_HAVE_JACK
    BackEndPresent(MidiBackEnd::Jack); // quiets libjack
    if (!OpenJackClient("Neumora watch", [this](jack_client_t* client) { m_impl->client = client; }))
        return;
    m_impl->gone = false;
    jack_on_shutdown(
        m_impl->client, [](void* arg) { static_cast<Impl*>(arg)->gone = true; }, m_impl.get());
    if (jack_activate(m_impl->client) != 0)
        m_impl->gone = true;
#endif
}

CJackServerWatch::~CJackServerWatch()
{
#ifdef NEUMORA_HAVE_JACK
    // A client of a server that has gone is left alone, as RtMidi's is.
    if (m_impl->client && !m_impl->gone)
        jack_client_close(m_impl->client);
#endif
}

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

bool CJackServerWatch::ServerGone() const
{
    return m_impl->gone;
}

bool CJackServerWatch::ServerGoneNow()
{
    if (!m_impl->gone && !JackServerAnswers())
        m_impl->gone = true;
    return m_impl->gone;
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
