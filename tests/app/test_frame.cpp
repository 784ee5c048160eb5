// The main window: its two menu bars, accelerators, toolbar, status bar, bars and about box.
#include "AppTestSupport.h"
#include "ChildFrame.h"
#include "Commands.h"
#include "NMADoc.h"
#include "NMAView.h"
#include "StatusIndicators.h"

#include <QAction>
#include <QDialog>
#include <QDockWidget>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

using namespace neumora;
using namespace neumora::test;

namespace {

// A menu as text: one line per visible item, "text id", "-" for a separator, submenus indented.
// The MIDI ports depend on the machine: that submenu is shown by its title alone.
QStringList Describe(const QList<QAction*>& actions, const QString& indent = {})
{
    QStringList lines;
    for (QAction* a : actions) {
        // Hidden actions give no line at all, so an item the program merely hides looks the same
        // here as one that was never added. Disabled items are still listed.
        if (!a->isVisible())
            continue;
        // The order of these tests matters. The MIDI submenu also has a menu(), so it must be
        // caught before the general case, which would list its ports. That general case adds the
        // title and then the lines of the submenu, indented two spaces more: "&Toolbars>" at two
        // spaces is followed by "Standard 59392" at four.
        if (a->isSeparator())
            lines << indent + "-";
        else if (a->menu() && a->text() == "MIDI Input")
            lines << indent + a->text() + ">";
        else if (a->menu())
            lines << indent + a->text() + ">" << Describe(a->menu()->actions(), indent + "  ");
        else
            lines << indent + a->text() + " " + a->data().toString();
    }
    return lines;
}

// Walks the live menu bar at each call, so a result describes that moment only. Call it again
// after a document is opened or closed.
QStringList MenuBar(CMainFrame* frame)
{
    return Describe(frame->menuBar()->actions());
}

// Appended to both expected lists below, since the Help menu must read the same with and without a
// document.
const QStringList kHelpMenu = {"&Help>", "  &Help Topics 57667", "  -", "  &About Neumora... 57664"};

} // namespace

