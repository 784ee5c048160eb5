// The MIDI module's entry: the system's MIDI through RtMidi. The program loads it, and RtMidi with
// the ALSA and JACK libraries, only when it first looks for ports or opens one.
#include "MidiSystem.h"
#include "RtMidiClients.h"

#include <QtGlobal>

#include <vector>

namespace {

// The client name of the program's MIDI ports, input and output.
constexpr char kOwnClient[] = "Neumora";

class CRtMidiInPort : public IMidiInPort {
public:
    explicit CRtMidiInPort(std::unique_ptr<RtMidiIn> in)
        : m_in(std::move(in)) {}

    // Closing waits for the callback's thread, so no message arrives for a closed port.
    ~CRtMidiInPort() override { m_in->closePort(); }

    bool Alive() const override { return true; }

private:
    std::unique_ptr<RtMidiIn> m_in;
};

// A JACK port on a client of its own, which also sees its server stop.
class CJackInPort : public IMidiInPort {
public:
    explicit CJackInPort(std::unique_ptr<CJackMidiClient> client)
        : m_client(std::move(client)) {}

    bool Alive() const override { return !m_client->ServerGone(); }

private:
    std::unique_ptr<CJackMidiClient> m_client;
};

class CRtMidiOutPort : public IMidiOutPort {
public:
    explicit CRtMidiOutPort(std::unique_ptr<RtMidiOut> out)
        : m_out(std::move(out)) {}

    bool Send(const std::vector<unsigned char>& message) override
    {
        try {
            m_out->sendMessage(&message);
            return true;
        } catch (const RtMidiError&) {
            return false;
        }
    }

private:
    std::unique_ptr<RtMidiOut> m_out;
};

class CJackOutPort : public IMidiOutPort {
public:
    explicit CJackOutPort(std::unique_ptr<CJackMidiClient> client)
        : m_client(std::move(client)) {}

    bool Send(const std::vector<unsigned char>& message) override
    {
        return m_client->Send(message.data(), message.size());
    }

private:
    std::unique_ptr<CJackMidiClient> m_client;
};

std::unique_ptr<IMidiInPort> TryOpenIn(const tagMidiPort& port, IMidiSystem::InCallback callback, void* user)
{
    if (port.api == MidiBackEnd::Jack) {
        auto client = std::make_unique<CJackMidiClient>(kOwnClient, "Neumora Input", CJackMidiClient::Direction::Input,
                                                        callback, user);
        if (!client->Ok() || !client->Connect(port.name))
            return nullptr;
        return std::make_unique<CJackInPort>(std::move(client));
    }
    std::unique_ptr<RtMidiIn> in = neumora::MakeMidiIn(port.api);
    if (!in)
        return nullptr;
    const int index = neumora::FindMidiPort(*in, port.name);
    if (index < 0)
        return nullptr;
    // Only channel messages matter: system exclusive, timing and active sensing stay out.
    in->ignoreTypes(true, true, true);
    in->setCallback(callback, user);
    in->openPort(static_cast<unsigned>(index), "Neumora Input");
    if (!in->isPortOpen())
        return nullptr;
    return std::make_unique<CRtMidiInPort>(std::move(in));
}

// RtMidi throws when a back end is missing, so each is named and tried in turn: ALSA, then JACK.
std::unique_ptr<RtMidiOut> OpenOutClient(QString* error)
{
    for (RtMidi::Api api : {RtMidi::LINUX_ALSA, RtMidi::UNIX_JACK}) {
        try {
            auto out = std::make_unique<RtMidiOut>(api, kOwnClient);
            // JACK's client only fails once it is asked for its ports.
            out->getPortCount();
            return out;
        } catch (const RtMidiError& e) {
            if (error)
                *error = QString::fromStdString(e.getMessage());
        }
    }
    return nullptr;
}

class CRtMidiSystem : public IMidiSystem {
public:
    QList<tagMidiPort> ListPorts(MidiDirection direction, const QList<MidiBackEnd>& apis, QList<MidiBackEnd>* answered) override
    {
        return neumora::ListBackEndPorts(direction, apis, answered);
    }

    std::unique_ptr<IMidiInPort> OpenIn(const tagMidiPort& port, InCallback callback, void* user) override
    {
        // A JACK client opened on a busy machine just after another closed may not get through
        // at once.
        const int attempts = port.api == MidiBackEnd::Jack ? 3 : 1;
        for (int attempt = 0; attempt < attempts; ++attempt)
            if (auto in = TryOpenIn(port, callback, user))
                return in;
        return nullptr;
    }

    QStringList OutputPorts(QString* error) override
    {
        QStringList names;
        auto out = OpenOutClient(error);
        if (!out)
            return names;
        try {
            const unsigned count = out->getPortCount();
            for (unsigned i = 0; i < count; ++i) {
                const QString name = QString::fromStdString(out->getPortName(i));
                // The program's own MIDI input ("Neumora:Neumora Input ..."): playing into it
                // would enter the chant's notes into the chant.
                if (!name.startsWith(QLatin1String(kOwnClient) + u':'))
                    names << name;
            }
        } catch (const RtMidiError& e) {
            if (error)
                *error = QString::fromStdString(e.getMessage());
        }
        return names;
    }

    std::unique_ptr<IMidiOutPort> OpenOut(const QString& port, QString* error) override
    {
        QString reason;
        auto out = OpenOutClient(&reason);
        if (!out) {
            *error = QStringLiteral("No MIDI system is running, so the chant cannot be sent to \"%1\" (%2).")
                         .arg(port, reason);
            return nullptr;
        }
        try {
            const unsigned count = out->getPortCount();
            for (unsigned i = 0; i < count; ++i) {
                if (QString::fromStdString(out->getPortName(i)) != port)
                    continue;
                if (out->getCurrentApi() == RtMidi::UNIX_JACK) {
                    auto client = std::make_unique<CJackMidiClient>(kOwnClient, "Neumora playback",
                                                                    CJackMidiClient::Direction::Output);
                    if (client->Ok() && client->Connect(port))
                        return std::make_unique<CJackOutPort>(std::move(client));
                    *error = QStringLiteral("The MIDI output \"%1\" cannot be opened: the JACK server did not connect it.")
                                 .arg(port);
                    return nullptr;
                }
                {
                    out->openPort(i, "Neumora playback");
                    return std::make_unique<CRtMidiOutPort>(std::move(out));
                }
            }
            *error = QStringLiteral("The MIDI output \"%1\" is not there any more.").arg(port);
        } catch (const RtMidiError& e) {
            *error = QStringLiteral("The MIDI output \"%1\" cannot be opened: %2")
                         .arg(port, QString::fromStdString(e.getMessage()));
        }
        return nullptr;
    }
};

} // namespace

extern "C" Q_DECL_EXPORT IMidiSystem* NeumoraMidiSystem()
{
    static CRtMidiSystem system;
    return &system;
}
