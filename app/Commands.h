// The editor's commands: their numbers, menu texts, prompts, tooltips and shortcuts, one QAction each.
#pragma once

#include <QHash>
#include <QObject>

class QAction;

namespace neumora {

// Command numbers are the ones the menus, toolbar and accelerators are defined with.
enum CommandId : int {
    ID_FILE_NEW = 57600,
    ID_FILE_OPEN = 57601,
    ID_FILE_CLOSE = 57602,
    ID_FILE_SAVE = 57603,
    ID_FILE_SAVE_AS = 57604,
    ID_FILE_PRINT_SETUP = 57606,
    ID_FILE_PRINT = 57607,
    ID_FILE_PRINT_PREVIEW = 57609,
    ID_FILE_MRU_FILE1 = 57616,
    ID_EDIT_COPY = 57634,
    ID_EDIT_CUT = 57635,
    ID_EDIT_PASTE = 57637,
    ID_EDIT_UNDO = 57643,
    ID_WINDOW_NEW = 57648,
    ID_WINDOW_ARRANGE = 57649,
    ID_WINDOW_CASCADE = 57650,
    ID_WINDOW_TILE_HORZ = 57651,
    ID_APP_ABOUT = 57664,
    ID_APP_EXIT = 57665,
    ID_HELP_FINDER = 57667,
    ID_CONTEXT_HELP = 57669,
    ID_HELP = 57670,
    ID_NEXT_PANE = 57680,
    ID_PREV_PANE = 57681,
    ID_VIEW_TOOLBAR = 59392,
    ID_VIEW_STATUS_BAR = 59393,
    ID_VIEW_INPUTBAR = 59425,
    ID_VIEW_OPTIONS = 32776,
    ID_INSERT_WHITESPACE = 32797,
};

// One QAction per command, owned by the main window so that every shortcut works whichever
// menu bar is shown. Commands that belong to a chant view carry the name of the view's handler
// slot (see CommandRouter.h); the others are connected by the main window.
class CCommands : public QObject {
    Q_OBJECT
public:
    explicit CCommands(QWidget* window);

    QAction* Action(int id) const;
    // The same command under another menu text (the View menu calls the toolbar toggle
    // "&Toolbar" in one menu bar and "Standard" in the other): a menu item that triggers the
    // command's action and follows its enabled and checked state.
    QAction* MenuItem(int id, const QString& text);
    // Handler slot of the view for a routed command, or nullptr when the window handles it.
    static const char* ViewHandler(int id);
    QList<int> Ids() const { return m_actions.keys(); }

private:
    QHash<int, QAction*> m_actions;
};

} // namespace neumora
