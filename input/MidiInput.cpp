#include "MidiInput.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>

#include <cmath>

namespace {

// MM_MIM_DATA: a key press on its way to the user-interface thread.
class CMidiDataEvent : public QEvent {
public:
    static QEvent::Type EventType()
    {
        static const int type = QEvent::registerEventType(QEvent::User + 0x3C3);
        return static_cast<QEvent::Type>(type);
    }
    CMidiDataEvent(uint32_t packed, uint32_t timeStamp)
        : QEvent(EventType()), m_packed(packed), m_timeStamp(timeStamp) {}
    uint32_t m_packed;
    uint32_t m_timeStamp;
};

// A slice of delivery: long enough to enter many notes, short enough that paints and input
// between slices keep the window alive.
constexpr int kSliceMs = 8;

} // namespace

CMidiInput::CMidiInput(QObject* parent)
    : QObject(parent)
{
}

CMidiInput::~CMidiInput()
{
    Close();
}

bool CMidiInput::Open(const tagMidiPort& port)
{
    Close();
    // A JACK client opened on a busy machine just after another closed may not get through at
    // once.
    const int attempts = port.api == RtMidi::UNIX_JACK ? 3 : 1;
    for (int attempt = 0; attempt < attempts; ++attempt)
        if (TryOpen(port))
            return true;
    return false;
}

bool CMidiInput::TryOpen(const tagMidiPort& port)
{
    // Opened first, so that it sees the server the port is opened on go.
    std::unique_ptr<CJackServerWatch> watch;
    if (port.api == RtMidi::UNIX_JACK)
        watch = std::make_unique<CJackServerWatch>();
    std::unique_ptr<RtMidiIn> in = MakeMidiIn(port.api);
    if (!in)
        return false;
    const int index = FindMidiPort(*in, port.name);
    if (index < 0)
        return false;
    // Only channel messages matter: system exclusive, timing and active sensing stay out.
    in->ignoreTypes(true, true, true);
    m_dSeconds = 0;
    in->setCallback(&CMidiInput::MidiInCallback, this);
    in->openPort(static_cast<unsigned>(index), "Neumora Input");
    if (!in->isPortOpen())
        return false;
    m_hMidiIn = std::move(in);
    m_pJackWatch = std::move(watch);
    m_port = port;
    return true;
}

void CMidiInput::Close()
{
    if (!m_hMidiIn)
        return;
    m_hMidiIn->cancelCallback();
    if (m_pJackWatch && m_pJackWatch->ServerGone()) {
        // Its server has stopped: closing it would crash inside libjack, and it can do nothing
        // any more. It is kept, reachable, for the rest of the run.
        static auto* stopped = new std::vector<std::unique_ptr<RtMidiIn>>;
        stopped->push_back(std::move(m_hMidiIn));
    } else {
        // Closing waits for the callback's thread, so no press arrives for a closed port.
        m_hMidiIn->closePort();
        m_hMidiIn.reset();
    }
    m_pJackWatch.reset();
    m_port = {};
}

void CMidiInput::MidiInCallback(double deltaSeconds, std::vector<unsigned char>* message, void* user)
{
    auto* self = static_cast<CMidiInput*>(user);
    self->m_dSeconds += deltaSeconds;
    if (!message || message->size() < 3)
        return;
    const unsigned char status = (*message)[0];
    const unsigned char key = (*message)[1];
    const unsigned char velocity = (*message)[2];
    // A note-on with velocity 0 is a key release.
    if ((status & 0xF0) != 0x90 || velocity == 0)
        return;
    self->m_nReceived.fetch_add(1);
    if (self->m_nInFlight.fetch_add(1) >= kMaxPending) {
        self->m_nInFlight.fetch_sub(1);
        return;
    }
    const uint32_t packed = status | (uint32_t(key) << 8) | (uint32_t(velocity) << 16);
    const auto ms = static_cast<uint32_t>(std::llround(self->m_dSeconds * 1000.0));
    QCoreApplication::postEvent(self, new CMidiDataEvent(packed, ms));
}

void CMidiInput::customEvent(QEvent* event)
{
    if (event->type() != CMidiDataEvent::EventType()) {
        QObject::customEvent(event);
        return;
    }
    const auto* data = static_cast<CMidiDataEvent*>(event);
    m_pending.emplace_back(data->m_packed, data->m_timeStamp);
    if (!m_bDeliveryQueued) {
        m_bDeliveryQueued = true;
        QTimer::singleShot(0, this, &CMidiInput::Deliver);
    }
}

void CMidiInput::Deliver()
{
    m_bDeliveryQueued = false;
    QElapsedTimer slice;
    slice.start();
    while (!m_pending.empty()) {
        const auto [packed, timeStamp] = m_pending.front();
        m_pending.pop_front();
        m_nInFlight.fetch_sub(1);
        emit midiData(packed, timeStamp);
        if (slice.elapsed() >= kSliceMs)
            break;
    }
    if (!m_pending.empty() && !m_bDeliveryQueued) {
        m_bDeliveryQueued = true;
        QTimer::singleShot(0, this, &CMidiInput::Deliver);
    }
}
