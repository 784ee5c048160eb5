// A JACK server of this test's own, with the dummy driver (no sound hardware needed), and a
// keyboard: a virtual MIDI output port the test plays into.
#pragma once

#include "MidiPorts.h"

#include <QCoreApplication>
#include <QProcess>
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
        : m_name(QStringLiteral("neumora-test-%1").arg(QCoreApplication::applicationPid()))
    {
        qputenv("JACK_DEFAULT_SERVER", m_name.toLocal8Bit());
    }
    ~JackServer() { Stop(); }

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
        m_process.start(jackd, {QStringLiteral("-n"), m_name, QStringLiteral("--no-realtime"), QStringLiteral("-d"),
                                   QStringLiteral("dummy"), QStringLiteral("-r"), QStringLiteral("48000"),
                                   QStringLiteral("-p"), QStringLiteral("256")});
        if (!m_process.waitForStarted(5000))
            return false;
        for (int i = 0; i < 100; ++i) {
            if (m_process.state() != QProcess::Running)
                return false;
            if (MakeMidiOut(RtMidi::UNIX_JACK))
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

// A virtual output port on the server, named "Test Keyboard:keys" there.
class Keyboard {
public:
    Keyboard()
    {
        m_out = std::make_unique<RtMidiOut>(RtMidi::UNIX_JACK, "Test Keyboard");
        m_out->openVirtualPort("keys");
    }
    // The port is there for others to open.
    bool IsListed() const { return ListMidiPorts(MidiDirection::Input).contains(Port()); }
    static tagMidiPort Port() { return {RtMidi::UNIX_JACK, QStringLiteral("Test Keyboard:keys")}; }
    void Send(unsigned char status, unsigned char data1, unsigned char data2)
    {
        const unsigned char bytes[3] = {status, data1, data2};
        m_out->sendMessage(bytes, 3);
    }
    RtMidiOut& Out() { return *m_out; }
    // After its server has stopped a JACK client must not be closed (libjack crashes): it is
    // kept for the rest of the run.
    void Abandon()
    {
        static auto* abandoned = new std::vector<std::unique_ptr<RtMidiOut>>;
        abandoned->push_back(std::move(m_out));
    }

private:
    std::unique_ptr<RtMidiOut> m_out;
};

} // namespace neumora::test
