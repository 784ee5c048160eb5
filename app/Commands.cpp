/*
 * A static table describes the editor's commands, and a CCommands turns its rows into QActions
 * that belong to one window. The id ties everything together: it keys the hash behind Action and
 * Ids, and it sits in each action's data, where the context help reads it back. The constructor
 * decides per window which rows get live shortcuts, while the actions themselves are made for
 * every row. Nothing here carries a command out. The router connects to the actions' triggered
 * signal and sets their state, and the items made by MenuItem pass their clicks on to the
 * command's action.
 */
#include "Commands.h"

#include "SvgIcon.h"

#include <QAction>
#include <QIcon>
#include <QKeySequence>
#include <QWidget>

namespace neumora {
namespace {

// The rows fill these fields by position, so a new field belongs at the end with a default value;
// anywhere else it shifts the values of the existing rows.
struct CommandDef {
    int id;
    // The key shown after the tab is mere text. ID_VIEW_PLAY shows Space and has no key in its row
    // at all.
    const char* text;        // menu text, "\t" before the shortcut shown
    const char* prompt;      // status-bar prompt, "\n", tooltip
    // These are the live shortcuts, several if need be. Qt fires neither of two enabled actions in
    // a window that claim the same key, so ID_FILE_UPDATE shows Ctrl+S but leaves this empty, as
    // ID_FILE_SAVE holds that key.
    QList<QKeySequence> keys;
    const char* icon;        // theme name; our own picture of the same name is the fallback
    bool checkable = false;
    // No window carries the command out, on purpose: it stays disabled (see WithoutHandler).
    bool withoutHandler = false;
};

const QList<CommandDef>& Definitions()
{
    // Built at the first call and kept until the program ends, so the pointers that Find hands out
    // into the list stay good. An id must stand in one row only: with two, Find would return the
    // first, while the constructor's hash would keep the action of the last.
    static const QList<CommandDef> defs = {
        {ID_FILE_NEW, "&New\tCtrl+N", "Create a new document\nNew", {QKeySequence("Ctrl+N")}, "document-new"},
        {ID_FILE_OPEN, "&Open...\tCtrl+O", "Open an existing document\nOpen", {QKeySequence("Ctrl+O")}, "document-open"},
        {ID_FILE_CLOSE, "&Close\tCtrl+W", "Close the active document\nClose", {QKeySequence("Ctrl+W")}, nullptr},
        {ID_FILE_SAVE, "&Save\tCtrl+S", "Save the active document\nSave", {QKeySequence("Ctrl+S")},
         "document-save"},
        {ID_FILE_SAVE_AS, "Save &As...", "Save the active document with a new name\nSave As", {}, nullptr},
        {ID_FILE_UPDATE, "&Update\tCtrl+S", "Update the container to show any changes\nUpdate", {}, "document-save"},
        {ID_FILE_SAVE_COPY_AS, "Save Copy &As...", "Save a copy of the active document with a new name\nSave Copy",
         {}, nullptr},
        {ID_FILE_EXPORT_GABC, "Export &GABC...", "Write the active chant as GABC, the common text format of chant\nExport GABC",
         {}, nullptr},
        {ID_FILE_EXPORT_MEI, "Export M&EI...", "Write the active chant as MEI neume notation, for digital musicology\nExport MEI",
         {}, nullptr},
        {ID_FILE_EXPORT_MUSICXML, "Export Music&XML...",
         "Write the active chant as a MusicXML score, for score editors, at the playback pitch\nExport MusicXML", {}, nullptr},
        {ID_FILE_EXPORT_PDF, "Export P&DF...", "Write every page of the active chant into a PDF file, as it prints\nExport PDF",
         {}, nullptr},
        {ID_FILE_EXPORT_PICTURE, "Export Pic&ture...",
         "Write the pages of the active chant as pictures for other programs, PNG or SVG, one file a page\nExport Picture",
         {}, nullptr},
        {ID_FILE_PRINT, "&Print...\tCtrl+P", "Print the active document\nPrint", {QKeySequence("Ctrl+P")}, "document-print"},
        {ID_FILE_PRINT_PREVIEW, "Print Pre&view", "Display full pages\nPrint Preview", {},
         "document-print-preview"},
        {ID_FILE_PRINT_SETUP, "P&age Setup...", "Change the printer and printing options\nPrint Setup", {}, nullptr},
        // The placeholder shown while the list is empty; the entries are the recent-file menu's own.
        {ID_FILE_MRU_FILE1, "Recent File", "Open this document", {}, nullptr, false, true},
        {ID_APP_EXIT, "E&xit\tCtrl+Q", "Quit the application; prompts to save documents\nExit", {QKeySequence("Ctrl+Q")}, nullptr},
        {ID_EDIT_CUT, "Cu&t\tCtrl+X", "Cut the selection and put it on the Clipboard\nCut",
         {QKeySequence("Ctrl+X"), QKeySequence("Shift+Del")}, "edit-cut"},
        {ID_EDIT_COPY, "&Copy\tCtrl+C", "Copy the selection and put it on the Clipboard\nCopy",
         {QKeySequence("Ctrl+C"), QKeySequence("Ctrl+Ins")}, "edit-copy"},
        {ID_EDIT_PASTE, "&Paste\tCtrl+V", "Insert Clipboard contents\nPaste",
         {QKeySequence("Ctrl+V"), QKeySequence("Shift+Ins")}, "edit-paste"},
        {ID_EDIT_COPY_PICTURE, "Copy Page as Picture",
         "Copy the whole page as a picture for other programs\nCopy Page as Picture", {}, nullptr},
        {ID_EDIT_UNDO, "&Undo\tCtrl+Z", "Undo the last action\nUndo",
         {QKeySequence("Ctrl+Z"), QKeySequence("Alt+Backspace")}, nullptr},
        {ID_EDIT_REDO, "&Redo\tCtrl+Y", "Redo the previously undone action\nRedo",
         {QKeySequence("Ctrl+Y"), QKeySequence("Ctrl+Shift+Z")}, nullptr},
        {ID_MAKE_COMPLEX, "Make Complex", "Toggle complex to simple", {QKeySequence("Ctrl+J")}, nullptr},
        // Ctrl+A in a text editor types an accent instead (see CMetaEdit).
        {ID_EDIT_SELECT_ALL, "Select &All\tCtrl+A", "Select every note of the chant\nSelect All", {QKeySequence("Ctrl+A")},
         nullptr},
        {ID_EDIT_ENTER_LYRICS, "Enter &Lyrics\tCtrl+L",
         "Type the lyrics syllable by syllable under the notes, from the note at the caret\nEnter Lyrics",
         {QKeySequence("Ctrl+L")}, nullptr},
        {ID_VIEW_TOOLBAR, "&Toolbar", "Show or hide the toolbar\nToggle ToolBar", {}, nullptr, true},
        {ID_VIEW_STATUS_BAR, "&Status Bar", "Show or hide the status bar\nToggle StatusBar", {}, nullptr,
         true},
        {ID_VIEW_INPUTBAR, "Input Bar", "Show or hide the note input toolbar\nToggle note input toolbar", {}, nullptr, true},
        {ID_VIEW_OPTIONS, "Options", "Show property sheet", {}, nullptr},
        {ID_VIEW_ZOOM_IN, "Zoom &In\tCtrl++", "Show the page larger\nZoom In",
         {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)}, nullptr},
        {ID_VIEW_ZOOM_OUT, "Zoom &Out\tCtrl+-", "Show the page smaller\nZoom Out",
         {QKeySequence(Qt::CTRL | Qt::Key_Minus)}, nullptr},
        {ID_VIEW_ZOOM_ACTUAL, "&Actual Size\tCtrl+0", "Show the page at its printed size\nActual Size",
         {QKeySequence(Qt::CTRL | Qt::Key_0)}, nullptr},
        {ID_VIEW_ZOOM_FIT_WIDTH, "Fit &Width", "Show the page's whole width in the window\nFit Width", {},
         nullptr},
        {ID_VIEW_ZOOM_FIT_PAGE, "Fit &Page", "Show the whole page of the insertion point in the window\nFit Page", {},
         nullptr},
        {ID_VIEW_FIT_ON_ONE_PAGE, "Fit Chant on &One Page",
         "Make the notes and texts as large as lets the whole chant stand on one page\nFit Chant on One Page", {},
         nullptr},
        {ID_INSERT_WHITESPACE, "Whitespace", "", {}, nullptr},
        // Space reaches the command from the view only (see CPlaybackCommands), never from a text.
        {ID_VIEW_PLAY, "&Play\tSpace", "Play the chant from the insertion point, or stop playing\nPlay / Stop", {},
         "media-playback-start", true},
        {ID_VIEW_PLAYBACK, "Play&back...", "Choose the pitch, tempo, voice and output of playback\nPlayback", {}, nullptr},
        {ID_FILE_EXPORT_MIDI, "Export &MIDI...", "Write the chant's melody as a MIDI file\nExport MIDI", {}, nullptr},
        {ID_WINDOW_NEW, "&New Window", "Open another window for the active document\nNew Window", {},
         nullptr},
        {ID_WINDOW_CASCADE, "&Cascade", "Arrange windows so they overlap\nCascade Windows", {}, nullptr},
        {ID_WINDOW_TILE_HORZ, "&Tile", "Arrange windows as non-overlapping tiles\nTile Windows", {},
         nullptr},
        {ID_WINDOW_ARRANGE, "&Arrange Icons", "Arrange icons at the bottom of the window\nArrange Icons", {}, nullptr},
        {ID_HELP_FINDER, "&Help Topics", "List Help topics\nHelp Topics", {}, nullptr},
        {ID_HELP, "&Help", "Display help for current task or command\nHelp", {QKeySequence("F1")},
         nullptr},
        {ID_CONTEXT_HELP, "&What's This?", "Display help for clicked on buttons, menus and windows\nHelp",
         {QKeySequence("Shift+F1")}, nullptr},
        // A chant window has no split panes to switch between.
        {ID_NEXT_PANE, "Next Pane", "Switch to the next window pane\nNext Pane", {QKeySequence("F6")}, nullptr, false,
         true},
        {ID_PREV_PANE, "Previous Pane", "Switch back to the previous window pane\nPrevious Pane",
         {QKeySequence("Shift+F6")}, nullptr, false, true},
        // Esc while the chant is edited inside another program's window; no menu carries it.
        {ID_CANCEL_INPLACE, "End In-Place Editing", "Write the chant back to its document and close\nEnd In-Place Editing",
         {QKeySequence("Esc")}, nullptr},
        {ID_APP_ABOUT, "&About Neumora...", "Display program information, version number and copyright\nAbout", {}, nullptr},
    };
    return defs;
}

// Walks the rows in order and gives null for an id without a row, which the caller has to check.
const CommandDef* Find(int id)
{
    for (const CommandDef& d : Definitions())
        if (d.id == id)
            return &d;
    return nullptr;
}

// The in-place accelerators: the editing keys and help, and Esc; Redo as the editor has it.
bool InPlaceKey(int id)
{
    // This settles the keys alone. The other commands still get their actions in an in-place
    // window, so menus there can show them.
    switch (id) {
    case ID_EDIT_UNDO: case ID_EDIT_REDO: case ID_EDIT_CUT: case ID_EDIT_COPY: case ID_EDIT_PASTE:
    case ID_CONTEXT_HELP: case ID_HELP: case ID_CANCEL_INPLACE:
        return true;
    default:
        return false;
    }
}

} // namespace

