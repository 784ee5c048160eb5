#pragma once
// A chant's melody as a Standard MIDI File, played as the editor plays it.
#include "PlaybackSettings.h"

#include <QString>

class CNotation;

namespace neumora {

// Writes the whole chant with the settings' transposition, tempo and voice; false with the reason in *error.
bool WriteChantMidi(const CNotation& notation, const tagPlaybackSettings& settings, const QString& path,
                    QString* error);

} // namespace neumora