TEST(Frame, MenusWithAndWithoutADocument)
{
    auto app = StartApp();
    ASSERT_TRUE(app);
    CMainFrame* frame = app->MainFrame();

    const QStringList withDocument = QStringList{"&File>", "  &New\tCtrl+N 57600", "  &Open...\tCtrl+O 57601",
                                         "  &Close\tCtrl+W 57602", "  &Save\tCtrl+S 57603", "  Save &As... 57604",
                                         "  Export &GABC... 32850", "  Export M&EI... 32851",
                                         "  Export Music&XML... 32852", "  Export &MIDI... 32912",
                                         "  Export P&DF... 32853", "  Export Pic&ture... 32854", "  -",
                                         "  &Print...\tCtrl+P 57607", "  Print Pre&view 57609",
                                         "  P&age Setup... 57606", "  -", "  Recent File 57616", "  -",
                                         "  E&xit\tCtrl+Q 57665", "&View>", "  &Toolbars>", "    Standard 59392",
                                         "    Status 59393", "    Input Bar 59425", "  Options 32776", "  -",
                                         "  &Play\tSpace 32910", "  Play&back... 32911", "  -",
                                         "  Zoom &In\tCtrl++ 32920", "  Zoom &Out\tCtrl+- 32921",
                                         "  &Actual Size\tCtrl+0 32922", "  Fit &Width 32923", "  Fit &Page 32924", "  -", "  Fit Chant on &One Page 32925", "  MIDI Input>", "&Edit>",
                                         "  &Undo\tCtrl+Z 57643", "  &Redo\tCtrl+Y 57644", "  -",
                                         "  Cu&t\tCtrl+X 57635", "  &Copy\tCtrl+C 57634", "  &Paste\tCtrl+V 57637",
                                         "  Copy Page as Picture 32900", "  -", "  Select &All\tCtrl+A 57642", "  -",
                                         "  Make Complex 32809", "  Enter &Lyrics\tCtrl+L 32930", "Insert>", "  Whitespace 32797", "&Window>", "  &New Window 57648",
                                         "  &Cascade 57650", "  &Tile 57651", "  &Arrange Icons 57649"}
        + kHelpMenu;
    EXPECT_EQ(MenuBar(frame), withDocument);

    frame->Commands().Action(ID_FILE_CLOSE)->trigger();
    Settle();
    const QStringList noDocument = QStringList{"&File>", "  &New\tCtrl+N 57600", "  &Open...\tCtrl+O 57601", "  -",
                                       "  P&age Setup... 57606", "  -", "  Recent File 57616", "  -",
                                       "  E&xit\tCtrl+Q 57665", "&View>", "  &Toolbar 59392", "  &Status Bar 59393",
                                       "  MIDI Input>"}
        + kHelpMenu;
    EXPECT_EQ(MenuBar(frame), noDocument);
    EXPECT_EQ(ShownTitle(frame), "Neumora");

    // Ctrl+N, a real key press, opens the document menus again.
    QTest::keyClick(frame, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(MenuBar(frame), withDocument);
    EXPECT_EQ(ShownTitle(frame), "Neumora - Neumora2");
}

TEST(Frame, TitleShowsTheActiveChantsUnsavedChangesMaximisedOrNot)
{
    auto app = StartApp();
    ASSERT_TRUE(app);
    CMainFrame* frame = app->MainFrame();
    CNMADoc* doc = ActiveDoc(*app);
    ASSERT_TRUE(doc);
    doc->SetModifiedFlag(true);
    EXPECT_EQ(ShownTitle(frame), "Neumora - Neumora1*");
    frame->ActiveChild()->showMaximized();
    Settle();
    EXPECT_EQ(ShownTitle(frame), "Neumora - Neumora1*");
    doc->SetModifiedFlag(false);
    EXPECT_EQ(ShownTitle(frame), "Neumora - Neumora1");
    // Another chant becomes active: the title speaks of it alone.
    doc->SetModifiedFlag(true);
    frame->NewDocumentWindow();
    Settle();
    EXPECT_EQ(ShownTitle(frame), "Neumora - Neumora2");
}

TEST(Frame, AcceleratorTable)
{
    auto app = StartApp();
    ASSERT_TRUE(app);
    const struct {
        const char* keys;
        int id;
    } table[] = {
        {"Ctrl+C", ID_EDIT_COPY}, {"Ctrl+N", ID_FILE_NEW}, {"Ctrl+P", ID_FILE_PRINT}, {"Ctrl+S", ID_FILE_SAVE},
        {"Ctrl+V", ID_EDIT_PASTE}, {"Alt+Backspace", ID_EDIT_UNDO}, {"Shift+Del", ID_EDIT_CUT}, {"F1", ID_HELP},
        {"Shift+F1", ID_CONTEXT_HELP}, {"F6", ID_NEXT_PANE}, {"Shift+F6", ID_PREV_PANE}, {"Ctrl+Ins", ID_EDIT_COPY},
        {"Shift+Ins", ID_EDIT_PASTE}, {"Ctrl+X", ID_EDIT_CUT}, {"Ctrl+Z", ID_EDIT_UNDO}, {"Ctrl+Y", ID_EDIT_REDO},
        {"Ctrl+Shift+Z", ID_EDIT_REDO},
        // The view's zoom keys, which the editing and window keys above leave free.
        {"Ctrl++", ID_VIEW_ZOOM_IN}, {"Ctrl+=", ID_VIEW_ZOOM_IN}, {"Ctrl+-", ID_VIEW_ZOOM_OUT},
        {"Ctrl+0", ID_VIEW_ZOOM_ACTUAL},
        // The commands a copyist looks for.
        {"Ctrl+O", ID_FILE_OPEN}, {"Ctrl+W", ID_FILE_CLOSE}, {"Ctrl+Q", ID_APP_EXIT}, {"Ctrl+A", ID_EDIT_SELECT_ALL},
        {"Ctrl+J", ID_MAKE_COMPLEX}, {"Ctrl+L", ID_EDIT_ENTER_LYRICS},
    };
    QMultiHash<int, QKeySequence> expected;
    for (const auto& entry : table)
        expected.insert(entry.id, QKeySequence(entry.keys));
    // Every shortcut of the window belongs to the table, and every entry is there.
    int shortcuts = 0;
    for (QAction* a : app->MainFrame()->actions()) {
        for (const QKeySequence& key : a->shortcuts()) {
            EXPECT_TRUE(expected.contains(a->data().toInt(), key)) << key.toString().toStdString();
            ++shortcuts;
        }
    }
    EXPECT_EQ(shortcuts, std::size(table));
}

TEST(Frame, CommandsOfUnbuiltViewsAreDisabled)
{
    auto app = StartApp();
    ASSERT_TRUE(app);
    const CCommands& commands = app->MainFrame()->Commands();
    for (int id : {ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, ID_EDIT_UNDO, ID_INSERT_WHITESPACE})
        EXPECT_FALSE(commands.Action(id)->isEnabled()) << id;
    for (int id : {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_FILE_CLOSE, ID_WINDOW_NEW, ID_APP_ABOUT, ID_FILE_PRINT,
             ID_FILE_PRINT_PREVIEW, ID_FILE_PRINT_SETUP, ID_VIEW_OPTIONS})
        EXPECT_TRUE(commands.Action(id)->isEnabled()) << id;
    EXPECT_TRUE(commands.Action(ID_VIEW_INPUTBAR)->isEnabled());

    commands.Action(ID_FILE_CLOSE)->trigger();
    Settle();
    for (int id : {ID_FILE_SAVE, ID_FILE_CLOSE, ID_FILE_SAVE_AS, ID_WINDOW_NEW, ID_WINDOW_CASCADE, ID_FILE_PRINT,
             ID_FILE_PRINT_PREVIEW, ID_FILE_PRINT_SETUP, ID_VIEW_OPTIONS})
        EXPECT_FALSE(commands.Action(id)->isEnabled()) << id;
}

TEST(Frame, ToolbarAndStatusBar)
{
    auto app = StartApp();
    ASSERT_TRUE(app);
    CMainFrame* frame = app->MainFrame();

    QStringList buttons;
    for (QAction* a : frame->ToolBar()->actions())
        buttons << (a->isSeparator() ? "-" : a->toolTip() + " | " + a->statusTip());
    EXPECT_EQ(buttons, (QStringList{"New | Create a new document", "Open | Open an existing document",
                           "Save | Save the active document", "-",
                           "Cut | Cut the selection and put it on the Clipboard",
                           "Copy | Copy the selection and put it on the Clipboard",
                           "Paste | Insert Clipboard contents", "-", "Print | Print the active document",
                           "Print Preview | Display full pages", "-",
                           "Play / Stop | Play the chant from the insertion point, or stop playing"}));
    for (QAction* a : frame->ToolBar()->actions())
        EXPECT_TRUE(a->isSeparator() || !a->icon().isNull()) << a->toolTip().toStdString();

    QStringList panes;
    for (int i = 0; i < 3; ++i)
        panes << frame->LockKeyIndicators()->Pane(i)->text();
    EXPECT_EQ(panes, (QStringList{"CAP", "NUM", "SCRL"}));
    // A command's prompt shows in the message area.
    frame->Commands().Action(ID_FILE_SAVE)->showStatusText(frame);
    EXPECT_EQ(frame->statusBar()->currentMessage(), "Save the active document");
}

TEST(Frame, BarTogglesFollowTheBarsAndTheLayoutIsKept)
{
    {
        auto app = StartApp();
        ASSERT_TRUE(app);
        CMainFrame* frame = app->MainFrame();
        QAction* toolbar = frame->Commands().Action(ID_VIEW_TOOLBAR);
        QAction* status = frame->Commands().Action(ID_VIEW_STATUS_BAR);
        EXPECT_TRUE(toolbar->isChecked());
        EXPECT_TRUE(status->isChecked());
        toolbar->trigger();
        status->trigger();
        EXPECT_FALSE(frame->ToolBar()->isVisible());
        EXPECT_FALSE(frame->statusBar()->isVisible());
        EXPECT_TRUE(QTest::qWaitFor([&] { return !toolbar->isChecked() && !status->isChecked(); }));

        // The input bar floats clear of the menu bar, never docks, and is shown and hidden by its
        // command at once.
        QDockWidget* bar = frame->InputBarWindow();
        ASSERT_TRUE(bar);
        QAction* input = frame->Commands().Action(ID_VIEW_INPUTBAR);
        EXPECT_EQ(bar->windowTitle(), "Input Bar");
        EXPECT_TRUE(bar->isFloating());
        const QRect menus(frame->menuBar()->mapToGlobal(QPoint(0, 0)), frame->menuBar()->size());
        EXPECT_FALSE(bar->frameGeometry().intersects(menus));
        EXPECT_EQ(frame->InputBar(), dynamic_cast<CInputBarLink*>(bar));
        bar->setFloating(false);
        EXPECT_TRUE(bar->isFloating());
        EXPECT_TRUE(input->isEnabled());
        EXPECT_TRUE(input->isChecked());
        input->trigger();
        EXPECT_FALSE(bar->isVisible());
        EXPECT_FALSE(input->isChecked());
        input->trigger();
        EXPECT_TRUE(bar->isVisible());
        EXPECT_TRUE(input->isChecked());
        frame->close();
    }
    auto app = StartApp();
    ASSERT_TRUE(app);
    EXPECT_FALSE(app->MainFrame()->ToolBar()->isVisible());
    EXPECT_FALSE(app->MainFrame()->statusBar()->isVisible());
    EXPECT_FALSE(app->MainFrame()->Commands().Action(ID_VIEW_TOOLBAR)->isChecked());
}

TEST(Frame, AboutBox)
{
    auto app = StartApp();
    ASSERT_TRUE(app);
    QString caption, version, defaultButton;
    bool picture = false, closedByEnter = false;
    ModalScript script({[&](QWidget* modal) {
        auto* dialog = qobject_cast<QDialog*>(modal);
        ASSERT_TRUE(dialog);
        caption = dialog->windowTitle();
        version = dialog->findChild<QLabel*>("version")->text();
        picture = !dialog->findChild<QLabel*>("picture")->pixmap().isNull();
        for (auto* b : dialog->findChildren<QPushButton*>())
            if (b->isDefault())
                defaultButton = b->text();
        QTest::keyClick(dialog, Qt::Key_Return);
        closedByEnter = !dialog->isVisible();
        if (!closedByEnter)
            dialog->reject();
    }});
    app->MainFrame()->Commands().Action(ID_APP_ABOUT)->trigger();
    EXPECT_EQ(caption, "About Neumora");
    EXPECT_EQ(version, "Neumora Version " NEUMORA_VERSION);
    EXPECT_EQ(defaultButton, "OK");
    EXPECT_TRUE(picture);
    EXPECT_TRUE(closedByEnter);
}

// The zoom keys act on the active window's view alone; the chant does not change.
TEST(Frame, ZoomKeysZoomTheActiveViewOnly)
{
    auto app = StartApp();
    ASSERT_TRUE(app);
    CMainFrame* frame = app->MainFrame();
    CNMADoc* doc = ActiveDoc(*app);
    frame->Commands().Action(ID_WINDOW_NEW)->trigger();
    Settle();
    const QList<CChildFrame*> windows = frame->Children(doc);
    ASSERT_EQ(windows.size(), 2);
    auto* first = windows[0]->View();
    auto* second = windows[1]->View();
    ASSERT_TRUE(first && second);
    ASSERT_EQ(frame->ActiveChild(), windows[1]);

    QTest::keyClick(frame, Qt::Key_Plus, Qt::ControlModifier);
    QTest::keyClick(frame, Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(second->ZoomPercent(), 150);
    EXPECT_EQ(first->ZoomPercent(), 100);
    QTest::keyClick(frame, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(second->ZoomPercent(), 125);
    QTest::keyClick(frame, Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(second->ZoomPercent(), 100);
    EXPECT_FALSE(doc->IsModified());
}

// Ctrl+W is File > Close alone (the chant, with all its windows): the chant window's own menu must
// not claim the key as well, or neither acts. Ctrl+F4 still closes one window from its own menu.
TEST(Frame, CtrlWClosesTheChantAndCtrlF4ItsWindow)
{
    auto app = StartApp();
    ASSERT_TRUE(app);
    CMainFrame* frame = app->MainFrame();
    const CNMADoc* doc = ActiveDoc(*app);
    frame->Commands().Action(ID_WINDOW_NEW)->trigger();
    Settle();
    ASSERT_EQ(frame->Children(doc).size(), 2);
    QTest::keyClick(frame->ActiveChild()->View(), Qt::Key_W, Qt::ControlModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return frame->Children().isEmpty(); }));

    frame->Commands().Action(ID_FILE_NEW)->trigger();
    frame->Commands().Action(ID_WINDOW_NEW)->trigger();
    Settle();
    ASSERT_EQ(frame->Children().size(), 2);
    QTest::keyClick(frame->ActiveChild()->View(), Qt::Key_F4, Qt::ControlModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return frame->Children().size() == 1; }));
}
