#include "MidiOutput.h"

#include <RtMidi.h>

#include <algorithm>
#include <vector>

namespace {

// The client name of the program's MIDI ports, input and output.
constexpr char kOwnClient[] = "Neumora";

// RtMidi throws when a back end is missing, so each is named and tried in turn: ALSA, then JACK.
std::unique_ptr<RtMidiOut> OpenClient(QString* error)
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

} // namespace

CMidiOutput::CMidiOutput(std::unique_ptr<RtMidiOut> out)
    : m_out(std::move(out))
{
}

CMidiOutput::~CMidiOutput()
{
    AllNotesOff();
}

QStringList CMidiOutput::Ports()
{
    QStringList names;
    auto out = OpenClient(nullptr);
    if (!out)
        return names;
    try {
        const unsigned count = out->getPortCount();
        for (unsigned i = 0; i < count; ++i) {
            const QString name = QString::fromStdString(out->getPortName(i));
            // The program's own MIDI input ("Neumora:Neumora Input ..."): playing into it would
            // enter the chant's notes into the chant.
            if (!name.startsWith(QLatin1String(kOwnClient) + u':'))
                names << name;
        }
    } catch (const RtMidiError&) {
    }
    return names;
}

std::unique_ptr<CMidiOutput> CMidiOutput::Open(const QString& port, QString* error)
{
    QString reason;
    auto out = OpenClient(&reason);
    if (!out) {
        *error = QStringLiteral("No MIDI system is running, so the chant cannot be sent to \"%1\" (%2).")
                     .arg(port, reason);
        return nullptr;
    }
    try {
        const unsigned count = out->getPortCount();
        for (unsigned i = 0; i < count; ++i) {
            if (QString::fromStdString(out->getPortName(i)) == port) {
                out->openPort(i, "Neumora playback");
                return std::unique_ptr<CMidiOutput>(new CMidiOutput(std::move(out)));
            }
        }
        *error = QStringLiteral("The MIDI output \"%1\" is not there any more.").arg(port);
    } catch (const RtMidiError& e) {
        *error = QStringLiteral("The MIDI output \"%1\" cannot be opened: %2")
                     .arg(port, QString::fromStdString(e.getMessage()));
    }
    return nullptr;
}

void CMidiOutput::Send(unsigned char status, unsigned char data1, unsigned char data2)
{
    std::vector<unsigned char> message{status, data1, data2};
    try {
        m_out->sendMessage(&message);
    } catch (const RtMidiError&) {
        // A port that vanished while playing: the rest of the chant is lost, nothing else.
    }
}

void CMidiOutput::Send(unsigned char status, unsigned char data1)
{
    std::vector<unsigned char> message{status, data1};
    try {
        m_out->sendMessage(&message);
    } catch (const RtMidiError&) {
    }
}

void CMidiOutput::SetProgram(int program)
{
    Send(0xC0, static_cast<unsigned char>(std::clamp(program, 0, 127)));
}

void CMidiOutput::NoteOn(int key, int velocity)
{
    Send(0x90, static_cast<unsigned char>(key & 0x7F), static_cast<unsigned char>(velocity & 0x7F));
}

void CMidiOutput::NoteOff(int key)
{
    Send(0x80, static_cast<unsigned char>(key & 0x7F), 0);
}

void CMidiOutput::AllNotesOff()
{
    Send(0xB0, 123, 0);   // all notes off on the channel
}
