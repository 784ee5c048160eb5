#pragma once
namespace neumora {

// The sound libraries' own habits, held in: JACK's client library starts a JACK server when none
// runs (seconds of waiting, and a server the user never asked for), and ALSA's and JACK's libraries
// write their errors to standard error, pages of them on a machine without a sound device. The
// program reports what failed itself, in one message. The synthesizer calls it before it opens an
// audio driver; once is enough, more is harmless.
void KeepSoundLibrariesQuiet();

} // namespace neumora