// Needs a real window: it becomes the parent of this object and of the actions, which are deleted
// with it, and the actions are added to it so that their shortcuts work there.
CCommands::CCommands(QWidget* window, AcceleratorTable table)
    : QObject(window)
{
    for (const CommandDef& d : Definitions()) {
        // The main window takes the keys of all rows but ID_CANCEL_INPLACE, which leaves Esc free
        // there. ID_FILE_SAVE, for example, gets Ctrl+S in the main window and no key in place,
        // where InPlaceKey is false for it.
        const bool keys = table == AcceleratorTable::InPlace ? InPlaceKey(d.id) : d.id != ID_CANCEL_INPLACE;
        auto* a = new QAction(QString::fromUtf8(d.text), window);
        const QString prompt = QString::fromUtf8(d.prompt);
        // "Create a new document\nNew" is cut into the status tip "Create a new document" and the
        // tooltip and icon text "New". Without a line break indexOf gives -1, and left(-1) returns
        // the whole text: "Toggle complex to simple" becomes the status tip, and Qt derives the
        // tooltip and icon text from the menu text.
        const qsizetype nl = prompt.indexOf('\n');
        a->setStatusTip(prompt.left(nl));
        if (nl >= 0) {
            a->setToolTip(prompt.mid(nl + 1));
            a->setIconText(prompt.mid(nl + 1));
        }
        if (keys)
            a->setShortcuts(d.keys);
        a->setCheckable(d.checkable);
        if (d.icon)
            a->setIcon(SvgIcon(QString::fromLatin1(d.icon)));
        // TopicOfAction in the context help takes the command's id from here, so an action without
        // it has no help topic of its own.
        a->setData(d.id);
        // Shortcuts stay live whichever menu bar is shown.
        window->addAction(a);
        m_actions.insert(d.id, a);
    }
}

