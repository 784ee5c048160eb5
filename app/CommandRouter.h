// Carries every command to the first target that has it in its command table: the active chant
// view, the print commands, then the main window itself.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class CCommandTable;
class ICommandTarget;

namespace neumora {

class CCommands;

// A command that no target has is disabled; one that a target has is enabled and then given to
// the row's update handler, if any. States are refreshed when a target's table announces a
// change, when the targets change, when a menu opens and after every routed command.
class CCommandRouter : public QObject {
    Q_OBJECT
public:
    explicit CCommandRouter(CCommands& commands, QObject* parent = nullptr);

    // Objects that are not command targets are passed over.
    void SetTargets(const QList<QObject*>& targets);
    bool Handles(int id) const;

public slots:
    void UpdateCommands();

private:
    void Route(int id);
    CCommandTable* TableFor(int id) const;

    CCommands& m_commands;
    QList<QPointer<QObject>> m_targets;
    QList<QMetaObject::Connection> m_stateConnections;
};

} // namespace neumora
