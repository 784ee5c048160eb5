#pragma once
// Plays a performance in time on its own thread, to the built-in synthesizer or a MIDI port,
// and tells the GUI thread which record sounds, so the view can follow it.
#include "NoteSink.h"
#include "PlaybackSettings.h"

#include <QObject>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class CPerformance;

class CChantPlayer : public QObject
{
    Q_OBJECT

public:
    // Makes the output the settings name; null with a message for the user.
    using SinkFactory = std::function<std::unique_ptr<CNoteSink>(const tagPlaybackSettings&, QString*)>;

    explicit CChantPlayer(QObject* parent = nullptr);
    ~CChantPlayer() override;

    // Starts the performance (stopping one that plays); false with *error for the status bar
    // when the output cannot be opened. An empty performance plays nothing and returns true.
    bool Play(const CPerformance& perf, const tagPlaybackSettings& settings, QString* error);
    // Silences the output at once; finished() follows.
    void Stop();
    bool IsPlaying() const { return m_bPlaying; }

    // The output: FluidSynth, or a MIDI port when the settings name one.
    void SetSinkFactory(SinkFactory factory) { m_factory = std::move(factory); }
    static std::unique_ptr<CNoteSink> OpenOutput(const tagPlaybackSettings& settings, QString* error);

signals:
    // The note of this record starts sounding.
    void noteStarted(int record);
    // Playback ended, at the end of the chant or by Stop; once for every successful Play.
    void finished();

private:
    void Run(std::shared_ptr<const CPerformance> perf, int tempo, quint64 generation);
    void Finish(quint64 generation);
    void Join();

    SinkFactory m_factory;
    std::unique_ptr<CNoteSink> m_sink;
    QString m_strSinkOutput;   // the output setting the sink was opened for
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_bStop = false;
    bool m_bPlaying = false;
    quint64 m_nGeneration = 0;   // tells a finished run's late message from the current run
};
