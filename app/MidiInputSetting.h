// The MIDI input port the user chose, kept in the settings under "MIDI/Input API" ("ALSA" or
// "JACK") and "MIDI/Input Port" (the port's name as its back end gives it).
#pragma once

#include "MidiPorts.h"

class QSettings;

namespace neumora {

// The stored choice; not valid (tagMidiPort::IsValid) when none is stored or it names a back end
// the program does not know.
tagMidiPort ReadMidiInputSetting(const QSettings& settings);
void WriteMidiInputSetting(QSettings& settings, const tagMidiPort& port);

} // namespace neumora
