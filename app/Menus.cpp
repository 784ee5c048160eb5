/*
 * Builds the main window's menu bars from short tables of command ids. MakeMenu turns one table
 * into a QMenu, and the Build functions gather those menus into lists, one list per bar, in
 * display order. The actions come from the CCommands object and the recent files list, so one
 * recent-file action can sit in several menus at once. BuildMainMenus has to run before
 * BuildEmbeddedMenus, which reuses the Window menu it made.
 */
#include "Menus.h"

#include "Commands.h"

#include <QMenu>

#include <initializer_list>

namespace neumora {
namespace {

// A menu item: a command, optionally under its own text; 0 is a separator.
struct Item {
    // An empty {} in a table leaves this at 0, so {ID_FILE_OPEN}, {}, {ID_FILE_PRINT_SETUP} gives
    // two commands with a separator between them.
    int id = 0;
    const char* text = nullptr;
};
constexpr int kSeparator = 0;
// Stands for the whole run of recent file actions, so it must differ from every command id used in
// the tables.
constexpr int kRecentFiles = -1;

// QMenu does not take ownership of actions added to it, and the menu itself belongs to parent.
// Only actions in recentFiles at the time of the call are added. The list may be empty if the
// table has no kRecentFiles entry.
QMenu* MakeMenu(const char* title, std::initializer_list<Item> items, CCommands& commands,
    const QList<QAction*>& recentFiles, QWidget* parent)
{
    auto* menu = new QMenu(QString::fromUtf8(title), parent);
    for (const Item& item : items) {
        if (item.id == kSeparator)
            menu->addSeparator();
        else if (item.id == kRecentFiles)
            menu->addActions(recentFiles);
        else
            menu->addAction(item.text ? commands.MenuItem(item.id, QString::fromUtf8(item.text))
                                      : commands.Action(item.id));
    }
    return menu;
}

} // namespace

MainMenus BuildMainMenus(CCommands& commands, const QList<QAction*>& recentFiles, QWidget* parent)
{
    const auto menu = [&](const char* title, std::initializer_list<Item> items) {
        return MakeMenu(title, items, commands, recentFiles, parent);
    };
    MainMenus m;
    m.noDocument = {
        menu("&File", {{ID_FILE_NEW}, {ID_FILE_OPEN}, {}, {ID_FILE_PRINT_SETUP}, {}, {kRecentFiles}, {},
                          {ID_APP_EXIT}}),
        menu("&View", {{ID_VIEW_TOOLBAR}, {ID_VIEW_STATUS_BAR}}),
        menu("&Help", {{ID_HELP_FINDER}, {}, {ID_APP_ABOUT}}),
    };
    // Index 1 is the View menu in the list just built, so reordering that list means changing this
    // index.
    m.viewMenus.append(m.noDocument[1]);

    QMenu* toolbars = menu("&Toolbars", {{ID_VIEW_TOOLBAR, "Standard"}, {ID_VIEW_STATUS_BAR, "Status"},
                                            {ID_VIEW_INPUTBAR}});
    // Put together by hand because an Item can name a command or a separator but not a submenu.
    QMenu* view = new QMenu(QStringLiteral("&View"), parent);
    view->addMenu(toolbars);
    view->addAction(commands.Action(ID_VIEW_OPTIONS));
    view->addSeparator();
    view->addAction(commands.Action(ID_VIEW_PLAY));
    view->addAction(commands.Action(ID_VIEW_PLAYBACK));
    view->addSeparator();
    for (int id : {ID_VIEW_ZOOM_IN, ID_VIEW_ZOOM_OUT, ID_VIEW_ZOOM_ACTUAL, ID_VIEW_ZOOM_FIT_WIDTH, ID_VIEW_ZOOM_FIT_PAGE})
        view->addAction(commands.Action(id));
    view->addSeparator();
    view->addAction(commands.Action(ID_VIEW_FIT_ON_ONE_PAGE));
    m.viewMenus.append(view);
    // Made before the list below so that the same pointer can go both there and, later, into the
    // embedded bar.
    m.windowMenu = menu("&Window", {{ID_WINDOW_NEW}, {ID_WINDOW_CASCADE}, {ID_WINDOW_TILE_HORZ},
                                       {ID_WINDOW_ARRANGE}});
    m.withDocument = {
        menu("&File", {{ID_FILE_NEW}, {ID_FILE_OPEN}, {ID_FILE_CLOSE}, {ID_FILE_SAVE}, {ID_FILE_SAVE_AS}, {ID_FILE_EXPORT_GABC},
                          {ID_FILE_EXPORT_MEI}, {ID_FILE_EXPORT_MUSICXML}, {ID_FILE_EXPORT_MIDI}, {ID_FILE_EXPORT_PDF},
                          {ID_FILE_EXPORT_PICTURE}, {},
                          {ID_FILE_PRINT}, {ID_FILE_PRINT_PREVIEW}, {ID_FILE_PRINT_SETUP}, {}, {kRecentFiles}, {},
                          {ID_APP_EXIT}}),
        view,
        menu("&Edit", {{ID_EDIT_UNDO}, {ID_EDIT_REDO}, {}, {ID_EDIT_CUT}, {ID_EDIT_COPY}, {ID_EDIT_PASTE},
                          {ID_EDIT_COPY_PICTURE}, {}, {ID_EDIT_SELECT_ALL}, {}, {ID_MAKE_COMPLEX},
                          {ID_EDIT_ENTER_LYRICS}}),
        menu("Insert", {{ID_INSERT_WHITESPACE}}),
        m.windowMenu,
        menu("&Help", {{ID_HELP_FINDER}, {}, {ID_APP_ABOUT}}),
    };
    return m;
}

// Needs m.windowMenu already set, as it goes into the list as it is; the other menus are made
// anew.
void BuildEmbeddedMenus(MainMenus& m, CCommands& commands, const QList<QAction*>& recentFiles, QWidget* parent)
{
    const auto menu = [&](const char* title, std::initializer_list<Item> items) {
        return MakeMenu(title, items, commands, recentFiles, parent);
    };
    m.embedded = {
        menu("&File", {{ID_FILE_NEW}, {ID_FILE_OPEN}, {ID_FILE_CLOSE}, {ID_FILE_UPDATE}, {ID_FILE_SAVE_COPY_AS}, {},
                          {ID_FILE_PRINT}, {ID_FILE_PRINT_PREVIEW}, {ID_FILE_PRINT_SETUP, "P&rint Setup..."}, {},
                          {kRecentFiles}, {}, {ID_APP_EXIT}}),
        menu("&Edit", {{ID_EDIT_UNDO}, {ID_EDIT_REDO}, {}, {ID_EDIT_CUT}, {ID_EDIT_COPY}, {ID_EDIT_PASTE}, {ID_EDIT_COPY_PICTURE}}),
        menu("&View", {{ID_VIEW_TOOLBAR}, {ID_VIEW_STATUS_BAR}}),
        m.windowMenu,
        menu("&Help", {{ID_HELP_FINDER}, {}, {ID_APP_ABOUT}}),
    };
}

// Neither table has a recent files entry, so an empty list is passed for it.
QList<QMenu*> BuildInPlaceMenus(CCommands& commands, QWidget* parent)
{
    QMenu* view = new QMenu(QStringLiteral("&View"), parent);
    view->addMenu(MakeMenu("&Toolbars", {{ID_VIEW_TOOLBAR, "Standard"}, {ID_VIEW_INPUTBAR}}, commands, {}, parent));
    view->addAction(commands.Action(ID_VIEW_OPTIONS));
    return {view, MakeMenu("&Help", {{ID_HELP_FINDER}, {}, {ID_APP_ABOUT}}, commands, {}, parent)};
}

} // namespace neumora
