/*
 * Sounds notes through FluidSynth, either live or into a WAV file. Open pairs a synthesizer with
 * the first audio driver that starts, and the note calls then act on channel 0 of that
 * synthesizer. RenderToWav makes a separate synthesizer without a driver and pulls the samples
 * from it itself, as fast as they can be computed. Both rely on MakeSynth, which redirects the
 * library's log so that its last complaint can be put into an error message.
 */
#include "FluidSynthOutput.h"

#include "Performance.h"
#include "QuietSound.h"

#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSaveFile>
#include <QStringList>
#include <QtEndian>

#include <fluidsynth.h>

#include <algorithm>
#include <vector>

namespace {

// FluidSynth reports through a process-wide log; its last error becomes part of our message
// instead of going to the terminal.
QMutex g_logMutex;
// Shared by the whole process and guarded by g_logMutex; a newer message replaces the older one.
QString g_lastError;

void CaptureLog(int level, const char* message, void*)
{
    // FluidSynth's levels rise as severity falls, so this keeps panics, errors and warnings and
    // drops information and debug output.
    if (level <= FLUID_WARN) {
        QMutexLocker lock(&g_logMutex);
        g_lastError = QString::fromLocal8Bit(message);
    }
}

void InstallLog()
{
    // The initialiser of a local static runs once, even when several threads arrive together.
    static const bool installed = [] {
        for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
            fluid_set_log_function(level, CaptureLog, nullptr);
        return true;
    }();
    (void)installed;
}

QString TakeLastError()
{
    QMutexLocker lock(&g_logMutex);
    // Reading also empties the store, so an old complaint is not blamed for a later failure.
    return std::exchange(g_lastError, QString());
}

struct Synth
{
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;

    ~Synth()
    {
        // The synthesizer was created from the settings and still refers to them, so it goes
        // first.
        if (synth)
            delete_fluid_synth(synth);
        if (settings)
            delete_fluid_settings(settings);
    }
};

// A synthesizer with the sound font loaded, or null with *error set.
std::unique_ptr<Synth> MakeSynth(QString* error, int sampleRate = 0)
{
    InstallLog();
    const QString font = CFluidSynthOutput::SoundFontPath();
    if (font.isEmpty()) {
        *error = QStringLiteral("No General MIDI sound font is installed (the package timgm6mb-soundfont gives one).");
        return nullptr;
    }
    auto s = std::make_unique<Synth>();
    s->settings = new_fluid_settings();
    // With 0 the library's own default rate stands. The rate must be set before the synthesizer is
    // created from these settings.
    if (sampleRate > 0)
        fluid_settings_setnum(s->settings, "synth.sample-rate", sampleRate);
    // One voice at a time: a little reverb as in a church, no chorus.
    fluid_settings_setint(s->settings, "synth.chorus.active", 0);
    fluid_settings_setnum(s->settings, "synth.gain", 0.5);
    s->synth = new_fluid_synth(s->settings);
    // The last argument, 1, resets the channels' presets so that they take their instruments from
    // this font. On failure the unique_ptr frees whatever was made so far.
    if (!s->synth || fluid_synth_sfload(s->synth, QFile::encodeName(font).constData(), 1) == FLUID_FAILED) {
        *error = QStringLiteral("The sound font %1 cannot be loaded: %2").arg(font, TakeLastError());
        return nullptr;
    }
    return s;
}

} // namespace

struct CFluidSynthOutput::Parts
{
    std::unique_ptr<Synth> synth;
    fluid_audio_driver_t* driver = nullptr;

    ~Parts()
    {
        // The driver draws sound from the synthesizer on a thread of its own. This body runs
        // before the members are destroyed, so the driver has ended by the time the synthesizer
        // goes.
        if (driver)
            delete_fluid_audio_driver(driver);
    }
};

CFluidSynthOutput::CFluidSynthOutput(std::unique_ptr<Parts> parts, QString driver)
    : m_parts(std::move(parts))
    , m_strDriver(std::move(driver))
{
}

// Defaulted here because destroying the unique_ptr needs the full definition of Parts.
CFluidSynthOutput::~CFluidSynthOutput() = default;

QString CFluidSynthOutput::SoundFontPath()
{
    const QStringList candidates = {
        QStringLiteral(NEUMORA_SOUNDFONT),
        QStringLiteral("/usr/share/sounds/sf2/default-GM.sf2"),
        QStringLiteral("/usr/share/sounds/sf2/TimGM6mb.sf2"),
        QStringLiteral("/usr/share/sounds/sf2/FluidR3_GM.sf2"),
    };
    // The first readable file wins. If there is none, the empty path tells MakeSynth to report
    // that no font is installed.
    for (const QString& path : candidates)
        if (QFileInfo(path).isReadable())
            return path;
    return {};
}

