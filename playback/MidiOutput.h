#pragma once
// Playback to a MIDI output port (an external synthesizer or another program), through RtMidi.
#include "NoteSink.h"

#include <QString>
#include <QStringList>

#include <memory>

class RtMidiOut;

class CMidiOutput : public CNoteSink
{
public:
    ~CMidiOutput() override;

    // The output ports the system offers now, but the program's own MIDI input; empty when it has no
    // MIDI system.
    static QStringList Ports();
    // Opens the port of that name; null with a message for the user in *error.
    static std::unique_ptr<CMidiOutput> Open(const QString& port, QString* error);

    void SetProgram(int program) override;
    void NoteOn(int key, int velocity) override;
    void NoteOff(int key) override;
    void AllNotesOff() override;

private:
    explicit CMidiOutput(std::unique_ptr<RtMidiOut> out);
    void Send(unsigned char status, unsigned char data1, unsigned char data2);
    void Send(unsigned char status, unsigned char data1);
    std::unique_ptr<RtMidiOut> m_out;
};
