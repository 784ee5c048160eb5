#include "CommandRouter.h"

#include "Commands.h"

#include <QAction>
#include <QMetaMethod>

namespace neumora {
namespace {

bool HasSlot(const QObject* target, const QByteArray& signature)
{
    return target->metaObject()->indexOfMethod(QMetaObject::normalizedSignature(signature.constData())) >= 0;
}

// "OnEditCopy" -> "OnUpdateEditCopy"
QByteArray UpdateHandler(const char* handler)
{
    return "OnUpdate" + QByteArray(handler).mid(2);
}

} // namespace

CCommandRouter::CCommandRouter(CCommands& commands, QObject* parent)
    : QObject(parent)
    , m_commands(commands)
{
    for (int id : m_commands.Ids()) {
        if (!CCommands::ViewHandler(id))
            continue;
        connect(m_commands.Action(id), &QAction::triggered, this, [this, id] { Route(id); });
    }
    UpdateCommands();
}

void CCommandRouter::SetTargets(const QList<QObject*>& targets)
{
    for (const auto& c : m_stateConnections)
        disconnect(c);
    m_stateConnections.clear();
    m_targets.clear();
    for (QObject* t : targets) {
        if (!t)
            continue;
        m_targets.append(t);
        const int signal = t->metaObject()->indexOfSignal("commandStateChanged()");
        if (signal >= 0)
            m_stateConnections.append(connect(t, t->metaObject()->method(signal), this,
                metaObject()->method(metaObject()->indexOfSlot("UpdateCommands()"))));
    }
    UpdateCommands();
}

QObject* CCommandRouter::Handler(int id) const
{
    const QByteArray signature = QByteArray(CCommands::ViewHandler(id)) + "()";
    for (const auto& t : m_targets)
        if (t && HasSlot(t, signature))
            return t;
    return nullptr;
}

void CCommandRouter::Route(int id)
{
    if (QObject* t = Handler(id))
        QMetaObject::invokeMethod(t, CCommands::ViewHandler(id), Qt::DirectConnection);
    UpdateCommands();
}

void CCommandRouter::UpdateCommands()
{
    for (int id : m_commands.Ids()) {
        const char* handler = CCommands::ViewHandler(id);
        if (!handler)
            continue;
        QAction* action = m_commands.Action(id);
        QObject* t = Handler(id);
        action->setEnabled(t != nullptr);
        const QByteArray update = UpdateHandler(handler);
        if (t && HasSlot(t, update + "(QAction*)"))
            QMetaObject::invokeMethod(t, update.constData(), Qt::DirectConnection, Q_ARG(QAction*, action));
    }
}

} // namespace neumora
