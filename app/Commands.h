// The editor's commands: their numbers, menu texts, prompts, tooltips and shortcuts, one QAction each.
#pragma once

#include "CommandIds.h"

#include <QHash>
#include <QObject>

class QAction;

namespace neumora {

// One QAction per command, owned by the main window so that every shortcut works whichever
// menu bar is shown. What a command does is the business of the command tables that the router
// asks (CommandRouter.h).
// The shortcuts a window gives its commands: the main window's, or the few of a chant edited
// inside another program's window (the rest of the keys are that program's).
enum class AcceleratorTable { Main, InPlace };

class CCommands : public QObject {
    Q_OBJECT
public:
    explicit CCommands(QWidget* window, AcceleratorTable table = AcceleratorTable::Main);

    QAction* Action(int id) const;
    // The same command under another menu text (the View menu calls the toolbar toggle
    // "&Toolbar" in one menu bar and "Standard" in the other): a menu item that triggers the
    // command's action and follows its enabled and checked state.
    QAction* MenuItem(int id, const QString& text);
    // True for a command that no window carries out on purpose (it stays disabled).
    static bool WithoutHandler(int id);
    QList<int> Ids() const { return m_actions.keys(); }

private:
    QHash<int, QAction*> m_actions;
};

} // namespace neumora
