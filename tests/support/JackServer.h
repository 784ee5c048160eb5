// A JACK server of this test's own, with the dummy driver (no sound hardware needed), and a
// keyboard: a virtual MIDI output port the test plays into.
#pragma once

#include "JackClient.h"
#include "RtMidiClients.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QDir>
#include <QStandardPaths>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <unistd.h>
#include <csignal>

namespace neumora::test {

class JackServer {
public:
    JackServer() = default;
    ~JackServer() { Stop(); }

    static bool Installed() { return !QStandardPaths::findExecutable(QStringLiteral("jackd")).isEmpty(); }
    // Where NEUMORA_REQUIRE_JACK is set (CI), a server that does not start fails the test instead
    // of skipping it, so that the MIDI tests cannot pass by not running.
    static bool Required() { return qEnvironmentVariableIsSet("NEUMORA_REQUIRE_JACK"); }

    // Starts jackd under a name of a small pool and waits until it takes clients; false when it cannot
    // run here. The machine's JACK registry holds eight servers, and a killed server keeps its entry
    // until a server of the same name starts: a name of its own per test fills the registry for good
    // after a few killed servers, while a name from the pool is reclaimed by the next test to use it.
    // A lock per name keeps two test processes off one name, so no test talks to another's server.
    bool Start()
    {
        if (!Installed())
            return false;
        for (int slot = 0; slot < kPool; ++slot) {
            if (!Lock(slot))
                continue;
            m_name = QStringLiteral("neumora-test-%1").arg(slot);
            // Clients of this process (the program's too) reach this server alone, by its name.
            qputenv("JACK_DEFAULT_SERVER", m_name.toLocal8Bit());
            switch (StartNamed()) {
            case Started::Up:
                return true;
            case Started::Ended: // the name is held outside the pool's locks: try the next
                m_output += Output();
                Unlock();
                continue;
            case Started::Hung:
                return false;
            }
        }
        return false;
    }

    void Stop()
    {
        if (m_process.state() != QProcess::NotRunning) {
            // A server that ends by its signal leaves the registry; a killed one leaves its entry.
            m_process.terminate();
            if (!m_process.waitForFinished(15000)) {
                m_process.kill();
                m_process.waitForFinished(2000);
            }
        }
        Unlock();
    }

    // What the servers tried said, for a test that could not start one.
    QString Output() { return m_output + QString::fromLocal8Bit(m_process.readAll()); }

private:
    enum class Started { Up, Ended, Hung };
    static constexpr int kPool = 8;

    Started StartNamed()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("JACK_NO_AUDIO_RESERVATION"), QStringLiteral("1"));
        m_process.setProcessEnvironment(env);
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        // The server goes with the test, even when the test dies; it holds the name's lock too, so
        // that a server still ending after its test died keeps the next test off its name (that
        // test would reach the ending server, and its own would not start).
        m_process.setChildProcessModifier([lock = m_lock] {
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            ::fcntl(lock, F_SETFD, 0);
        });
        // Synchronous, with a long client timeout and long periods: on a busy machine a late
        // client is waited for, rather than dropped or its last cycle's events read again.
        m_process.start(QStandardPaths::findExecutable(QStringLiteral("jackd")),
                        {QStringLiteral("-n"), m_name, QStringLiteral("--no-realtime"), QStringLiteral("--sync"),
                         QStringLiteral("-t"), QStringLiteral("10000"), QStringLiteral("-d"), QStringLiteral("dummy"),
                         QStringLiteral("-r"), QStringLiteral("48000"), QStringLiteral("-p"), QStringLiteral("1024")});
        if (!m_process.waitForStarted(5000))
            return Started::Hung;
        // A loaded machine can take many seconds to bring a server up.
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 30000) {
            if (m_process.state() != QProcess::Running || m_process.waitForFinished(0))
                return Started::Ended;
            if (JackServerAnswers())
                return Started::Up;
            QThread::msleep(50);
        }
        return Started::Hung;
    }

    // The lock goes with the process, however it ends.
    bool Lock(int slot)
    {
        const QByteArray path = QDir(QDir::tempPath()).filePath(QStringLiteral("neumora-jack-%1.lock").arg(slot)).toLocal8Bit();
        m_lock = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (m_lock < 0)
            return false;
        if (::flock(m_lock, LOCK_EX | LOCK_NB) == 0)
            return true;
        Unlock();
        return false;
    }
    void Unlock()
    {
        if (m_lock >= 0)
            ::close(m_lock);
        m_lock = -1;
    }

    QString m_name;
    QString m_output;
    QProcess m_process;
    int m_lock = -1;
};

// A virtual output port on the server, named "<client>:keys" there.
class Keyboard {
public:
    // Waits until the port is there for others to open (a loaded server takes its time).
    explicit Keyboard(const char* client = "Test Keyboard")
        : m_port{MidiBackEnd::Jack, QStringLiteral("%1:keys").arg(QLatin1String(client))}
    {
        QElapsedTimer waited;
        waited.start();
        while (!IsListed() && waited.elapsed() < 30000) {
            if (!m_out || !m_out->Ok())
                m_out = std::make_unique<JackMidiClient>(client, "keys", JackMidiClient::Direction::Output);
            QThread::msleep(50);
        }
        if (!IsListed()) {
            QStringList names;
            for (const tagMidiPort& p : ListMidiPorts(MidiDirection::Input))
                names << p.name;
            ADD_FAILURE() << "keyboard " << client << " not listed; ports: " << names.join(", ").toStdString();
        }
    }
    // Plays a black key until `arrived()` (a count of what came through) rises, then waits until
    // it stays put: a new connection carries nothing until the server's next cycle, and a key
    // played meanwhile may still be on its way. Black keys enter no note.
    template <typename Arrived> bool Prime(Arrived arrived)
    {
        QElapsedTimer waited;
        waited.start();
        while (arrived() == 0 && waited.elapsed() < 30000) {
            Send(0x90, 61, 1);
            for (int i = 0; i < 10 && arrived() == 0; ++i) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
                QThread::msleep(5);
            }
        }
        for (auto last = arrived(); last != 0;) {
            QElapsedTimer still;
            still.start();
            while (still.elapsed() < 300 && arrived() == last)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            if (arrived() == last)
                break;
            last = arrived();
        }
        return arrived() != 0;
    }
    bool IsListed() const { return ListMidiPorts(MidiDirection::Input).contains(m_port); }
    const tagMidiPort& MyPort() const { return m_port; }
    static tagMidiPort Port() { return {MidiBackEnd::Jack, QStringLiteral("Test Keyboard:keys")}; }
    void Send(unsigned char status, unsigned char data1, unsigned char data2)
    {
        const unsigned char bytes[3] = {status, data1, data2};
        if (m_out)
            m_out->Send(bytes, 3);
    }

private:
    tagMidiPort m_port;
    std::unique_ptr<JackMidiClient> m_out;
};

// The fixture of a test that needs the server: one started before each test, or the test skipped
// where none can start (failed where one is required).
class JackServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(JackServer::Installed()) << "jackd (package jackd2) is missing";
        // A machine too loaded to bring a server up in half a minute tests nothing here.
        if (!jack.Start()) {
            if (JackServer::Required())
                FAIL() << "no JACK server could be started: " << jack.Output().toStdString();
            GTEST_SKIP() << "no JACK server could be started (package jackd2): " << jack.Output().toStdString();
        }
    }
    JackServer jack;
};

} // namespace neumora::test
