/*
 * Plays a list of notes by sleeping from event to event on a worker thread. Play opens or reuses
 * the sink and starts Run, which calls the sink directly but posts its messages to the player's
 * own thread. Stop and the destructor end a run through Join, which wakes the worker and waits for
 * it. m_mutex guards m_bStop; m_bPlaying and m_nGeneration have no lock and belong to the player's
 * thread.
 */
#include "ChantPlayer.h"

#include "Synthesizer.h"
#include "MidiOutput.h"
#include "Performance.h"

#include <QMetaObject>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

constexpr int VELOCITY = 80;

struct tagTimedEvent
{
    qint64 ms;
    bool on;
    int key;
    int record;
};

} // namespace

CChantPlayer::CChantPlayer(QObject* parent)
    : QObject(parent)
    , m_factory(&CChantPlayer::OpenOutput)
{
}

CChantPlayer::~CChantPlayer()
{
    // The worker uses this object and its sink, and destroying a std::thread that is still
    // joinable ends the program.
    Join();
}

std::unique_ptr<CNoteSink> CChantPlayer::OpenOutput(const tagPlaybackSettings& settings, QString* error)
{
    if (!settings.output.isEmpty())
        return CMidiOutput::Open(settings.output, error);
    return neumora::OpenSynthesizer(error);
}

bool CChantPlayer::Play(const CPerformance& perf, const tagPlaybackSettings& settings, QString* error)
{
    // Joins the old worker first, since it may be using the sink that is changed below.
    Stop();
    // The synthesizer stays open between plays; a change of output opens the new one.
    if (!m_sink || m_strSinkOutput != settings.output) {
        // The old output is closed before the new one opens. If opening fails, m_sink stays null
        // and the next Play tries again.
        m_sink.reset();
        QString reason;
        m_sink = m_factory(settings, &reason);
        if (!m_sink) {
            if (error)
                *error = reason;
            return false;
        }
        m_strSinkOutput = settings.output;
    }
    m_sink->SetProgram(settings.voice);
    {
        std::lock_guard lock(m_mutex);
        m_bStop = false;
    }
    m_bPlaying = true;
    const quint64 generation = ++m_nGeneration;
    // The worker gets its own copy of the performance, so the caller's may go as soon as Play
    // returns.
    m_thread = std::thread(&CChantPlayer::Run, this, std::make_shared<const CPerformance>(perf),
                           settings.tempo, generation);
    return true;
}

void CChantPlayer::Run(std::shared_ptr<const CPerformance> perf, int tempo, quint64 generation)
{
    std::vector<tagTimedEvent> events;
    events.reserve(size_t(perf->Notes().size()) * 2);
    for (const tagPerfNote& n : perf->Notes()) {
        events.push_back({CPerformance::TicksToMs(n.start, tempo), true, n.key, n.index});
        events.push_back({CPerformance::TicksToMs(n.start + n.length, tempo), false, n.key, n.index});
    }
    // Ends before starts at one moment, so that a key struck again sounds again.
    std::stable_sort(events.begin(), events.end(), [](const tagTimedEvent& a, const tagTimedEvent& b) {
        return a.ms != b.ms ? a.ms < b.ms : a.on < b.on;
    });
    // Each deadline counts from this one moment, so small delays do not add up. At tempo 160 a
    // beat of 480 ticks falls due after 375 ms.
    const auto begin = std::chrono::steady_clock::now();
    const qint64 endMs = CPerformance::TicksToMs(perf->EndTick(), tempo);
    std::unique_lock lock(m_mutex);
    for (const tagTimedEvent& e : events) {
        // True means a stop was asked for, false that the event is due. The mutex is released only
        // while waiting.
        if (m_wake.wait_until(lock, begin + std::chrono::milliseconds(e.ms), [this] { return m_bStop; }))
            return;
        if (e.on) {
            m_sink->NoteOn(e.key, VELOCITY);
            const int record = e.record;
            // The test runs on delivery, because a Stop or a new Play may come after the message
            // was posted.
            QMetaObject::invokeMethod(this, [this, record, generation] {
                if (generation == m_nGeneration && m_bPlaying)
                    emit noteStarted(record);
            }, Qt::QueuedConnection);
        } else {
            m_sink->NoteOff(e.key);
        }
    }
    // A closing pausa is waited out too, as silence.
    if (m_wake.wait_until(lock, begin + std::chrono::milliseconds(endMs), [this] { return m_bStop; }))
        return;
    QMetaObject::invokeMethod(this, [this, generation] { Finish(generation); }, Qt::QueuedConnection);
}

void CChantPlayer::Finish(quint64 generation)
{
    if (generation != m_nGeneration || !m_bPlaying)
        return;
    Join();
    m_bPlaying = false;
    emit finished();
}

void CChantPlayer::Stop()
{
    if (!m_bPlaying) {
        Join();
        return;
    }
    Join();
    m_bPlaying = false;
    // m_bPlaying is already false here, so slots that ask IsPlaying() see the run as over.
    emit finished();
}

void CChantPlayer::Join()
{
    {
        std::lock_guard lock(m_mutex);
        // Set under the mutex, or the change could fall between the worker's test and its sleep
        // and the wake-up would be lost.
        m_bStop = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
    // A stopped run skips its remaining NoteOff calls, so held keys are released here, once the
    // worker no longer uses the sink.
    if (m_sink)
        m_sink->AllNotesOff();
}