QAction* CCommands::Action(int id) const
{
    // An unknown id gives null, the default value of a pointer in the hash.
    return m_actions.value(id);
}

// Gives back the command's own action when the text already matches, and null for an unknown id.
// Otherwise each call makes another item, which is not entered in m_actions: Ids does not list it
// and the router never updates it directly.
QAction* CCommands::MenuItem(int id, const QString& text)
{
    QAction* cmd = Action(id);
    if (!cmd || cmd->text() == text)
        return cmd;
    // The item has the window as its parent, like the command, and gets no shortcuts, since a
    // second action with the same keys would make them ambiguous.
    auto* item = new QAction(text, cmd->parent());
    item->setStatusTip(cmd->statusTip());
    item->setCheckable(cmd->isCheckable());
    item->setData(id);
    // State flows one way, from the command to the item. setChecked emits toggled but not
    // triggered, so bringing the item into line does not run the command again.
    const auto follow = [item, cmd] {
        item->setEnabled(cmd->isEnabled());
        item->setChecked(cmd->isChecked());
        item->setVisible(cmd->isVisible());
    };
    // The signals below tell only of later changes, so the present state is taken over by hand.
    follow();
    connect(cmd, &QAction::changed, item, follow);
    connect(cmd, &QAction::toggled, item, follow);
    // A click on a checkable item has already flipped the item's own mark. Triggering the command
    // flips the command's mark too, and follow then brings the item to the command's state, also
    // when the router's update changes it once more.
    connect(item, &QAction::triggered, cmd, [cmd] { cmd->trigger(); });
    return item;
}

bool CCommands::WithoutHandler(int id)
{
    // An id without a row gives false as well, so false does not prove that the command exists.
    const CommandDef* d = Find(id);
    return d && d->withoutHandler;
}

} // namespace neumora
