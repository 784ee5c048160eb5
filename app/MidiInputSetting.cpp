/*
 * Stores and reads back the chosen MIDI port as two text settings, the back end's name and the
 * port's name.
 */
#include "MidiInputSetting.h"

#include <QSettings>

namespace neumora {
namespace {

const char kApiKey[] = "MIDI/Input API";
const char kPortKey[] = "MIDI/Input Port";

} // namespace

tagMidiPort ReadMidiInputSetting(const QSettings& settings)
{
    // A key never stored reads as an empty string.
    return tagMidiPort{MidiApiFromName(settings.value(kApiKey).toString()), settings.value(kPortKey).toString()};
}

void WriteMidiInputSetting(QSettings& settings, const tagMidiPort& port)
{
    settings.setValue(kApiKey, MidiApiName(port.api));
    settings.setValue(kPortKey, port.name);
}

} // namespace neumora
