#include "CommandRouter.h"

#include "CommandTable.h"
#include "Commands.h"

#include <QAction>
#include <QActionEvent>
#include <QApplication>
#include <QTimer>
#include <QToolBar>

#include <algorithm>
#include <tuple>

namespace neumora {

namespace {

// What an action's buttons and menu items show of it.
auto Shown(const QAction& a)
{
    return std::make_tuple(a.isEnabled(), a.isCheckable(), a.isChecked(), a.isVisible(), a.text(), a.iconText(),
                           a.toolTip(), a.statusTip(), a.icon().cacheKey(), a.shortcuts());
}

} // namespace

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
    if (event->type() == QEvent::ActionChanged && watched == m_pHolding) {
        m_bChangeHeld = true;
        return true;
    }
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
    const CCommandTable::Entry* e = table->Find(id);
    if (!e->update) {
        action->setEnabled(true);
        return;
    }
    // Enabled for the update handler to decide, its buttons and menus told only of where it ends: a
    // command that stays disabled is not shown enabled and disabled again at every keystroke (a
    // tool button told of a change lays the whole main window out anew).
    const auto before = Shown(*action);
    m_pHolding = action;
    m_bChangeHeld = false;
    action->setEnabled(true);
    e->update(action);
    m_pHolding = nullptr;
    if (m_bChangeHeld && Shown(*action) != before) {
        QActionEvent changed(QEvent::ActionChanged, action);
        QCoreApplication::sendEvent(action, &changed);
    }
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