// The error pointer must not be null: failures write through it unchecked.
std::unique_ptr<CFluidSynthOutput> CFluidSynthOutput::Open(QString* error)
{
    neumora::KeepSoundLibrariesQuiet();
    QString reason;
    auto synth = MakeSynth(&reason);
    if (!synth) {
        *error = reason;
        return nullptr;
    }
    // The desktop's sound server first, then the hardware directly; JACK only where it runs.
    // NEUMORA_AUDIO_DRIVER names one driver instead; "file" plays in real time into nothing,
    // for running without sound hardware.
    const QString chosen = qEnvironmentVariable("NEUMORA_AUDIO_DRIVER");
    const QStringList drivers = chosen.isEmpty()
        ? QStringList{"pipewire", "pulseaudio", "alsa", "jack", "sdl2", "oss"}
        : QStringList{chosen};
    for (const QString& name : drivers) {
        const QByteArray n = name.toLatin1();
        if (fluid_settings_setstr(synth->settings, "audio.driver", n.constData()) == FLUID_FAILED)
            continue;
        // Without this the JACK ports would be left unconnected and nothing would be heard.
        if (name == "jack")
            fluid_settings_setint(synth->settings, "audio.jack.autoconnect", 1);
        if (name == "file")
            fluid_settings_setstr(synth->settings, "audio.file.name", "/dev/null");
        // A driver that fails to start gives null and the next name is tried with the same
        // synthesizer, which is moved into Parts only after a success.
        if (fluid_audio_driver_t* driver = new_fluid_audio_driver(synth->settings, synth->synth)) {
            auto parts = std::make_unique<Parts>();
            parts->synth = std::move(synth);
            parts->driver = driver;
            // Drops the complaints of drivers that failed before this one, so they do not turn up
            // in a later message.
            TakeLastError();
            return std::unique_ptr<CFluidSynthOutput>(new CFluidSynthOutput(std::move(parts), name));
        }
    }
    // The drivers tried and the library's last complaint mean nothing to a singer and would not fit
    // the status bar; what to do next does.
    TakeLastError();
    *error = QStringLiteral("No audio device: the chant cannot be heard. View > Playback can send it to a MIDI port.");
    return nullptr;
}

void CFluidSynthOutput::SetProgram(int program)
{
    fluid_synth_program_change(m_parts->synth->synth, 0, std::clamp(program, 0, 127));
}

void CFluidSynthOutput::NoteOn(int key, int velocity)
{
    fluid_synth_noteon(m_parts->synth->synth, 0, key, velocity);
}

void CFluidSynthOutput::NoteOff(int key)
{
    fluid_synth_noteoff(m_parts->synth->synth, 0, key);
}

void CFluidSynthOutput::AllNotesOff()
{
    // Puts the sounding notes into their release phase, so they fade as after NoteOff.
    fluid_synth_all_notes_off(m_parts->synth->synth, 0);
}

bool CFluidSynthOutput::RenderToWav(const CPerformance& perf, int tempo, int program, const QString& path,
                                    QString* error, int sampleRate)
{
    auto s = MakeSynth(error, sampleRate);
    if (!s)
        return false;
    fluid_synth_program_change(s->synth, 0, std::clamp(program, 0, 127));

    struct Event { qint64 frame; bool on; int key; };
    std::vector<Event> events;
    // Goes through whole milliseconds: at tempo 160 and 44100 frames a second, tick 480 is 375 ms
    // and so frame 16537, the half frame being dropped.
    auto frameOf = [&](qint64 tick) { return CPerformance::TicksToMs(tick, tempo) * sampleRate / 1000; };
    for (const tagPerfNote& n : perf.Notes()) {
        events.push_back({frameOf(n.start), true, n.key});
        events.push_back({frameOf(n.start + n.length), false, n.key});
    }
    // At equal frames ends sort before starts, since false < true; otherwise the end of one note
    // would silence the same key just struck again.
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        return a.frame != b.frame ? a.frame < b.frame : a.on < b.on;
    });
    // Half a second after the last sound lets the voice and the reverb die away.
    const qint64 total = std::max(frameOf(perf.EndTick()), events.empty() ? 0 : events.back().frame)
                       + sampleRate / 2;

    constexpr int BLOCK = 64;
    QByteArray samples;
    std::vector<qint16> buffer(2 * BLOCK);
    size_t next = 0;
    for (qint64 frame = 0; frame < total; frame += BLOCK) {
        // Events take effect at block starts only, so one may come up to 63 frames late: frame
        // 16537 is served at 16576, the start of block 259.
        for (; next < events.size() && events[next].frame <= frame; ++next) {
            if (events[next].on)
                fluid_synth_noteon(s->synth, 0, events[next].key, 80);
            else
                fluid_synth_noteoff(s->synth, 0, events[next].key);
        }
        // The last block is cut short so that exactly total frames are written.
        const int frames = int(std::min<qint64>(BLOCK, total - frame));
        // Both channels go into one buffer, left from index 0 and right from index 1, each in
        // steps of 2, which is the interleaved order WAV needs.
        fluid_synth_write_s16(s->synth, frames, buffer.data(), 0, 2, buffer.data(), 1, 2);
        for (int i = 0; i < 2 * frames; ++i) {
            const qint16 v = qToLittleEndian(buffer[i]);
            samples.append(reinterpret_cast<const char*>(&v), 2);
        }
    }

    QByteArray header("RIFF");
    auto put32 = [&header](quint32 v) { v = qToLittleEndian(v); header.append(reinterpret_cast<const char*>(&v), 4); };
    auto put16 = [&header](quint16 v) { v = qToLittleEndian(v); header.append(reinterpret_cast<const char*>(&v), 2); };
    // The RIFF size leaves out its own 8 leading bytes: the 44-byte header less 8 gives 36, plus
    // the samples.
    put32(quint32(36 + samples.size()));
    header.append("WAVEfmt ");
    put32(16);
    put16(1);                       // PCM
    put16(2);                       // stereo
    put32(quint32(sampleRate));
    put32(quint32(sampleRate * 4)); // bytes a second
    put16(4);                       // bytes a frame
    put16(16);                      // bits a sample
    header.append("data");
    put32(quint32(samples.size()));

    // QSaveFile writes to a temporary file and replaces the target only in commit(), so a failed
    // or short write leaves an existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(header) != header.size()
        || file.write(samples) != samples.size() || !file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}
