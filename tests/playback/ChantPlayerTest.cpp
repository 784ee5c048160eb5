/*
 * Plays chants through CChantPlayer and checks what reaches the output and which signals come
 * back. In the fixture tests a factory hands the player a recording sink, whose messages land in a
 * log shared with the test, while signal spies count noteStarted and finished. Play returns with
 * the notes still to come, so a test waits on a spy, which runs the event loop, before it looks at
 * the results. The last two tests open the real outputs instead and steer the synthesizer by an
 * environment variable, set before the output opens and removed at the end.
 */
#include "ChantPlayer.h"
#include "FluidSynthOutput.h"
#include "MidiOutput.h"
#include "Notation.h"
#include "Performance.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <vector>

namespace {

// An output that keeps what it is sent, for the order and the silencing of the notes.
class CRecordingSink : public CNoteSink
{
public:
    // Kept apart from the sink because the sink is handed over to the player: the fixture shares
    // the log and can read it whatever becomes of the sink. The lock allows messages to be added
    // from another thread than the one that reads.
    struct Log
    {
        std::mutex mutex;
        std::vector<std::string> messages;
        void Add(std::string m)
        {
            std::lock_guard lock(mutex);
            messages.push_back(std::move(m));
        }
        std::vector<std::string> Get()
        {
            // The copy is made under the lock, so a list taken earlier, such as atStop, does not
            // grow with later messages.
            std::lock_guard lock(mutex);
            return messages;
        }
    };
    explicit CRecordingSink(std::shared_ptr<Log> log) : m_log(std::move(log)) {}
    void SetProgram(int p) override { m_log->Add("program " + std::to_string(p)); }
    void NoteOn(int key, int) override { m_log->Add("on " + std::to_string(key)); }
    void NoteOff(int key) override { m_log->Add("off " + std::to_string(key)); }
    void AllNotesOff() override { m_log->Add("silence"); }

private:
    std::shared_ptr<Log> m_log;
};

std::unique_ptr<CNotation> Chant(std::initializer_list<int> steps)
{
    auto n = std::make_unique<CNotation>();
    n->SetDefaults();
    for (int s : steps)
        n->AddNote(n->m_nCount, GLYPH_PUNCTUM, 0, s);
    return n;
}

// The highest tempo keeps the plays short against the 5000 ms waits; voice 19 comes back as
// "program 19" in the log.
tagPlaybackSettings Fast()
{
    tagPlaybackSettings s;
    s.tempo = CPerformance::MAX_TEMPO;
    s.voice = 19;
    return s;
}

struct ChantPlayerTest : ::testing::Test
{
    std::shared_ptr<CRecordingSink::Log> log = std::make_shared<CRecordingSink::Log>();
    CChantPlayer player;
    int opened = 0;

