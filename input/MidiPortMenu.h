#pragma once
// A menu of MIDI ports: one checkable item per port found, the open one checked, and "Refresh"
// to look for ports again. What choosing does is the owner's.
#include "MidiPorts.h"

#include <QMenu>

class QActionGroup;

class CMidiPortMenu : public QMenu {
    Q_OBJECT
public:
    explicit CMidiPortMenu(const QString& title, QWidget* parent = nullptr);

    // The items for these ports, with the open one (if among them) checked.
    void SetPorts(const QList<tagMidiPort>& ports, const tagMidiPort& open);
    QAction* RefreshItem() const { return m_pRefresh; }
    // The item of a port, or nullptr.
    QAction* PortItem(const tagMidiPort& port) const;

signals:
    void portChosen(const tagMidiPort& port);
    void refreshRequested();

private:
    QActionGroup* m_pGroup = nullptr;
    QAction* m_pRefresh = nullptr;
    QList<std::pair<QAction*, tagMidiPort>> m_items;
};
