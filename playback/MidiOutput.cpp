/*
 * Turns the player's calls into short MIDI messages on the first channel and hands them to a port
 * that Open gets from the MIDI system. Open builds an object only around a port it obtained, so
 * Send uses m_out without a check.
 */
#include "MidiOutput.h"

#include "MidiSystem.h"

#include <algorithm>

CMidiOutput::CMidiOutput(std::unique_ptr<IMidiOutPort> out)
    : m_out(std::move(out))
{
}

CMidiOutput::~CMidiOutput()
{
    // Sent while m_out still exists, so notes left sounding end before the port goes.
    AllNotesOff();
}

QStringList CMidiOutput::Ports()
{
    IMidiSystem* midi = neumora::MidiSystem();
    return midi ? midi->OutputPorts(nullptr) : QStringList();
}

std::unique_ptr<CMidiOutput> CMidiOutput::Open(const QString& port, QString* error)
{
    QString reason;
    IMidiSystem* midi = neumora::MidiSystem(&reason);
    if (!midi) {
        *error = QStringLiteral("No MIDI system is running, so the chant cannot be sent to \"%1\" (%2).").arg(port, reason);
        return nullptr;
    }
    std::unique_ptr<IMidiOutPort> out = midi->OpenOut(port, error);
    return out ? std::unique_ptr<CMidiOutput>(new CMidiOutput(std::move(out))) : nullptr;
}

void CMidiOutput::Send(std::vector<unsigned char> message)
{
    m_out->Send(message);
}

void CMidiOutput::SetProgram(int program)
{
    // A data byte must stay below 128: clamping turns 200 into 127, where masking would pick
    // program 72.
    Send({0xC0, static_cast<unsigned char>(std::clamp(program, 0, 127))});
}

void CMidiOutput::NoteOn(int key, int velocity)
{
    // MIDI reads a note-on with velocity 0 as a note-off.
    Send({0x90, static_cast<unsigned char>(key & 0x7F), static_cast<unsigned char>(velocity & 0x7F)});
}

void CMidiOutput::NoteOff(int key)
{
    Send({0x80, static_cast<unsigned char>(key & 0x7F), 0});
}

void CMidiOutput::AllNotesOff()
{
    Send({0xB0, 123, 0});   // all notes off on the channel
}
