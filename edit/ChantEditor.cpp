/*
 * Turns keys, clipboard commands and undo notices into changes of the document's notation and of
 * one view's insertion point and selection. An edit runs inside Edit, which records the state
 * before and after as one undo step, and its change ends in RelayoutAndRedraw, which refits the
 * lines before placing the insertion point. The selection holds copies of records, not indices, so
 * the records are found again by their strip x. Steps undone or made in another view come back
 * through the listener methods, which refit the lines and then clamp the insertion point again.
 */
#include "ChantEditor.h"

#include "ChantPage.h"
#include "NMADoc.h"

#include <QUndoStack>

#include <algorithm>
#include <cstdint>
#include <utility>

// The editor listens to the document's edits from here until its destructor, which still uses the
// document, so the document must outlive the editor; so must the page and a clipboard passed in,
// both held by reference.
CChantEditor::CChantEditor(CNMADoc* doc, CChantPage& page, IChantEditorHost* host, neumora::INoteClipboard* clipboard)
    : m_pDoc(doc)
    , m_page(page)
    , m_pHost(host)
    , m_clipboard(clipboard ? *clipboard : neumora::SystemNoteClipboard())
{
    CDocumentEdits::Of(doc).AddListener(this);
}

CChantEditor::~CChantEditor()
{
    CDocumentEdits::Of(m_pDoc).RemoveListener(this);
}

bool CChantEditor::HitTest(QPoint p, QPoint& strip) const
{
    strip = QPoint(0, 0);
    bool found = false;
    for (int i = 0; i < m_page.m_nLines; ++i) {
        const tagLineDef& l = m_page.m_lines[i];
        const tagRect r = l.rcNotes.Normalized();
        // y grows upward: the normalised rectangle's top is its lower edge.
        if (p.x() >= r.left && p.x() <= r.right && p.y() >= r.top && p.y() <= r.bottom) {
            // Offsets are taken from the stored rectangle, not the normalised one. With notes
            // starting at page x 100 and strip start 500, a point at x 130 is strip x 530.
            strip = QPoint(p.x() - l.rcNotes.left + l.nStripStart, p.y() - l.rcNotes.top);
            found = true;
        }
    }
    return found;
}

bool CChantEditor::StripToPoint(int x, int dy, QPoint& point) const
{
    for (int i = 0; i < m_page.m_nLines; ++i) {
        const tagLineDef& l = m_page.m_lines[i];
        // The sum is widened so that a large capacity cannot overflow int. A position on the
        // border of two lines belongs to the earlier one: with lines covering 0 to 500 and 500 to
        // 1000, x 500 is the right end of the first.
        if (std::int64_t(l.nStripStart) + l.nCapacity >= x) {
            point = QPoint(l.rcNotes.left + x - l.nStripStart, l.rcNotes.top + dy);
            return true;
        }
    }
    point = QPoint(0, 0);
    return false;
}

void CChantEditor::SetInsertionPoint(int x)
{
    const int limit = std::min(m_page.GetLaidOutLength(), m_pDoc->m_notation.GetEndX());
    // A negative limit is raised to 0, since std::clamp needs its bounds in order. With 800 laid
    // out and the notes ending at 1000, a request for 900 becomes 800 before it is snapped.
    x = std::clamp(x, 0, std::max(limit, 0));
    m_nInsertPos = m_pDoc->m_notation.SnapToNoteStart(x);
}

void CChantEditor::MoveInsertionPoint(int x)
{
    ClearSelection();
    SetInsertionPoint(x);
}

bool CChantEditor::ClearSelection()
{
    // The flag alone decides: when it is 0, a filled list or band is left as it is, so code that
    // fills the list must set the flag too.
    if (!m_bSelection)
        return false;
    m_bSelection = 0;
    m_rcSelection = tagRect{};
    m_lstSelection.clear();
    m_nSelectAnchor = -1;
    return true;
}

bool CChantEditor::SelectTrackedRect(const tagRect& band)
{
    m_rcSelection = band;
    m_bSelection = 1;
    m_lstSelection.clear();
    QPoint from, to;
    // The band is in page units and the records in strip units, so both corners are converted
    // before they are compared.
    HitTest(QPoint(band.left, band.top), from);
    HitTest(QPoint(band.right, band.bottom), to);
    m_pDoc->m_notation.SelectInRect(tagRect{from.x(), from.y(), to.x(), to.y()}, m_lstSelection);
    if (m_lstSelection.isEmpty()) {
        m_bSelection = 0;
        m_rcSelection = tagRect{};
        return false;
    }
    return true;
}

