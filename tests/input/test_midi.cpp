// MIDI input end to end: a JACK server with the dummy driver, a virtual keyboard port played by
// the test, and the key presses as the user-interface thread receives them.
#include "JackServer.h"
#include "MidiInput.h"
#include "MidiPorts.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <QTest>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace neumora::test;

namespace {

class MidiTest : public JackServerTest {
protected:
    void SetUp() override
    {
        JackServerTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        keyboard = std::make_unique<Keyboard>();
        ASSERT_TRUE(keyboard->IsListed());
        QObject::connect(&input, &CMidiInput::midiData, [this](uint32_t packed, uint32_t) { received.push_back(packed); });
    }
    void TearDown() override
    {
        input.Close();
        keyboard.reset();
        jack.Stop();
    }

    // Runs the event loop until n presses have come through, or a generous while has passed.
    void WaitFor(size_t n)
    {
        QElapsedTimer waited;
        waited.start();
        while (received.size() < n && waited.elapsed() < 60000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    std::unique_ptr<Keyboard> keyboard;
    CMidiInput input;
    std::vector<uint32_t> received;
};

} // namespace

TEST_F(MidiTest, OnlyKeyPressesComeThroughInTheOrderPlayed)
{
    ASSERT_TRUE(input.Open(Keyboard::Port()));
    EXPECT_EQ(input.OpenPort(), Keyboard::Port());
    ASSERT_TRUE(keyboard->Prime([this] { return received.size(); }));
    QCoreApplication::processEvents();
    received.clear();

    keyboard->Send(0x90, 60, 100); // channel 1
    keyboard->Send(0x80, 60, 64);  // note-off
    keyboard->Send(0x99, 62, 90);  // channel 10
    keyboard->Send(0x90, 64, 0);   // velocity 0: a release
    keyboard->Send(0xB0, 7, 100);  // controller
    keyboard->Send(0xE0, 0, 64);   // pitch bend
    keyboard->Send(0x90, 61, 1);   // a black key is the view's to refuse
    keyboard->Send(0x9F, 127, 127);
    WaitFor(4);
    QCoreApplication::processEvents();
    ASSERT_EQ(received, (std::vector<uint32_t>{0x00643C90, 0x005A3E99, 0x00013D90, 0x007F7F9F}));
    EXPECT_EQ(CMidiInput::KeyOf(received[1]), 62);
}

TEST_F(MidiTest, AFloodComesThroughWholeAndInOrderWhileTheWindowKeepsWorking)
{
    ASSERT_TRUE(input.Open(Keyboard::Port()));
    ASSERT_TRUE(keyboard->Prime([this] { return received.size(); }));
    QCoreApplication::processEvents();
    received.clear();
    const uint64_t primed = input.Received();
    constexpr int kFlood = 10000;
    // The sender plays as fast as the server carries the messages: a batch at a time, once the
    // batch before has reached the callback.
    std::atomic<bool> done{false};
    std::thread sender([&] {
        constexpr int kBatch = 64;
        for (int i = 0; i < kFlood; i += kBatch) {
            for (int k = i; k < std::min(kFlood, i + kBatch); ++k)
                keyboard->Send(0x90, static_cast<unsigned char>(k % 128), 100);
            // Whatever the machine's load: a message sent ahead of the server's cycles would be
            // dropped by the sending side, which is not what is tested here.
            const auto target = primed + static_cast<uint64_t>(std::min(kFlood, i + kBatch));
            for (int spin = 0; input.Received() < target && spin < 300000; ++spin)
                std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        done = true;
    });
    // The event loop goes on turning meanwhile: a timer keeps firing.
    int ticks = 0;
    qint64 longestGap = 0;
    QElapsedTimer sinceTick;
    sinceTick.start();
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        longestGap = std::max(longestGap, sinceTick.restart());
        ++ticks;
    });
    ticker.start(1);
    QElapsedTimer total;
    total.start();
    WaitFor(kFlood);
    const qint64 elapsed = total.elapsed();
    sender.join();
    ticker.stop();

    ASSERT_EQ(received.size(), size_t(kFlood));
    for (int k = 0; k < kFlood; ++k)
        ASSERT_EQ(CMidiInput::KeyOf(received[k]), k % 128) << k;
    EXPECT_GT(ticks, 1);
    std::cout << "flood of " << kFlood << " note-ons: " << elapsed << " ms, " << ticks
              << " timer ticks, longest gap " << longestGap << " ms\n";
}

TEST_F(MidiTest, StoppedServerLeavesNoPortAndNothingBroken)
{
    ASSERT_TRUE(input.Open(Keyboard::Port()));
    keyboard.reset();
    jack.Stop();
    // The server is gone: nothing is listed and nothing opens, and closing does not hang.
    EXPECT_FALSE(neumora::ListMidiPorts(MidiDirection::Input).contains(Keyboard::Port()));
    input.Close();
    EXPECT_FALSE(input.IsOpen());
    EXPECT_FALSE(input.Open(Keyboard::Port()));
    EXPECT_FALSE(input.IsOpen());
}

TEST(MidiNoBackEnd, NoServerMeansNoPortsAndNoOpenPort)
{
    qputenv("JACK_DEFAULT_SERVER", "neumora-test-no-such-server");
    CMidiInput input;
    for (const tagMidiPort& port : neumora::ListMidiPorts(MidiDirection::Input))
        EXPECT_NE(port.api, MidiBackEnd::Jack);
    EXPECT_FALSE(input.Open(tagMidiPort{MidiBackEnd::Jack, QStringLiteral("Test Keyboard:keys")}));
    EXPECT_FALSE(input.Open(tagMidiPort{}));
    EXPECT_FALSE(input.IsOpen());
}


// A flood faster than the window takes it is cut where it arrives: no more than the bound is ever
// posted, and what was posted comes through in order.
TEST(MidiNoBackEnd, AFloodIsBoundedBeforeItIsPosted)
{
    CMidiInput input;
    std::vector<int> keys;
    QObject::connect(&input, &CMidiInput::midiData, [&](uint32_t packed, uint32_t) { keys.push_back(CMidiInput::KeyOf(packed)); });
    const size_t flood = CMidiInput::kMaxPending + 5000;
    for (size_t i = 0; i < flood; ++i) {
        std::vector<unsigned char> on{0x90, static_cast<unsigned char>(i % 128), 100};
        CMidiInput::MidiInCallback(0.0, &on, &input);
    }
    EXPECT_EQ(input.Received(), flood);
    EXPECT_EQ(input.Pending(), CMidiInput::kMaxPending);
    EXPECT_TRUE(QTest::qWaitFor([&] { return input.Pending() == 0; }, 30000));
    ASSERT_EQ(keys.size(), CMidiInput::kMaxPending);
    for (size_t i = 0; i < keys.size(); ++i)
        ASSERT_EQ(keys[i], int(i % 128)) << i;
}
