/*
 * Holds the fixed list of voices and moves the playback settings to and from QSettings. Load and
 * Save must agree on the store, the group and the four key names, or a saved choice would silently
 * read back as its default.
 */
#include "PlaybackSettings.h"

#include "Performance.h"

#include <QSettings>

#include <algorithm>

namespace neumora {

const QList<tagPlaybackVoice>& PlaybackVoices()
{
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QList<tagPlaybackVoice> voices = {
        {52, "Choir"}, {53, "Voices"}, {19, "Church organ"}, {20, "Reed organ"}, {73, "Flute"},
    };
    return voices;
}

} // namespace neumora

tagPlaybackSettings tagPlaybackSettings::Load()
{
    QSettings s(QStringLiteral("Copper Kettle"), QStringLiteral("Neumora"));
    s.beginGroup(QStringLiteral("Playback"));
    tagPlaybackSettings p;
    // A value that is not a number keeps the default; a number out of range is brought into it.
    const auto read = [&s](const char* key, int fallback, int lo, int hi) {
        bool ok = false;
        const int v = s.value(key).toInt(&ok);
        // A missing key also fails the conversion and gives the fallback; a stored voice of 200
        // becomes 127.
        return ok ? std::clamp(v, lo, hi) : fallback;
    };
    p.pitch = read("Pitch", p.pitch, CPerformance::MIN_TRANSPOSE, CPerformance::MAX_TRANSPOSE);
    p.tempo = read("Tempo", p.tempo, CPerformance::MIN_TEMPO, CPerformance::MAX_TEMPO);
    p.voice = read("Voice", p.voice, 0, 127);
    p.output = s.value("Output").toString();
    return p;
}

void tagPlaybackSettings::Save() const
{
    QSettings s(QStringLiteral("Copper Kettle"), QStringLiteral("Neumora"));
    s.beginGroup(QStringLiteral("Playback"));
    s.setValue("Pitch", pitch);
    s.setValue("Tempo", tempo);
    s.setValue("Voice", voice);
    s.setValue("Output", output);
}