bool CChantEditor::IsSelectionComplex() const
{
    // One record of a complex neume is enough, so ToggleComplex splits a mixed selection instead
    // of joining it.
    return std::any_of(m_lstSelection.begin(), m_lstSelection.end(),
        [](const tagNoteDef& n) { return n.complexPart != CP_SINGLE; });
}

QPoint CChantEditor::CaretPoint() const
{
    QPoint p;
    StripToPoint(m_nInsertPos, 0, p);
    return p;
}

tagEditState CChantEditor::State() const
{
    return tagEditState{m_nInsertPos, m_bSelection, m_rcSelection, m_lstSelection};
}

template <class F> void CChantEditor::Edit(const QString& text, F change)
{
    // Repainting must start at the leftmost place touched, while the edit record follows the
    // selection alone. With the insertion point at 50 and selected notes at 120 and 160, the dirty
    // start is 50 but the edit record is the one at 120.
    m_nDirtyFrom = m_nInsertPos;
    int editX = m_lstSelection.isEmpty() ? m_nInsertPos : m_lstSelection.first().rect.left;
    for (const tagNoteDef& n : m_lstSelection) {
        m_nDirtyFrom = std::min(m_nDirtyFrom, n.rect.left);
        editX = std::min(editX, n.rect.left);
    }
    // A selection is where the edit happens; without one, the insertion point.
    m_nEditRecord = m_pDoc->m_notation.IndexFromX(editX);
    CEditScope scope(m_pDoc, this, State(), text, &m_page);
    change();
    // Read only after the change has run, because BackspaceKey moves the edit record; the state
    // after likewise includes where the tail put the insertion point.
    scope.SetEditRecord(m_nEditRecord);
    scope.SetStateAfter(State());
}

void CChantEditor::RelayoutAndRedraw(int x)
{
    if (m_pHost)
        m_pHost->CommitTextFields();
    else
        m_pDoc->NotationChanged();
    if (m_pHost)
        m_pHost->UpdateLineCount();
    else
        m_page.UpdateLineCount();
    // Comes after the relayout and the line count, since the clamp reads the laid-out length and
    // the end of the strip.
    MoveInsertionPoint(x);
    if (m_pHost)
        m_pHost->Invalidate(std::min(x, m_nDirtyFrom));
    // Back to 0, so that a call made outside Edit repaints everything.
    m_nDirtyFrom = 0;
}

bool CChantEditor::EnterNote(char glyph, int flags, int step)
{
    int advance = 0;
    Edit(QStringLiteral("Note"), [&] {
        CNotation& n = m_pDoc->m_notation;
        advance = n.AddNote(n.IndexFromX(m_nInsertPos), glyph, flags, step);
        // A full store gives an advance of 0: the insertion point stays and the caller gets false,
        // but the tail still runs.
        m_nInsertPos += advance;
        UpdateAfterEdit();
    });
    return advance != 0;
}

void CChantEditor::SetClef(bool isDo, int line)
{
    Edit(QStringLiteral("Clef"), [&] {
        m_nDirtyFrom = 0; // every note moves
        m_pDoc->m_notation.SetClef(isDo ? 1 : 0, 0, line);
        UpdateAfterEdit();
    });
}

void CChantEditor::DeleteKey()
{
    Edit(QStringLiteral("Delete"), [&] {
        // Kept because the tail puts the insertion point back here, also after a selection is
        // deleted, where it does not jump to the selection's start.
        const int x = m_nInsertPos;
        CNotation& n = m_pDoc->m_notation;
        if (m_bSelection)
            DeleteSelection();
        else
            n.DeleteNote(n.IndexFromX(x));
        RelayoutAndRedraw(x);
    });
}

