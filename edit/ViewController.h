#pragma once
// What the user does in one chant view, turned into calls on its editing core (CChantEditor): keys,
// the mouse and the rubber band of a drag, the input bar's notes and MIDI keys, the context menu and
// the editing commands. The view (NMAView.h) hands it its events and keeps the scrolling, the zoom,
// the caret and the paint.
#include "ChantEditor.h"
#include "InputBarLink.h"
#include "ModalHold.h"
#include "Tracker.h"

#include <QObject>
#include <QPoint>

#include <optional>

class CCommandTable;
class CMetaEdit;
class CNMAView;
class QAction;
class QEvent;
class QKeyEvent;
class QMenu;
class QMouseEvent;

class CViewController : public QObject {
    Q_OBJECT
public:
    // Binds the editing commands into the view's command table.
    explicit CViewController(CNMAView& view);
    ~CViewController() override;

    CTracker& Tracker() { return m_tracker; }
    const CTracker& Tracker() const { return m_tracker; }

    // The view's events; each answers false for what the view's base class is to handle.
    bool KeyPress(QKeyEvent* event);
    bool Event(QEvent* event);
    void MousePress(QMouseEvent* event);
    void MouseMove(QMouseEvent* event);
    void MouseRelease(QMouseEvent* event);
    // A drag does not survive the focus going elsewhere.
    void FocusOut();

    // The input bar this view last heard from, if it still exists.
    CInputBarLink* InputBar() const { return m_pInputBar; }
    // A click on the input bar's staff, or (no record) its answer to an announcement. What enters
    // something waits while a modal dialog runs, as MIDI keys and pastes do.
    void OnInputBarNote(CInputBarLink* bar, const std::optional<tagInputDef>& def);
    // A key of the MIDI keyboard, by its note number; the black keys enter nothing.
    void OnMidiNote(int key);
    // Announces the chant's clef to the input bar of the window the view is in.
    void NotifyInputBar();
    // The step of a letter key's character, or none.
    static std::optional<int> StepOfLetter(QChar ch);
    static std::optional<int> StepOfMidiNote(int key);

    // The status text of the pointer at a point of the window, in every coordinate system.
    QString MouseCoordinatesText(QPoint devicePoint) const;
    // The context menu for the editing state as it is now: 160 with a selection, else 147 in the
    // main window and 158 in an in-place frame.
    int ContextMenuId() const;
    QMenu* CreateContextMenu(int id);

    // Cut, Copy and Paste act on the text of the page's text editor that has the focus, otherwise on
    // the notes: a cut deletes only what reached the clipboard.
    void OnEditCut();
    void OnEditCopy();
    void OnEditPaste();
    // The text editor of the view that has the keyboard focus, if one has.
    CMetaEdit* FocusedTextEditor() const;
    void OnEditUndo();
    void OnEditRedo();
    void OnToggleComplex();
    void OnInsertWhitespace();
    void OnSelectAll();
    // Enter Lyrics from the first selected note, else the note at the insertion point.
    void OnEnterLyrics();

private:
    void BindCommands();
    void BindClipboardCommands();
    void OnUpdateEditCut(QAction* action);
    void OnUpdateEditCopy(QAction* action);
    void OnUpdateEditPaste(QAction* action);
    void OnUpdateEditUndo(QAction* action);
    void OnUpdateEditRedo(QAction* action);
    void OnUpdateToggleComplex(QAction* action);
    void OnUpdateInsertWhitespace(QAction* action);
    void OnUpdateSelectAll(QAction* action);
    void OnUpdateEnterLyrics(QAction* action);
    // Whether the key is a shortcut of one of the window's commands, enabled or not.
    bool IsCommandKey(const QKeyEvent* event) const;
    void Extend(CChantEditor::Extend how);
    void EnterFromInputBar(int step);
    // One record at the insertion point; a full chant is told in the status bar.
    void Enter(char glyph, int flags, int step);
    // Says in the status bar that the chant is full; what, when given, tells what did not go in.
    void ShowChantFull(const QString& what);
    void Move(void (CChantEditor::*move)());
    void SetInputBar(CInputBarLink* bar);
    void OnLButtonDown(QPoint p);
    void OnTrackingDone(bool band);
    void OnRButtonDown(QPoint p, QPoint global);
    QAction* FrameCommand(int id) const;
    CChantEditor& Editor() const;
    CCommandTable& Commands() const;

    CNMAView& m_view;
    CTracker m_tracker;
    // Notes, clefs and pastes wait here while a modal dialog runs.
    CModalHold m_hold;
    CInputBarLink* m_pInputBar = nullptr;
    QMetaObject::Connection m_inputBarGone;
};
