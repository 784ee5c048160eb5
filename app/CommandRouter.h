// Carries the view commands (print, edit, options...) to the active chant view.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QAction;

namespace neumora {

class CCommands;

// A target handles a routed command with a public slot named after the command's handler,
// e.g. `void OnEditCopy()`, and may keep the command's state current with a slot
// `void OnUpdateEditCopy(QAction*)` that enables, disables or checks the action it is given.
// A target that has the handler but no update slot leaves the command enabled; a command that
// no target handles is disabled. Targets are asked in order (the active view, then its
// document). A target may declare a signal `commandStateChanged()` to have the states
// refreshed at once (after a selection change, say); they are also refreshed when a menu opens
// and when the active window changes.
class CCommandRouter : public QObject {
    Q_OBJECT
public:
    explicit CCommandRouter(CCommands& commands, QObject* parent = nullptr);

    void SetTargets(const QList<QObject*>& targets);

public slots:
    void UpdateCommands();

private:
    void Route(int id);
    QObject* Handler(int id) const;

    CCommands& m_commands;
    QList<QPointer<QObject>> m_targets;
    QList<QMetaObject::Connection> m_stateConnections;
};

} // namespace neumora
