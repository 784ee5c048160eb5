#include "CommandRouter.h"

#include "CommandTable.h"
#include "Commands.h"

#include <QAction>
#include <QApplication>
#include <QTimer>
#include <QToolBar>

#include <algorithm>

namespace neumora {

CCommandRouter::CCommandRouter(CCommands& commands, QObject* parent)
    : QObject(parent)
    , m_commands(commands)
{
    for (int id : m_commands.Ids())
        connect(m_commands.Action(id), &QAction::triggered, this, [this, id] { Route(id); });
    qApp->installEventFilter(this);
    UpdateCommands();
}

bool CCommandRouter::eventFilter(QObject* watched, QEvent* event)
{
    // Sent before the shortcuts are matched, which skip a disabled command.
    if (event->type() == QEvent::ShortcutOverride && m_bUpdateRequested)
        UpdateOutsideMenus();
    return QObject::eventFilter(watched, event);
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
            connect(&target->CommandTable(), &CCommandTable::stateChanged, this, &CCommandRouter::RequestUpdate));
        m_stateConnections.append(
            connect(&target->CommandTable(), &CCommandTable::statesWanted, this, &CCommandRouter::UpdateCommands));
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
    // A command is rare beside keystrokes: its own state and those outside the menus at once, so
    // the next command (Undo after an edit) finds them.
    Update(id);
    m_bUpdateRequested = true;
    UpdateOutsideMenus();
}

void CCommandRouter::Update(int id)
{
    QAction* action = m_commands.Action(id);
    const CCommandTable* table = TableFor(id);
    if (!table) {
        action->setEnabled(false);
        return;
    }
    action->setEnabled(true);
    if (const CCommandTable::Entry* e = table->Find(id); e->update)
        e->update(action);
}

void CCommandRouter::UpdateCommands()
{
    m_bUpdateRequested = false;
    for (int id : m_commands.Ids())
        Update(id);
}

void CCommandRouter::RequestUpdate()
{
    if (m_bUpdateRequested)
        return;
    m_bUpdateRequested = true;
    // After the events already waiting, the repaint of the keystroke that asked among them.
    QTimer::singleShot(0, this, &CCommandRouter::UpdateOutsideMenus);
}

void CCommandRouter::UpdateOutsideMenus()
{
    if (!m_bUpdateRequested)
        return;
    m_bUpdateRequested = false;
    for (int id : m_commands.Ids()) {
        const QAction* action = m_commands.Action(id);
        const QList<QObject*> shownIn = action->associatedObjects();
        if (!action->shortcuts().isEmpty()
            || std::any_of(shownIn.begin(), shownIn.end(), [](QObject* o) { return qobject_cast<QToolBar*>(o); }))
            Update(id);
    }
}

} // namespace neumora
