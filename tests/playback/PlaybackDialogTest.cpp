/*
 * Drives the playback dialog with typed keys and list choices, then checks that its settings
 * survive a save and a load. The second test writes values straight into the persistent store and
 * checks that loading turns bad ones into usable settings.
 */
#include "PlaybackDialog.h"

#include <QComboBox>
#include <QSettings>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(PlaybackDialog, EditsAndKeepsTheSettings)
{
    tagPlaybackSettings start;
    start.output = "Old Synth 20:0";   // chosen earlier, not connected now
    CPlaybackDialog dialog(start, {"Synth A 128:0"});
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.PitchBox()->value(), 0);
    EXPECT_EQ(dialog.TempoBox()->value(), 160);
    EXPECT_EQ(dialog.VoiceBox()->currentData().toInt(), 52);
    // One device was given, yet the list has three entries: the saved output stays in it, and
    // stays chosen, though it is not connected.
    EXPECT_EQ(dialog.OutputBox()->count(), 3);
    EXPECT_EQ(dialog.OutputBox()->currentData().toString(), "Old Synth 20:0");

    // Typed values beyond the range stop at its ends.
    dialog.PitchBox()->selectAll();
    QTest::keyClicks(dialog.PitchBox(), "-30");
    dialog.TempoBox()->selectAll();
    QTest::keyClicks(dialog.TempoBox(), "72");
    // Looked up by the number the entry carries, not by its position in the list.
    dialog.VoiceBox()->setCurrentIndex(dialog.VoiceBox()->findData(19));
    dialog.OutputBox()->setCurrentIndex(1);
    QTest::keyClick(dialog.TempoBox(), Qt::Key_Up);
    const tagPlaybackSettings s = dialog.Settings();
    EXPECT_EQ(s.pitch, -3);    // "-30" is refused at its last digit
    EXPECT_EQ(s.tempo, 73);
    EXPECT_EQ(s.voice, 19);
    EXPECT_EQ(s.output, "Synth A 128:0");

    s.Save();
    const tagPlaybackSettings back = tagPlaybackSettings::Load();
    EXPECT_EQ(back.pitch, -3);
    EXPECT_EQ(back.tempo, 73);
    EXPECT_EQ(back.voice, 19);
    EXPECT_EQ(back.output, "Synth A 128:0");
}

TEST(PlaybackSettings, ValuesFromTheStoreAreBroughtIntoRange)
{
    QSettings store(QStringLiteral("Copper Kettle"), QStringLiteral("Neumora"));
    store.beginGroup("Playback");
    store.setValue("Pitch", 40);
    store.setValue("Tempo", 0);
    store.setValue("Voice", "organ");
    store.setValue("Output", "");
    store.sync();
    const tagPlaybackSettings s = tagPlaybackSettings::Load();
    // 40 is cut to the upper end, 12, and tempo 0 raised to the lowest; a voice that is no number
    // falls back to 52, the value the dialog showed at its start.
    EXPECT_EQ(s.pitch, 12);
    EXPECT_EQ(s.tempo, CPerformance::MIN_TEMPO);
    EXPECT_EQ(s.voice, 52);
    EXPECT_TRUE(s.output.isEmpty());
    // An empty key removes the whole open group, so these values do not reach later tests.
    store.remove("");
}

} // namespace
