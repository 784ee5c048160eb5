// Routing of the commands through the command tables, and a handler for every command offered.
#include "AppTestSupport.h"
#include "CommandRouter.h"
#include "CommandTable.h"
#include "Commands.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

#include <gtest/gtest.h>

using namespace neumora;
using namespace neumora::test;

namespace {

// A view that copies, cuts only while it has a selection, and knows nothing of pasting.
class SelectionView : public QObject, public ICommandTarget {
public:
    int copies = 0, cuts = 0, cutUpdates = 0;
    bool selection = false;
    CCommandTable table;

    SelectionView()
    {
        table.Add(ID_EDIT_COPY, this, &SelectionView::OnEditCopy);
        table.Add(ID_EDIT_CUT, this, &SelectionView::OnEditCut, &SelectionView::OnUpdateEditCut);
        // A command of the menus only (no shortcut, no toolbar), enabled as Cut is.
        table.Add(ID_WINDOW_NEW, [] {}, [this](QAction* a) { a->setEnabled(selection); });
    }
    CCommandTable& CommandTable() override { return table; }

    void OnEditCopy() { ++copies; }
    void OnEditCut() { ++cuts; }
    void OnUpdateEditCut(QAction* action)
    {
        ++cutUpdates;
        action->setEnabled(selection);
    }
};

// The commands of every menu of both menu bars, and of every shortcut.
QSet<int> CommandsOffered(QWidget* window, const QList<QAction*>& menuItems)
{
    QSet<int> ids;
    for (QAction* a : menuItems) {
        if (a->menu())
            ids += CommandsOffered(window, a->menu()->actions());
        else if (!a->isSeparator() && a->data().toInt() > 0)
            ids.insert(a->data().toInt());
    }
    for (QAction* a : window->actions())
        if (!a->shortcuts().isEmpty())
            ids.insert(a->data().toInt());
    return ids;
}

} // namespace

TEST(CommandRouter, TargetsReceiveTheirCommandsInOrder)
{
    QWidget window;
    CCommands commands(&window);
    CCommandRouter router(commands);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    QAction* copy = commands.Action(ID_EDIT_COPY);
    QAction* cut = commands.Action(ID_EDIT_CUT);
    QAction* paste = commands.Action(ID_EDIT_PASTE);
    EXPECT_FALSE(copy->isEnabled()) << "no target, no handler";

    SelectionView view, fallback;
    QObject notATarget;
    router.SetTargets({&notATarget, &view, &fallback});
    EXPECT_TRUE(copy->isEnabled());
    EXPECT_FALSE(cut->isEnabled()) << "its update handler disables it";
    EXPECT_FALSE(paste->isEnabled()) << "no handler in any target";

    // Both accelerators of Copy reach the first target that has it, as real key presses.
    QTest::keyClick(&window, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(&window, Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(view.copies, 2);
    EXPECT_EQ(fallback.copies, 0);

    // The view announces a new selection three times in one turn of the event loop: Cut is
    // refreshed once, at the next turn; the menu-only command waits for its menu.
    QAction* newWindow = commands.Action(ID_WINDOW_NEW);
    view.selection = true;
    const int updates = view.cutUpdates;
    for (int i = 0; i < 3; ++i)
        emit view.table.stateChanged();
    EXPECT_FALSE(cut->isEnabled());
    EXPECT_TRUE(QTest::qWaitFor([&] { return cut->isEnabled(); }));
    EXPECT_EQ(view.cutUpdates, updates + 1);
    EXPECT_FALSE(newWindow->isEnabled());
    router.UpdateCommands(); // what a menu opening does
    EXPECT_TRUE(newWindow->isEnabled());
    QTest::keyClick(&window, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(view.cuts, 1);

    // A shortcut typed before that turn finds its command's state already refreshed.
    view.selection = false;
    emit view.table.stateChanged();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !cut->isEnabled(); }));
    view.selection = true;
    emit view.table.stateChanged();
    QTest::keyClick(&window, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(view.cuts, 2);

    // A trigger that arrives while the state is stale is refused by the update handler.
    view.selection = false;
    cut->trigger();
    EXPECT_EQ(view.cuts, 2);
    EXPECT_FALSE(cut->isEnabled());

    router.SetTargets({});
    EXPECT_FALSE(copy->isEnabled());
    view.selection = true;
    emit view.table.stateChanged(); // no longer connected: nothing changes
    EXPECT_FALSE(cut->isEnabled());
}

// Refreshing a command that stays as it was tells its tool button nothing: each change it hears of
// lays the main window out anew, and a disabled Cut was once enabled and disabled at every key.
TEST(CommandRouter, AToolButtonHearsOnlyOfTheStateItsCommandEndsIn)
{
    QMainWindow window;
    CCommands commands(&window);
    CCommandRouter router(commands);
    QToolBar* bar = window.addToolBar(QStringLiteral("Edit"));
    QAction* cut = commands.Action(ID_EDIT_CUT);
    bar->addAction(cut);
    auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(cut));
    ASSERT_TRUE(button);
    SelectionView view;
    router.SetTargets({&view});

    struct Counter : QObject {
        int changes = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            changes += e->type() == QEvent::ActionChanged;
            return false;
        }
    } counter;
    button->installEventFilter(&counter);
    for (int i = 0; i < 3; ++i)
        router.UpdateCommands();
    EXPECT_EQ(counter.changes, 0);
    EXPECT_FALSE(button->isEnabled());

    view.selection = true;
    router.UpdateCommands();
    router.UpdateCommands();
    EXPECT_EQ(counter.changes, 1);
    EXPECT_TRUE(button->isEnabled());
    view.selection = false;
    router.UpdateCommands();
    EXPECT_EQ(counter.changes, 2);
    EXPECT_FALSE(button->isEnabled());
}

// Every command a menu or a key offers is carried out by some window, or has no handler on purpose
// (and then none may have appeared since).
TEST(CommandRouter, EveryOfferedCommandHasAHandlerOrIsWithoutOneOnPurpose)
{
    auto app = StartApp();
    ASSERT_TRUE(app);
    CMainFrame* frame = app->MainFrame();
    const QSet<int> withDocument = CommandsOffered(frame, frame->menuBar()->actions());
    QSet<int> handled;
    for (int id : withDocument)
        if (frame->Router().Handles(id))
            handled.insert(id);

    frame->Commands().Action(ID_FILE_CLOSE)->trigger();
    Settle();
    const QSet<int> offered = withDocument + CommandsOffered(frame, frame->menuBar()->actions());
    for (int id : offered)
        if (frame->Router().Handles(id))
            handled.insert(id);

    for (int id : offered) {
        if (CCommands::WithoutHandler(id))
            EXPECT_FALSE(handled.contains(id)) << id << " has a handler now: drop its withoutHandler mark";
        else
            EXPECT_TRUE(handled.contains(id)) << id << " is offered but nothing carries it out";
    }
}
