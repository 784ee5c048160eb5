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
    QList<QMenu*> embedded;     // the same for a chant that belongs to another program's document
    QMenu* windowMenu = nullptr; // of withDocument; the open windows are listed at its end
    QList<QMenu*> viewMenus;     // the View menu of each menu bar
};

MainMenus BuildMainMenus(CCommands& commands, const QList<QAction*>& recentFiles, QWidget* parent);
// The menus of a chant edited inside another program's window: View and Help.
QList<QMenu*> BuildInPlaceMenus(CCommands& commands, QWidget* parent);

} // namespace neumora
