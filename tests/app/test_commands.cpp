// Routing of the view commands to the active view through its handler slots.
#include "CommandRouter.h"
#include "Commands.h"

#include <QAction>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

using namespace neumora;

namespace {

// A view that copies, cuts only while it has a selection, and knows nothing of pasting.
class SelectionView : public QObject {
    Q_OBJECT
public:
    int copies = 0, cuts = 0;
    bool selection = false;

public slots:
    void OnEditCopy() { ++copies; }
    void OnEditCut() { ++cuts; }
    void OnUpdateEditCut(QAction* action) { action->setEnabled(selection); }

signals:
    void commandStateChanged();
};

} // namespace

TEST(CommandRouter, ViewHandlersReceiveTheirCommands)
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
    EXPECT_FALSE(copy->isEnabled()) << "no view, no handler";

    SelectionView view;
    router.SetTargets({&view});
    EXPECT_TRUE(copy->isEnabled());
    EXPECT_FALSE(cut->isEnabled()) << "its update handler disables it";
    EXPECT_FALSE(paste->isEnabled()) << "no handler in the view";

    // Both accelerators of Copy reach the view as real key presses.
    QTest::keyClick(&window, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(&window, Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(view.copies, 2);

    // The view announces a new selection; Cut becomes available at once.
    view.selection = true;
    emit view.commandStateChanged();
    EXPECT_TRUE(cut->isEnabled());
    QTest::keyClick(&window, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(view.cuts, 1);

    router.SetTargets({});
    EXPECT_FALSE(copy->isEnabled());
    view.selection = false;
    emit view.commandStateChanged(); // no longer connected: nothing changes
    EXPECT_FALSE(cut->isEnabled());
}

#include "test_commands.moc"
