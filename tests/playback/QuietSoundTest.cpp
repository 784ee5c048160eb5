// Play without a sound device: the synthesizer's drivers fail (or open, where the machine has sound)
// without starting a JACK server and without a word of the sound libraries on standard error.
#include "FluidSynthOutput.h"
#include "QuietSound.h"

#include <QTemporaryFile>
#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>

TEST(QuietSound, TheDriversAreTriedWithoutAServerStartedOrLibraryNoise)
{
    QTemporaryFile capture;
    ASSERT_TRUE(capture.open());
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    ASSERT_GE(saved, 0);
    dup2(capture.handle(), STDERR_FILENO);
    const QByteArray chosen = qgetenv("NEUMORA_AUDIO_DRIVER");
    // The two whose libraries talk: ALSA's configuration errors, JACK's server start and its errors.
    for (const char* driver : {"alsa", "jack"}) {
        qputenv("NEUMORA_AUDIO_DRIVER", QByteArray(driver));
        QString error;
        const auto out = CFluidSynthOutput::Open(&error);
        EXPECT_TRUE(out || error.startsWith("No audio device")) << driver;
    }
    qputenv("NEUMORA_AUDIO_DRIVER", chosen);
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    capture.seek(0);
    EXPECT_EQ(capture.readAll().toStdString(), "");
    // Any JACK client of the program, now or later, only joins a server that runs.
    EXPECT_EQ(qgetenv("JACK_NO_START_SERVER"), "1");
}
