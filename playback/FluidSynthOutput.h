#pragma once
// The built-in synthesizer: FluidSynth with a General MIDI sound font from the system, playing
// through the system's audio, or rendering a performance into a WAV file.
#include "NoteSink.h"

#include <QString>

#include <memory>

class CPerformance;

class CFluidSynthOutput : public CNoteSink
{
public:
    ~CFluidSynthOutput() override;

    // The synthesizer on the first audio driver that opens; null with a message for the user in
    // *error when there is no sound font or no audio device.
    static std::unique_ptr<CFluidSynthOutput> Open(QString* error);

    // Renders the performance at the tempo with the voice into a 16-bit stereo WAV file at the
    // given sample rate, without any audio device; false with the reason in *error.
    static bool RenderToWav(const CPerformance& perf, int tempo, int program, const QString& path,
                            QString* error, int sampleRate = 44100);

    // The General MIDI sound font used, or empty when none is installed.
    static QString SoundFontPath();

    // The audio driver that opened ("pulseaudio", "alsa", ...).
    QString DriverName() const { return m_strDriver; }

    void SetProgram(int program) override;
    void NoteOn(int key, int velocity) override;
    void NoteOff(int key) override;
    void AllNotesOff() override;

private:
    struct Parts;
    explicit CFluidSynthOutput(std::unique_ptr<Parts> parts, QString driver);
    std::unique_ptr<Parts> m_parts;
    QString m_strDriver;
};
