/*
 * Carries key presses from the back end's thread to the user-interface thread. MidiInCallback
 * filters them and posts events, customEvent queues what arrives, and Deliver emits midiData in
 * slices run from zero timers. m_nInFlight spans the whole path, up in the callback and down in
 * Deliver, so its limit bounds the posted events and m_pending together.
 */
#include "MidiInput.h"

#include "MidiSystem.h"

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
    // m_hMidiIn is declared before the counters and the queue, so left to the destructor it would
    // go after them, while its callback could still use them.
    Close();
}

bool CMidiInput::Open(const tagMidiPort& port)
{
    Close();
    IMidiSystem* midi = port.IsValid() ? neumora::MidiSystem() : nullptr;
    if (!midi)
        return false;
    // Reset before OpenIn, because from then on the callback's thread writes it.
    m_dSeconds = 0;
    m_hMidiIn = midi->OpenIn(port, &CMidiInput::MidiInCallback, this);
    if (!m_hMidiIn)
        return false;
    m_port = port;
    return true;
}

void CMidiInput::Close()
{
    // The port waits for its callback's thread as it closes.
    m_hMidiIn.reset();
    m_port = {};
}

bool CMidiInput::IsAlive() const
{
    return m_hMidiIn && m_hMidiIn->Alive();
}

void CMidiInput::MidiInCallback(double deltaSeconds, std::vector<unsigned char>* message, void* user)
{
    auto* self = static_cast<CMidiInput*>(user);
    // Added before any message is dropped: a release 0.2 s after a press and a press 0.3 s later
    // put that press 500 ms after the first.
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
    // fetch_add gives the count before this press: at 16383 it is posted, at 16384 the count is
    // taken back and the press dropped, though m_nReceived has counted it.
    if (self->m_nInFlight.fetch_add(1) >= kMaxPending) {
        self->m_nInFlight.fetch_sub(1);
        return;
    }
    // Status 0x90, key 0x3C and velocity 0x64 pack to 0x643C90.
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
        // Removed before the emit, so a handler that runs an event loop cannot get the same press
        // again.
        m_pending.pop_front();
        m_nInFlight.fetch_sub(1);
        emit midiData(packed, timeStamp);
        // Tested after the emit, so each run hands on at least one press, however slow its
        // handler.
        if (slice.elapsed() >= kSliceMs)
            break;
    }
    // The flag may be set again already, by a press that arrived while a handler ran an event
    // loop.
    if (!m_pending.empty() && !m_bDeliveryQueued) {
        m_bDeliveryQueued = true;
        QTimer::singleShot(0, this, &CMidiInput::Deliver);
    }
}