    void SetUp() override
    {
        player.SetSinkFactory([this](const tagPlaybackSettings&, QString*) {
            ++opened;
            return std::make_unique<CRecordingSink>(log);
        });
    }
};

TEST_F(ChantPlayerTest, PlaysEveryNoteInOrderAndFollowsTheRecords)
{
    const auto chant = Chant({0, 2, 4});
    QSignalSpy started(&player, &CChantPlayer::noteStarted);
    QSignalSpy finished(&player, &CChantPlayer::finished);
    QString error;
    ASSERT_TRUE(player.Play(CPerformance::FromNotation(*chant), Fast(), &error)) << error.toStdString();
    EXPECT_TRUE(player.IsPlaying());
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_FALSE(player.IsPlaying());
    // Steps 0, 2 and 4 are do, mi and sol, keys 60, 64 and 67. Each note ends before the next
    // begins, and the silence follows the last.
    const std::vector<std::string> expected = {"program 19", "on 60", "off 60", "on 64", "off 64",
                                               "on 67", "off 67", "silence"};
    EXPECT_EQ(log->Get(), expected);
    ASSERT_EQ(started.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(started[i][0].toInt(), i);
    EXPECT_EQ(finished.size(), 1);

    // The output stays open for the next play.
    ASSERT_TRUE(player.Play(CPerformance::FromNotation(*chant).Slice(2, 3), Fast(), &error));
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_EQ(opened, 1);
    // The slice keeps the last note, which is reported under its index in the whole chant, 2, not
    // 0.
    EXPECT_EQ(started.last()[0].toInt(), 2);
}

TEST_F(ChantPlayerTest, StopSilencesAtOnceAndPlaysNoMore)
{
    auto chant = Chant({});
    // Enough notes that the stop below falls in the middle of the play.
    for (int i = 0; i < 200; ++i)
        chant->AddNote(i, GLYPH_PUNCTUM, 0, i % 5);
    QSignalSpy started(&player, &CChantPlayer::noteStarted);
    QSignalSpy finished(&player, &CChantPlayer::finished);
    ASSERT_TRUE(player.Play(CPerformance::FromNotation(*chant), Fast(), nullptr));
    ASSERT_TRUE(started.wait(5000));
    player.Stop();
    EXPECT_FALSE(player.IsPlaying());
    // Checked with no wait in between: the end has been reported by the time Stop returns.
    EXPECT_EQ(finished.size(), 1);
    const auto atStop = log->Get();
    EXPECT_EQ(atStop.back(), "silence");
    // Nothing more arrives after the stop: neither notes nor a late signal.
    QTest::qWait(300);
    EXPECT_EQ(log->Get(), atStop);
    const qsizetype notes = started.size();
    QCoreApplication::processEvents();
    EXPECT_LE(started.size(), notes + 1);   // at most the one already on its way
    EXPECT_EQ(finished.size(), 1);
    // Nothing plays any more, so this stop adds no second finished signal.
    player.Stop();
    EXPECT_EQ(finished.size(), 1);
}

TEST_F(ChantPlayerTest, PlayingAgainStopsTheFirst)
{
    auto chant = Chant({0, 1, 2, 3, 4, 5, 6, 7});
    QSignalSpy finished(&player, &CChantPlayer::finished);
    ASSERT_TRUE(player.Play(CPerformance::FromNotation(*chant), Fast(), nullptr));
    ASSERT_TRUE(player.Play(CPerformance::FromNotation(*chant), Fast(), nullptr));
    // The second Play ends the first, whose finished signal is out before the call returns; the
    // wait below is for the second play's own.
    EXPECT_EQ(finished.size(), 1);
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_EQ(finished.size(), 2);
}

TEST_F(ChantPlayerTest, AnOutputThatCannotOpenIsReported)
{
    player.SetSinkFactory([](const tagPlaybackSettings&, QString* error) {
        *error = "No audio device";
        return std::unique_ptr<CNoteSink>();
    });
    QSignalSpy finished(&player, &CChantPlayer::finished);
    QString error;
    const auto chant = Chant({0});
    EXPECT_FALSE(player.Play(CPerformance::FromNotation(*chant), Fast(), &error));
    EXPECT_EQ(error, "No audio device");
    EXPECT_FALSE(player.IsPlaying());
    // A play that never began does not report an end.
    EXPECT_EQ(finished.size(), 0);
}

// The real outputs where the machine has none of what they need: a message, no crash.
TEST(PlaybackOutputs, MissingDevicesGiveAMessage)
{
    qputenv("NEUMORA_AUDIO_DRIVER", "no-such-driver");
    QString error;
    EXPECT_EQ(CFluidSynthOutput::Open(&error), nullptr);
    EXPECT_TRUE(error.startsWith("No audio device")) << error.toStdString();

    error.clear();
    EXPECT_EQ(CMidiOutput::Open("No Such Synthesizer 9:0", &error), nullptr);
    EXPECT_TRUE(error.contains("No Such Synthesizer 9:0")) << error.toStdString();
    // The variable belongs to the process, so left set it would also steer outputs opened in later
    // tests.
    qunsetenv("NEUMORA_AUDIO_DRIVER");
}

// FluidSynth's real-time file driver stands in for a sound card: the whole path plays.
TEST(PlaybackOutputs, TheSynthesizerPlaysWithoutSoundHardware)
{
    qputenv("NEUMORA_AUDIO_DRIVER", "file");
    CChantPlayer player;
    QSignalSpy finished(&player, &CChantPlayer::finished);
    QSignalSpy started(&player, &CChantPlayer::noteStarted);
    const auto chant = Chant({0, 4});
    QString error;
    ASSERT_TRUE(player.Play(CPerformance::FromNotation(*chant), Fast(), &error)) << error.toStdString();
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_EQ(started.size(), 2);
    qunsetenv("NEUMORA_AUDIO_DRIVER");
}

} // namespace
