#include "MidiPorts.h"

#include <QFileInfo>

#ifdef NEUMORA_HAVE_JACK
#include <jack/jack.h>
#endif

namespace {

const char kClientName[] = "Neumora";

// RtMidi reports errors on standard error and throws; with a callback it does neither. The
// program reports no MIDI failure to its user, so errors are only noted on the client.
void IgnoreError(RtMidiError::Type, const std::string&, void*) {}

bool BackEndPresent(RtMidi::Api api)
{
    if (api == RtMidi::LINUX_ALSA)
        // Without the sequencer device ALSA would only complain on standard error.
        return QFileInfo::exists(QStringLiteral("/dev/snd/seq"));
#ifdef NEUMORA_HAVE_JACK
    if (api == RtMidi::UNIX_JACK) {
        // No server is the usual case: libjack would say so on standard error every time.
        static const bool silenced = [] {
            jack_set_error_function([](const char*) {});
            jack_set_info_function([](const char*) {});
            return true;
        }();
        Q_UNUSED(silenced);
    }
#endif
    return true;
}

template <typename Client> std::unique_ptr<Client> MakeClient(RtMidi::Api api)
{
    if (!BackEndPresent(api))
        return nullptr;
    try {
        auto client = std::make_unique<Client>(api, kClientName);
        if (client->getCurrentApi() != api)
            return nullptr;
        client->setErrorCallback(&IgnoreError, nullptr);
        return client;
    } catch (const RtMidiError&) {
        return nullptr;
    }
}

} // namespace

QString MidiApiName(RtMidi::Api api)
{
    switch (api) {
    case RtMidi::LINUX_ALSA:
        return QStringLiteral("ALSA");
    case RtMidi::UNIX_JACK:
        return QStringLiteral("JACK");
    default:
        return QString();
    }
}

RtMidi::Api MidiApiFromName(const QString& name)
{
    for (RtMidi::Api api : MidiApis())
        if (MidiApiName(api) == name)
            return api;
    return RtMidi::UNSPECIFIED;
}

QString MidiPortLabel(const tagMidiPort& port)
{
    return MidiApiName(port.api) + QStringLiteral(": ") + port.name;
}

QList<RtMidi::Api> MidiApis()
{
    return {RtMidi::LINUX_ALSA, RtMidi::UNIX_JACK};
}

std::unique_ptr<RtMidiIn> MakeMidiIn(RtMidi::Api api)
{
    return MakeClient<RtMidiIn>(api);
}

std::unique_ptr<RtMidiOut> MakeMidiOut(RtMidi::Api api)
{
    return MakeClient<RtMidiOut>(api);
}

namespace {

void AddPorts(RtMidi* client, RtMidi::Api api, QList<tagMidiPort>& ports)
{
    if (!client)
        return;
    const unsigned count = client->getPortCount();
    for (unsigned i = 0; i < count; ++i) {
        const QString name = QString::fromStdString(client->getPortName(i));
        if (!name.isEmpty())
            ports.append(tagMidiPort{api, name});
    }
}

} // namespace

QList<tagMidiPort> ListMidiPorts(MidiDirection direction)
{
    QList<tagMidiPort> ports;
    for (RtMidi::Api api : MidiApis()) {
        if (direction == MidiDirection::Input)
            AddPorts(MakeMidiIn(api).get(), api, ports);
        else
            AddPorts(MakeMidiOut(api).get(), api, ports);
    }
    return ports;
}

int FindMidiPort(RtMidi& client, const QString& name)
{
    const unsigned count = client.getPortCount();
    for (unsigned i = 0; i < count; ++i)
        if (QString::fromStdString(client.getPortName(i)) == name)
            return static_cast<int>(i);
    return -1;
}
