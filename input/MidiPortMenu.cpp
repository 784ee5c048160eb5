/*
 * Rebuilds the whole menu on each SetPorts call, pairs the items with their ports for PortItem,
 * and turns clicks into portChosen or refreshRequested.
 */
#include "MidiPortMenu.h"

#include <QActionGroup>

CMidiPortMenu::CMidiPortMenu(const QString& title, QWidget* parent)
    : QMenu(title, parent)
{
    SetPorts({}, {});
}

void CMidiPortMenu::SetPorts(const QList<tagMidiPort>& ports, const tagMidiPort& open)
{
    // Deleted later: the items may be rebuilt from the handler of one of them.
    for (QAction* old : actions()) {
        // Taken out at once, since the deletion comes later and the old items would otherwise
        // stand beside the new ones.
        removeAction(old);
        old->deleteLater();
    }
    if (m_pGroup)
        m_pGroup->deleteLater();
    // Cleared with the old items, so PortItem never returns one that is about to be deleted.
    m_items.clear();
    m_pGroup = new QActionGroup(this);
    m_pGroup->setExclusive(true);
    if (ports.isEmpty()) {
        QAction* none = addAction(QStringLiteral("No MIDI Ports Found"));
        none->setEnabled(false);
    }
    for (const tagMidiPort& port : ports) {
        // Port names may hold "&", which a menu would take for a mnemonic.
        QAction* item = addAction(QString(neumora::MidiPortLabel(port)).replace('&', QStringLiteral("&&")));
        item->setCheckable(true);
        item->setChecked(port == open);
        m_pGroup->addAction(item);
        // The port is captured by value, as the handler outlives the caller's list.
        connect(item, &QAction::triggered, this, [this, port] { emit portChosen(port); });
        m_items.append({item, port});
    }
    addSeparator();
    m_pRefresh = addAction(QStringLiteral("Refresh"));
    connect(m_pRefresh, &QAction::triggered, this, &CMidiPortMenu::refreshRequested);
}

QAction* CMidiPortMenu::PortItem(const tagMidiPort& port) const
{
    for (const auto& [item, p] : m_items)
        if (p == port)
            return item;
    return nullptr;
}
