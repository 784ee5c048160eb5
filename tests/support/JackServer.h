// A JACK server of this test's own, with the dummy driver (no sound hardware needed), and a
// keyboard: a virtual MIDI output port the test plays into.
#pragma once

#include "RtMidiClients.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <sys/prctl.h>
#include <csignal>

namespace neumora::test {

class JackServer {
public:
    // Clients of this process (the program's too) reach this server alone, by its name.
    JackServer()
        // The process number alone may be one a killed server left its files under.
        : m_name(QStringLiteral("neumora-test-%1-%2")
                     .arg(QCoreApplication::applicationPid())
                     .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')))
    {
        qputenv("JACK_DEFAULT_SERVER", m_name.toLocal8Bit());
    }
    ~JackServer() { Stop(); }

    static bool Installed() { return !QStandardPaths::findExecutable(QStringLiteral("jackd")).isEmpty(); }
    // Where NEUMORA_REQUIRE_JACK is set (CI), a server that does not start fails the test instead
    // of skipping it, so that the MIDI tests cannot pass by not running.
    static bool Required() { return qEnvironmentVariableIsSet("NEUMORA_REQUIRE_JACK"); }

    // Starts jackd and waits until it takes clients; false when it cannot run here.
    bool Start()
    {
        const QString jackd = QStandardPaths::findExecutable(QStringLiteral("jackd"));
        if (jackd.isEmpty())
            return false;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("JACK_NO_AUDIO_RESERVATION"), QStringLiteral("1"));
        m_process.setProcessEnvironment(env);
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        // The server goes with the test, even when the test dies.
        m_process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
        // Synchronous, with a long client timeout and long periods: on a busy machine a late
        // client is waited for, rather than dropped or its last cycle's events read again.
        m_process.start(jackd, {QStringLiteral("-n"), m_name, QStringLiteral("--no-realtime"), QStringLiteral("--sync"), QStringLiteral("-t"),
                                   QStringLiteral("10000"), QStringLiteral("-d"), QStringLiteral("dummy"),
                                   QStringLiteral("-r"), QStringLiteral("48000"), QStringLiteral("-p"),
                                   QStringLiteral("1024")});
        if (!m_process.waitForStarted(5000))
            return false;
        // A loaded machine can take many seconds to bring a server up.
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 30000) {
            if (m_process.state() != QProcess::Running)
                return false;
            if (MakeMidiOut(MidiBackEnd::Jack))
                return true;
            QThread::msleep(50);
        }
        return false;
    }

    void Stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(2000);
        }
    }

    QString Output() { return QString::fromLocal8Bit(m_process.readAll()); }

private:
    QString m_name;
    QProcess m_process;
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
        while (!IsListed() && waited.elapsed() < 10000) {
            if (!m_out) {
                m_out = MakeMidiOut(MidiBackEnd::Jack, client);
                if (m_out)
                    m_out->openVirtualPort("keys");
            }
            QThread::msleep(50);
        }
        if (!IsListed()) {
            QStringList names;
            for (const tagMidiPort& p : ListMidiPorts(MidiDirection::Input))
                names << p.name;
            ADD_FAILURE() << "keyboard " << client << " not listed; ports: " << names.join(", ").toStdString();
        }
    }
    ~Keyboard()
    {
        if (!m_out)
            return;
        // RtMidi frees the port's buffer while a process cycle may still read it: the port is
        // closed first and a few cycles are let pass.
        m_out->closePort();
        QThread::msleep(100);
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
            m_out->sendMessage(bytes, 3);
    }
    // After its server has stopped a JACK client must not be closed (libjack crashes): it is
    // kept for the rest of the run.
    void Abandon()
    {
        static auto* abandoned = new std::vector<std::unique_ptr<RtMidiOut>>;
        abandoned->push_back(std::move(m_out));
    }

private:
    tagMidiPort m_port;
    std::unique_ptr<RtMidiOut> m_out;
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