void CChantEditor::BackspaceKey()
{
    Edit(QStringLiteral("Delete"), [&] {
        const int x = m_nInsertPos;
        CNotation& n = m_pDoc->m_notation;
        if (m_bSelection) {
            DeleteSelection();
            RelayoutAndRedraw(x);
            return;
        }
        // The record that goes is the one before the insertion point, so the edit record computed
        // by Edit is replaced. With the insertion point at 340 and an advance of 40, the tail gets
        // 300 and repaints from there, although the dirty start is 340.
        m_nEditRecord = n.IndexFromX(x) - 1;
        const int advance = n.DeleteNote(m_nEditRecord);
        RelayoutAndRedraw(x - advance);
    });
}

bool CChantEditor::CanInsertWhitespace() const
{
    int index = 0;
    const tagNoteDef* note = nullptr;
    return std::as_const(m_pDoc->m_notation).FindNoteAt(m_nInsertPos, index, note);
}

bool CChantEditor::InsertWhitespace()
{
    // The check comes first, so an empty chant opens no undo step.
    return CanInsertWhitespace() && EnterNote(GLYPH_SPACER, 0, 0);
}

void CChantEditor::LeftKey()
{
    // One unit to the left falls inside the previous note, whose start is the snap's result: from
    // 300, with a note over 260 to 300, 299 gives 260. At the strip's start the clamp keeps 0.
    MoveInsertionPoint(m_pDoc->m_notation.SnapToNoteStart(m_nInsertPos - 1));
}

void CChantEditor::RightKey()
{
    MoveInsertionPoint(m_pDoc->m_notation.NextNoteStop(m_nInsertPos));
}

void CChantEditor::HomeKey()
{
    MoveInsertionPoint(0);
}

void CChantEditor::EndKey()
{
    MoveInsertionPoint(m_pDoc->m_notation.GetEndX());
}

void CChantEditor::DeleteSelection()
{
    CNotation& n = m_pDoc->m_notation;
    // From the right, so that the left edges of the copies still to go stay true.
    while (!m_lstSelection.isEmpty()) {
        const tagNoteDef copy = m_lstSelection.takeLast();
        n.DeleteNote(n.IndexFromX(copy.rect.left));
    }
    // The list is empty by now but the flag is still set, so this also resets the band and the
    // anchor.
    ClearSelection();
}

// Needs a non-empty selection, since first() is not allowed on an empty list; the callers check
// this.
void CChantEditor::DeleteSelectionInPlace()
{
    // Where the selected notes began, whichever way the band was dragged; snapped again, since
    // past the end of the shorter strip a record would go in before the last one.
    const int start = m_lstSelection.first().rect.left;
    DeleteSelection();
    SetInsertionPoint(start);
}

int CChantEditor::InsertRecords(const QList<tagNoteDef>& records)
{
    CNotation& n = m_pDoc->m_notation;
    int x = m_nInsertPos, inserted = 0;
    // Each goes in front of the ones before it, so they end up in their order.
    for (qsizetype i = records.size() - 1; i >= 0; --i) {
        // The insertion point stays fixed during the loop while x adds up the advances. For
        // records A (30 wide) and B (20 wide) at 300, B goes in at 300, then A at 300 in front of
        // it, and x ends at 350.
        const int advance = n.InsertNote(n.IndexFromX(m_nInsertPos), neumora::ContentOf(records[i]));
        x += advance;
        inserted += advance != 0;
    }
    m_nInsertPos = x;
    return inserted;
}

void CChantEditor::CutSelection()
{
    if (!m_bSelection || m_lstSelection.isEmpty())
        return;
    Edit(QStringLiteral("Cut"), [&] {
        DeleteSelectionInPlace();
        UpdateAfterEdit();
    });
}

int CChantEditor::PasteRecords(const QList<tagNoteDef>& records)
{
    int inserted = 0;
    Edit(QStringLiteral("Paste"), [&] {
        if (m_bSelection && !m_lstSelection.isEmpty())
            DeleteSelectionInPlace();
        inserted = InsertRecords(records);
        UpdateAfterEdit();
    });
    return inserted;
}

