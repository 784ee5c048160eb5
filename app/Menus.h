// The main window's two menu bars: one while no chant is open, one while a chant is active.
#pragma once

#include <QList>

class QAction;
class QMenu;
class QWidget;

namespace neumora {

class CCommands;

struct MainMenus {
    QList<QMenu*> noDocument;   // File, View, Help
    QList<QMenu*> withDocument; // File, View, Edit, Insert, Window, Help
    // The same for a chant that belongs to another program's document: empty until such a chant is
    // first active (BuildEmbeddedMenus), as few starts ever show them.
    QList<QMenu*> embedded;
    QMenu* windowMenu = nullptr; // of withDocument; the open windows are listed at its end
    QList<QMenu*> viewMenus;     // the View menu of each menu bar
};

MainMenus BuildMainMenus(CCommands& commands, const QList<QAction*>& recentFiles, QWidget* parent);
// Fills menus.embedded, which shares the Window menu of the others.
void BuildEmbeddedMenus(MainMenus& menus, CCommands& commands, const QList<QAction*>& recentFiles, QWidget* parent);
// The menus of a chant edited inside another program's window: View and Help.
QList<QMenu*> BuildInPlaceMenus(CCommands& commands, QWidget* parent);

} // namespace neumora
