/*
 * Holds the list of voices on offer and moves the playback settings to and from QSettings. Load
 * and Save must use the same group and key names.
 */
#include "PlaybackSettings.h"

#include "Performance.h"

#include <QSettings>

#include <algorithm>

const QList<tagPlaybackVoice>& PlaybackVoices()
{
    static const QList<tagPlaybackVoice> voices = {
        {52, "Choir"}, {53, "Voices"}, {19, "Church organ"}, {20, "Reed organ"}, {73, "Flute"},
    };
    return voices;
}

tagPlaybackSettings tagPlaybackSettings::Load()
{
    QSettings s(QStringLiteral("Copper Kettle"), QStringLiteral("Neumora"));
    s.beginGroup(QStringLiteral("Playback"));
    // A fresh record supplies the default for each missing key. Stored numbers are clamped, so a
    // voice of 200 becomes 127, and text that is no number reads as 0 before clamping. A voice
    // outside PlaybackVoices() is kept.
    tagPlaybackSettings p;
    p.pitch = std::clamp(s.value("Pitch", p.pitch).toInt(), CPerformance::MIN_TRANSPOSE,
                         CPerformance::MAX_TRANSPOSE);
    p.tempo = std::clamp(s.value("Tempo", p.tempo).toInt(), CPerformance::MIN_TEMPO,
                         CPerformance::MAX_TEMPO);
    p.voice = std::clamp(s.value("Voice", p.voice).toInt(), 0, 127);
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
