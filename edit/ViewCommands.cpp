// The editing commands of a view: undo and redo, Make Complex, Insert Whitespace, and Cut, Copy and
// Paste on the text of a focused text editor, else on the notes.
#include "ViewController.h"

#include "CommandIds.h"
#include "DocumentEdits.h"
#include "LyricEntryField.h"
#include "MetaEdit.h"
#include "NMADoc.h"
#include "NMAView.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QUndoStack>

void CViewController::BindCommands()
{
    CCommandTable& t = Commands();
    t.Add(ID_EDIT_UNDO, this, &CViewController::OnEditUndo, &CViewController::OnUpdateEditUndo);
    t.Add(ID_EDIT_REDO, this, &CViewController::OnEditRedo, &CViewController::OnUpdateEditRedo);
    t.Add(ID_MAKE_COMPLEX, this, &CViewController::OnToggleComplex, &CViewController::OnUpdateToggleComplex);
    t.Add(ID_INSERT_WHITESPACE, this, &CViewController::OnInsertWhitespace,
        &CViewController::OnUpdateInsertWhitespace);
    t.Add(ID_EDIT_SELECT_ALL, this, &CViewController::OnSelectAll, &CViewController::OnUpdateSelectAll);
    t.Add(ID_EDIT_ENTER_LYRICS, this, &CViewController::OnEnterLyrics, &CViewController::OnUpdateEnterLyrics);
    BindClipboardCommands();
    QUndoStack& stack = CDocumentEdits::Of(m_view.GetDocument()).Stack();
    connect(&stack, &QUndoStack::indexChanged, &t, &CCommandTable::stateChanged);
}

void CViewController::OnEditUndo()
{
    Editor().Undo();
}

void CViewController::OnUpdateEditUndo(QAction* action)
{
    action->setEnabled(Editor().CanUndo());
}

void CViewController::OnEditRedo()
{
    Editor().Redo();
}

void CViewController::OnUpdateEditRedo(QAction* action)
{
    action->setEnabled(Editor().CanRedo());
}

void CViewController::OnToggleComplex()
{
    Editor().ToggleComplex();
}

void CViewController::OnUpdateToggleComplex(QAction* action)
{
    action->setText(Editor().IsSelectionComplex() ? QStringLiteral("Make Simple") : QStringLiteral("Make Complex"));
    // Without a selection there is nothing to join or split: the item and Ctrl+J do nothing.
    action->setEnabled(Editor().m_bSelection && !Editor().m_lstSelection.isEmpty());
}

void CViewController::OnInsertWhitespace()
{
    Editor().InsertWhitespace();
}

void CViewController::OnUpdateInsertWhitespace(QAction* action)
{
    action->setEnabled(Editor().CanInsertWhitespace());
}

void CViewController::OnSelectAll()
{
    if (CMetaEdit* edit = FocusedTextEditor()) {
        edit->selectAll();
        return;
    }
    Editor().SelectAll();
    m_view.PlaceCaret();
    m_view.SetCaretVisible(!Editor().m_bSelection);
    m_view.viewport()->update();
}

void CViewController::OnUpdateSelectAll(QAction* action)
{
    action->setEnabled(FocusedTextEditor() || m_view.GetDocument()->m_notation.m_nCount > 0);
}

void CViewController::OnEnterLyrics()
{
    CChantEditor& editor = Editor();
    const CNotation& n = m_view.GetDocument()->m_notation;
    const int x = editor.m_lstSelection.isEmpty() ? editor.m_nInsertPos : editor.m_lstSelection.first().rect.left;
    // The caret at the end stands after the last note: that note is the one meant.
    const int record = x >= n.GetEndX() ? n.m_nCount - 1 : n.IndexFromX(x);
    if (editor.ClearSelection())
        m_view.viewport()->update();
    CLyricEntryField::Open(m_view, record);
}

void CViewController::OnUpdateEnterLyrics(QAction* action)
{
    action->setEnabled(CLyricEntry::StopAtOrAfter(Editor(), 0) >= 0);
}

void CViewController::BindClipboardCommands()
{
    CCommandTable& t = Commands();
    t.Add(ID_EDIT_CUT, this, &CViewController::OnEditCut, &CViewController::OnUpdateEditCut);
    t.Add(ID_EDIT_COPY, this, &CViewController::OnEditCopy, &CViewController::OnUpdateEditCopy);
    t.Add(ID_EDIT_PASTE, this, &CViewController::OnEditPaste, &CViewController::OnUpdateEditPaste);
    // Paste follows what any program puts on the clipboard; all three follow the focus between
    // the notes and the text editors.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, &t, &CCommandTable::stateChanged);
    // (The table as the receiver: the connection goes with it, before the view's widget is torn down.)
    connect(qApp, &QApplication::focusChanged, &t, [this](QWidget* old, QWidget* now) {
        // Focus going nowhere (the window closing, another program) changes nothing to refresh.
        const auto inView = [this](QWidget* w) { return w == &m_view || m_view.isAncestorOf(w); };
        if (now && (inView(now) || (old && inView(old))))
            emit Commands().stateChanged();
    });
}

CMetaEdit* CViewController::FocusedTextEditor() const
{
    auto* edit = qobject_cast<CMetaEdit*>(m_view.window()->focusWidget());
    return edit && m_view.viewport()->isAncestorOf(edit) ? edit : nullptr;
}

void CViewController::OnEditCut()
{
    if (CMetaEdit* edit = FocusedTextEditor())
        edit->cut();
    else
        Editor().CutToClipboard();
}

void CViewController::OnEditCopy()
{
    if (CMetaEdit* edit = FocusedTextEditor())
        edit->copy();
    else
        Editor().CopySelection();
}

void CViewController::OnEditPaste()
{
    if (CMetaEdit* edit = FocusedTextEditor())
        edit->paste();
    else
        m_hold.Run([this] {
            // A paste that does not fit keeps the clipboard's last notes; say what was left out.
            int offered = 0;
            const int inserted = Editor().PasteClipboard(&offered);
            if (inserted < offered)
                ShowChantFull(QStringLiteral(" (%1 of the %2 notes pasted)").arg(inserted).arg(offered));
        });
}

void CViewController::OnUpdateEditCut(QAction* action)
{
    const CMetaEdit* edit = FocusedTextEditor();
    action->setEnabled(edit ? edit->hasSelectedText() && !edit->isReadOnly() : bool(Editor().m_bSelection));
}

void CViewController::OnUpdateEditCopy(QAction* action)
{
    const CMetaEdit* edit = FocusedTextEditor();
    action->setEnabled(edit ? edit->hasSelectedText() : bool(Editor().m_bSelection));
}

void CViewController::OnUpdateEditPaste(QAction* action)
{
    if (const CMetaEdit* edit = FocusedTextEditor()) {
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        action->setEnabled(!edit->isReadOnly() && data && data->hasText());
    } else {
        action->setEnabled(Editor().Clipboard().HasRecords());
    }
}
