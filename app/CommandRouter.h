// Carries every command to the first target that has it in its command table: the active chant
// view, the print commands, then the main window itself.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class CCommandTable;
class ICommandTarget;
class QAction;

namespace neumora {

class CCommands;

// A command that no target has is disabled; one that a target has is enabled and then given to
// the row's update handler, if any. States are refreshed all at once when the targets change and
// when a menu opens. A target's announced change refreshes, once at the next turn of the event loop
// however many came, only what can be seen or pressed without a menu: the commands on a toolbar
// and those with a shortcut. A routed command refreshes these at once, and a key that may be a
// shortcut brings a refresh still due forward, so the next command finds its state.
class CCommandRouter : public QObject {
    Q_OBJECT
public:
    explicit CCommandRouter(CCommands& commands, QObject* parent = nullptr);

    // Objects that are not command targets are passed over.
    void SetTargets(const QList<QObject*>& targets);
    bool Handles(int id) const;

public slots:
    // Every command's state, now.
    void UpdateCommands();
    // The commands outside the menus, at the next turn of the event loop.
    void RequestUpdate();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Route(int id);
    void Update(int id);
    void UpdateOutsideMenus();
    CCommandTable* TableFor(int id) const;

    CCommands& m_commands;
    // The action whose update is worked out, its change events held back meanwhile, and whether
    // one came.
    QAction* m_pHolding = nullptr;
    bool m_bChangeHeld = false;
    QList<QPointer<QObject>> m_targets;
    QList<QMetaObject::Connection> m_stateConnections;
    bool m_bUpdateRequested = false;
};

} // namespace neumora
