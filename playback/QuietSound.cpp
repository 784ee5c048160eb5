#include "QuietSound.h"

#include <QByteArray>
#include <QtGlobal>

#ifdef NEUMORA_HAVE_ALSA
#include <alsa/asoundlib.h>
#endif
#ifdef NEUMORA_HAVE_JACK
#include <jack/jack.h>
#endif

#include <cstdarg>

namespace {

#ifdef NEUMORA_HAVE_ALSA
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}
#endif

} // namespace

namespace neumora {

void KeepSoundLibrariesQuiet()
{
    static const bool done = [] {
        // Every JACK client of the process, the synthesizer's audio driver's too, then only joins a
        // server that is already running.
        qputenv("JACK_NO_START_SERVER", QByteArrayLiteral("1"));
#ifdef NEUMORA_HAVE_ALSA
        snd_lib_error_set_handler(IgnoreAlsaError);
#endif
#ifdef NEUMORA_HAVE_JACK
        jack_set_error_function([](const char*) {});
        jack_set_info_function([](const char*) {});
#endif
        return true;
    }();
    (void)done;
}

} // namespace neumora
