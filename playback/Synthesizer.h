#pragma once
// The built-in synthesizer, from its module, loaded at the first call.
#include "NoteSink.h"

#include <QString>

#include <memory>

namespace neumora {

// The synthesizer on the system's audio; null with a message for the user in *error when the
// module, the sound font or an audio device is missing.
std::unique_ptr<CNoteSink> OpenSynthesizer(QString* error);
// Whether the module has been loaded in this process (for the tests of a lazy start).
bool SynthesizerLoaded();

} // namespace neumora
