#include "MidiInputChoice.h"

#include "MidiInput.h"
#include "MidiInputSetting.h"
#include "MidiPortMenu.h"
#include "Settings.h"

#include <QThread>

#include <memory>

namespace neumora {

CMidiInputChoice::CMidiInputChoice(CMidiInput& input, QObject* parent)
    : QObject(parent), m_input(input)
{
}

CMidiPortMenu* CMidiInputChoice::CreateMenu(QWidget* parent)
{
    auto* menu = new CMidiPortMenu(QStringLiteral("MIDI Input"), parent);
    connect(menu, &CMidiPortMenu::portChosen, this, &CMidiInputChoice::Choose);
    connect(menu, &CMidiPortMenu::refreshRequested, this, &CMidiInputChoice::Refresh);
    connect(menu, &QMenu::aboutToShow, this, [this] {
        if (!m_lookedEverywhere)
            Refresh();
    });
    m_menus.append(menu);
    menu->SetPorts(m_ports, m_input.OpenPort());
    return menu;
}

tagMidiPort CMidiInputChoice::SavedChoice()
{
    return ReadMidiInputSetting(CAppSettings());
}

void CMidiInputChoice::Refresh()
{
    QList<MidiBackEnd> answered;
    const QList<tagMidiPort> ports = ListMidiPorts(MidiDirection::Input, &answered);
    ++m_looks;
    Apply(ports, answered, true);
}

void CMidiInputChoice::RefreshInBackground()
{
    struct Look {
        QList<tagMidiPort> ports;
        QList<MidiBackEnd> answered;
    };
    if (m_probe)
        return;
    const tagMidiPort saved = SavedChoice();
    const QList<MidiBackEnd> apis{saved.IsValid() ? saved.api : MidiBackEnd::Alsa};
    auto look = std::make_shared<Look>();
    m_probe.reset(QThread::create([look, apis] { look->ports = ListMidiPorts(MidiDirection::Input, &look->answered, apis); }));
    connect(m_probe.get(), &QThread::finished, this, [this, look, started = m_looks] {
        m_probe->wait();
        m_probe.reset();
        // A look made here since this one began is newer: applying the older answer would close
        // a port chosen meanwhile, or open one that has gone.
        if (m_looks == started)
            Apply(look->ports, look->answered, false);
    });
    m_probe->start();
}

CMidiInputChoice::~CMidiInputChoice()
{
    // The look may still be talking to a MIDI server: it ends before what it reports to goes.
    if (m_probe)
        m_probe->wait();
}

void CMidiInputChoice::Apply(const QList<tagMidiPort>& ports, const QList<MidiBackEnd>& answered, bool everywhere)
{
    m_ports = ports;
    m_lookedEverywhere = everywhere;
    const tagMidiPort open = m_input.OpenPort();
    // An unplugged keyboard or a stopped server: its port is let go. A back end that did not
    // answer this once (a busy server) keeps its open port, which stays listed.
    if (m_input.IsOpen() && !m_ports.contains(open)) {
        if (answered.contains(open.api) || !m_input.IsAlive())
            m_input.Close();
        else
            m_ports.append(open);
    }
    if (!m_input.IsOpen()) {
        const tagMidiPort saved = SavedChoice();
        const tagMidiPort wanted = saved.IsValid() ? saved : m_ports.value(0);
        if (m_ports.contains(wanted))
            m_input.Open(wanted);
    }
    UpdateMenus();
}

void CMidiInputChoice::Choose(const tagMidiPort& port)
{
    ++m_looks;
    if (m_input.Open(port)) {
        CAppSettings settings;
        WriteMidiInputSetting(settings, port);
        UpdateMenus();
    } else {
        Refresh();
    }
}

void CMidiInputChoice::UpdateMenus()
{
    // A menu destroyed with its window leaves a null QPointer, which the loop below would
    // dereference.
    m_menus.removeAll(nullptr);
    for (CMidiPortMenu* menu : m_menus)
        menu->SetPorts(m_ports, m_input.OpenPort());
}

} // namespace neumora