void CChantEditor::ToggleComplex()
{
    if (m_lstSelection.isEmpty())
        return;
    const bool split = IsSelectionComplex();
    Edit(split ? QStringLiteral("Make Simple") : QStringLiteral("Make Complex"), [&] {
        // A copy, because the deletion below empties the selection list.
        QList<tagNoteDef> working = m_lstSelection;
        DeleteSelectionInPlace();
        if (split)
            CNotation::MakeSimple(working);
        else
            CNotation::MakeComplex(working);
        m_lstSelection = working;
        // Without the flag the tail's ClearSelection would return early and leave these copies in
        // the list.
        m_bSelection = 1;
        // The rebuilt notes pass through the clipboard; they go back in from the working list,
        // which is what the clipboard holds, so that a clipboard that refused them loses nothing.
        m_clipboard.CopyRecords(m_lstSelection);
        InsertRecords(working);
        UpdateAfterEdit();
    });
}

bool CChantEditor::CopySelection()
{
    if (!m_bSelection || m_lstSelection.isEmpty())
        return false;
    return m_clipboard.CopyRecords(m_lstSelection);
}

bool CChantEditor::CutToClipboard()
{
    if (!CopySelection())
        return false;
    CutSelection();
    return true;
}

int CChantEditor::PasteClipboard(int* offered)
{
    // A clipboard without a whole record leaves the selection too.
    const QList<tagNoteDef> records = m_clipboard.ReadRecords();
    // Set before the early return, so the caller also learns of 0. If 5 were offered and 3 is the
    // answer, the store took only 3.
    if (offered)
        *offered = int(records.size());
    return records.isEmpty() ? 0 : PasteRecords(records);
}

bool CChantEditor::CanUndo() const
{
    return CDocumentEdits::Of(m_pDoc).Stack().canUndo();
}

bool CChantEditor::CanRedo() const
{
    return CDocumentEdits::Of(m_pDoc).Stack().canRedo();
}

void CChantEditor::Undo()
{
    // Only the document changes here; the insertion point, selection and lines follow when the
    // step reports to the listeners.
    CDocumentEdits::Of(m_pDoc).Stack().undo();
}

void CChantEditor::Redo()
{
    CDocumentEdits::Of(m_pDoc).Stack().redo();
}

// The caller owns the scope and must pass it to EndEdit once, which records the state after the
// change before deleting it.
CEditScope* CChantEditor::BeginEdit(const QString& text)
{
    return new CEditScope(m_pDoc, this, State(), text, &m_page);
}

void CChantEditor::EndEdit(CEditScope* scope)
{
    scope->SetStateAfter(State());
    delete scope;
}

void CChantEditor::OnLyricsRebuilt()
{
    if (m_pHost)
        m_pHost->ReloadTexts();
}

void CChantEditor::OnEditRestored(unsigned parts, const tagEditState* state)
{
    if (m_pHost) {
        // The editors first: a rebuild commits what they show.
        if (parts & EDIT_TEXTS)
            m_pHost->ReloadTexts();
        if (parts & EDIT_SETTINGS)
            m_pHost->RebuildLayout();
        m_pHost->UpdateLineCount();
    } else {
        m_page.UpdateLineCount();
    }
    // Also drops the key selection's anchor, which the restored state does not carry.
    ClearSelection();
    if (state) {
        SetInsertionPoint(state->nInsertPos);
        m_bSelection = state->bSelection;
        m_rcSelection = state->rcSelection;
        m_lstSelection = state->lstSelection;
    } else {
        // No state came with the step, so the view keeps its own place, clamped again because the
        // strip may now be shorter.
        SetInsertionPoint(m_nInsertPos);
    }
    if (m_pHost) {
        if (parts & EDIT_CLEF)
            m_pHost->ClefChanged();
        m_pHost->Invalidate();
    }
}

void CChantEditor::OnEditElsewhere(unsigned parts)
{
    // A change of texts alone moves no note, so the selection and insertion point survive it. A
    // clef change is reported together with EDIT_NOTES, so the early return below does not skip
    // it.
    const bool layout = parts & (EDIT_NOTES | EDIT_SETTINGS);
    if (m_pHost) {
        if (parts & EDIT_TEXTS)
            m_pHost->ReloadTexts();
        if (parts & EDIT_SETTINGS)
            m_pHost->RebuildLayout();
        if (layout)
            m_pHost->UpdateLineCount();
    } else if (layout) {
        m_page.UpdateLineCount();
    }
    if (!layout)
        return;
    ClearSelection();
    SetInsertionPoint(m_nInsertPos);
    if (m_pHost) {
        if (parts & EDIT_CLEF)
            m_pHost->ClefChanged();
        m_pHost->Invalidate();
    }
}
