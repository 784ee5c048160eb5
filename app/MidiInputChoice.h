// Which MIDI port the program listens to: the one the user chose in View > "MIDI Input", kept in
// the settings, or the first port found when none was ever chosen.
#pragma once

#include "MidiPorts.h"

#include <QObject>
#include <QPointer>
#include <QThread>

#include <memory>

class CMidiInput;
class CMidiPortMenu;
class QWidget;

namespace neumora {

class CMidiInputChoice : public QObject {
    Q_OBJECT
public:
    explicit CMidiInputChoice(CMidiInput& input, QObject* parent = nullptr);
    ~CMidiInputChoice() override;

    // The menu "MIDI Input" for a window; it lists the ports of the last look.
    CMidiPortMenu* CreateMenu(QWidget* parent);

    // Looks for ports again: a port that has gone is closed, and the wanted port opened when
    // nothing is open and it is there.
    void Refresh();
    // The same, with the look on a thread of its own and the result taken here when it is done:
    // at start-up, where a JACK server takes tens of milliseconds to answer and the window
    // should not wait for it.
    void RefreshInBackground();
    // Opens the port and keeps it as the choice.
    void Choose(const tagMidiPort& port);

    // The saved choice; invalid when none is saved.
    static tagMidiPort SavedChoice();

private:
    void Apply(const QList<tagMidiPort>& ports, const QList<RtMidi::Api>& answered);
    void UpdateMenus();

    CMidiInput& m_input;
    QList<tagMidiPort> m_ports;
    QList<QPointer<CMidiPortMenu>> m_menus;
    std::unique_ptr<QThread> m_probe;   // the look at start-up, while it runs
    int m_looks = 0;                     // looks and choices made on this thread so far
};

} // namespace neumora
