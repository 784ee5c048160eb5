#pragma once
// Playback to a MIDI output port (an external synthesizer or another program), through the
// program's MIDI module.
#include "NoteSink.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class IMidiOutPort;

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
    explicit CMidiOutput(std::unique_ptr<IMidiOutPort> out);
    // A port that vanished while playing loses the rest of the chant, nothing else.
    void Send(std::vector<unsigned char> message);
    std::unique_ptr<IMidiOutPort> m_out;
};
