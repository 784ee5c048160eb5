#pragma once
// The melody of a chant as a MusicXML 4.0 score for general score editors: one unmetered part in
// the treble clef, the notes in the rhythm and at the pitch that playback gives them, the lyrics
// under their notes, a slur over each neume and a bar line for each pausa.
#include "Gabc.h"

class CNotation;

namespace neumora {

// The chant transposed by the given semitones (the playback settings' pitch), clamped as playback
// clamps it; syllables as for WriteGabc.
GabcWriteResult WriteMusicXml(const CNotation& notation, const std::vector<GabcSyllable>& syllables, int transpose);

} // namespace neumora
