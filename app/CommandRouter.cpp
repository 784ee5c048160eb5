#include "CommandRouter.h"

#include "CommandTable.h"
#include "Commands.h"

#include <QAction>

namespace neumora {

CCommandRouter::CCommandRouter(CCommands& commands, QObject* parent)
    : QObject(parent)
    , m_commands(commands)
{
    for (int id : m_commands.Ids())
        connect(m_commands.Action(id), &QAction::triggered, this, [this, id] { Route(id); });
    UpdateCommands();
}

void CCommandRouter::SetTargets(const QList<QObject*>& targets)
{
    for (const auto& c : m_stateConnections)
        disconnect(c);
    m_stateConnections.clear();
    m_targets.clear();
    for (QObject* t : targets) {
        auto* target = dynamic_cast<ICommandTarget*>(t);
        if (!target)
            continue;
        m_targets.append(t);
        m_stateConnections.append(
            connect(&target->CommandTable(), &CCommandTable::stateChanged, this, &CCommandRouter::UpdateCommands));
    }
    UpdateCommands();
}

CCommandTable* CCommandRouter::TableFor(int id) const
{
    for (const auto& t : m_targets) {
        // A target half torn down (its widget part destroying its children) is a target no more.
        auto* target = dynamic_cast<ICommandTarget*>(t.data());
        if (!target)
            continue;
        if (CCommandTable& table = target->CommandTable(); table.Find(id))
            return &table;
    }
    return nullptr;
}

bool CCommandRouter::Handles(int id) const
{
    return TableFor(id) != nullptr;
}

void CCommandRouter::Route(int id)
{
    CCommandTable* table = TableFor(id);
    if (!table)
        return;
    // A shortcut may arrive before the states were last refreshed: the update handler decides.
    const CCommandTable::Entry* e = table->Find(id);
    if (e->update) {
        QAction* action = m_commands.Action(id);
        e->update(action);
        if (!action->isEnabled())
            return;
    }
    // Copied: the handler may change the targets (closing a window) and with them the table.
    const CCommandTable::Handler handler = e->handler;
    handler();
    UpdateCommands();
}

void CCommandRouter::UpdateCommands()
{
    for (int id : m_commands.Ids()) {
        QAction* action = m_commands.Action(id);
        const CCommandTable* table = TableFor(id);
        if (!table) {
            action->setEnabled(false);
            continue;
        }
        action->setEnabled(true);
        if (const CCommandTable::Entry* e = table->Find(id); e->update)
            e->update(action);
    }
}

} // namespace neumora
