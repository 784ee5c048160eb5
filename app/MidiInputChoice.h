// Which MIDI port the program listens to: the one the user chose in View > "MIDI Input", kept in
// the settings, or the first port found when none was ever chosen (at start-up among the ALSA
// ports; once the menu has looked, among all).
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

    // The menu "MIDI Input" for a window; it lists the ports of the last look, and looks at every
    // back end when it opens if the last look did not.
    CMidiPortMenu* CreateMenu(QWidget* parent);

    // Looks for ports again: a port that has gone is closed, and the wanted port opened when
    // nothing is open and it is there.
    void Refresh();
    // The look at start-up, on a thread of its own with the result taken here when it is done,
    // so that the window does not wait for it. It asks only the back end of the saved choice, or
    // ALSA when none is saved: a JACK client costs tens of milliseconds and megabytes, so the
    // program makes one only for a port the user chose or when the menu opens.
    void RefreshInBackground();
    // The start-up look is still running.
    bool Looking() const { return m_probe != nullptr; }
    // Opens the port and keeps it as the choice.
    void Choose(const tagMidiPort& port);

    // The saved choice; invalid when none is saved.
    static tagMidiPort SavedChoice();

private:
    void Apply(const QList<tagMidiPort>& ports, const QList<MidiBackEnd>& answered, bool everywhere);
    void UpdateMenus();

    CMidiInput& m_input;
    QList<tagMidiPort> m_ports;
    QList<QPointer<CMidiPortMenu>> m_menus;
    std::unique_ptr<QThread> m_probe;   // the look at start-up, while it runs
    int m_looks = 0;                     // looks and choices made on this thread so far
    bool m_lookedEverywhere = false;     // the ports listed are those of every back end
};

} // namespace neumora
