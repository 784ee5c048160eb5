// The view's Cut, Copy and Paste: on the text of a focused text editor, else on the notes.
#include "NMAView.h"

#include "CommandIds.h"
#include "MetaEdit.h"
#include "NoteClipboard.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>

void CNMAView::BindClipboardCommands()
{
    CCommandTable& t = m_commandTable;
    t.Add(ID_EDIT_CUT, this, &CNMAView::OnEditCut, &CNMAView::OnUpdateEditCut);
    t.Add(ID_EDIT_COPY, this, &CNMAView::OnEditCopy, &CNMAView::OnUpdateEditCopy);
    t.Add(ID_EDIT_PASTE, this, &CNMAView::OnEditPaste, &CNMAView::OnUpdateEditPaste);
    // Paste follows what any program puts on the clipboard; all three follow the focus between
    // the notes and the text editors.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, &m_commandTable, &CCommandTable::stateChanged);
    // (The table as the receiver: the connection goes with it, before the view's widget is torn down.)
    connect(qApp, &QApplication::focusChanged, &m_commandTable, [this](QWidget* old, QWidget* now) {
        // Focus going nowhere (the window closing, another program) changes nothing to refresh.
        if (now && (now == this || isAncestorOf(now) || (old && (old == this || isAncestorOf(old)))))
            emit m_commandTable.stateChanged();
    });
}

CMetaEdit* CNMAView::FocusedTextEditor() const
{
    auto* edit = qobject_cast<CMetaEdit*>(window()->focusWidget());
    return edit && viewport()->isAncestorOf(edit) ? edit : nullptr;
}

void CNMAView::OnEditCut()
{
    if (CMetaEdit* edit = FocusedTextEditor())
        edit->cut();
    else
        m_editor.CutToClipboard();
}

void CNMAView::OnEditCopy()
{
    if (CMetaEdit* edit = FocusedTextEditor())
        edit->copy();
    else
        m_editor.CopySelection();
}

void CNMAView::OnEditPaste()
{
    if (CMetaEdit* edit = FocusedTextEditor())
        edit->paste();
    else
        m_editor.PasteClipboard();
}

void CNMAView::OnUpdateEditCut(QAction* action)
{
    const CMetaEdit* edit = FocusedTextEditor();
    action->setEnabled(edit ? edit->hasSelectedText() && !edit->isReadOnly() : bool(m_editor.m_bSelection));
}

void CNMAView::OnUpdateEditCopy(QAction* action)
{
    const CMetaEdit* edit = FocusedTextEditor();
    action->setEnabled(edit ? edit->hasSelectedText() : bool(m_editor.m_bSelection));
}

void CNMAView::OnUpdateEditPaste(QAction* action)
{
    if (const CMetaEdit* edit = FocusedTextEditor()) {
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        action->setEnabled(!edit->isReadOnly() && data && data->hasText());
    } else {
        action->setEnabled(neumora::ClipboardHasRecords());
    }
}
