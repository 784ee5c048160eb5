#pragma once
// The editing state of one chant view and the operations on it, without a window: the insertion
// point, the selection, hit testing between page points and strip positions, note entry, deleting,
// moving, joining and splitting, undo and redo. Points are in layout units (y up); the view converts
// window pixels with its prepared context, draws the caret and the band, and carries out what the
// host interface asks, so tests drive all of it with plain numbers.
//
// The clipboard's commands: CopySelection, CutToClipboard (CutSelection once the copy reached the
// clipboard) and PasteClipboard (PasteRecords with the clipboard's records, NoteClipboard.h); a cut
// and a paste are one undo step each, their tail (UpdateAfterEdit) included.
#include "DocumentEdits.h"
#include "NoteClipboard.h"
#include "NoteDef.h"
#include "Rect.h"

#include <QList>
#include <QPoint>

class CChantPage;
class CNMADoc;

// What an edit needs of the window it is made in.
class IChantEditorHost {
public:
    virtual ~IChantEditorHost() = default;
    // The texts of the editors into the chant; the store is laid out again and the document marked.
    virtual void CommitTextFields() = 0;
    // Staff lines added or removed for the new strip (and their text editors with them).
    virtual void UpdateLineCount() = 0;
    // The editors show the chant's texts again (after an undo).
    virtual void ReloadTexts() = 0;
    // The whole layout again, for changed settings.
    virtual void RebuildLayout() = 0;
    // Repaint from the staff line that shows strip x on (0: everything): what lies before an edit
    // does not change.
    virtual void Invalidate(int fromStripX = 0) = 0;
    // The chant's opening clef changed other than by the input bar (an undo, a redo, another view):
    // the bar shows the clef it enters notes against.
    virtual void ClefChanged() {}
};

class CChantEditor : public IEditListener {
public:
    // Without a host the editor commits by relaying out the store and only keeps the page's lines.
    // Without a clipboard it uses the system's.
    CChantEditor(CNMADoc* doc, CChantPage& page, IChantEditorHost* host = nullptr,
        neumora::INoteClipboard* clipboard = nullptr);
    ~CChantEditor() override;
    CChantEditor(const CChantEditor&) = delete;
    CChantEditor& operator=(const CChantEditor&) = delete;

    CNMADoc* GetDocument() const { return m_pDoc; }
    CChantPage& Page() const { return m_page; }
    neumora::INoteClipboard& Clipboard() const { return m_clipboard; }

    // The insertion point: a strip x, always 0, a record's left edge or the end of the strip.
    int m_nInsertPos = 0;
    // A selection exists (also while a band is dragged); its band in layout units, and copies of
    // the selected records in strip order.
    int m_bSelection = 0;
    tagRect m_rcSelection;
    QList<tagNoteDef> m_lstSelection;

    // Which staff line holds the page point, and where on the strip: x, and dy from the top of the
    // staff band. Every edge of a notes rectangle counts as inside; the last line that holds the point
    // wins where rectangles overlap. (0, 0) and false on no line.
    bool HitTest(QPoint point, QPoint& strip) const;
    // A page point left of a staff line's notes (on its clef, or between the clef and the first
    // note) as the point at the notes' left edge: the line's start. False, and p unchanged, elsewhere.
    bool ToLineStart(QPoint& p) const;
    // Where on the page a strip position lies: on the first line whose strip start plus capacity
    // reaches x; (0, 0) and false when none does.
    bool StripToPoint(int x, int dy, QPoint& point) const;
    // Clamps x to the strip and to the laid-out lines, then snaps it to a record's left edge.
    void SetInsertionPoint(int x);
    // ClearSelection, then SetInsertionPoint.
    void MoveInsertionPoint(int x);
    // Removes the selection; false when there was none (nothing changed).
    bool ClearSelection();
    // The band the tracker left behind becomes the selection; false when it covered no record (there
    // is then no selection).
    bool SelectTrackedRect(const tagRect& band);
    bool IsSelectionComplex() const;
    // The caret's place on the page: the top of the staff band at the insertion point.
    QPoint CaretPoint() const;

    // A note at the insertion point, which moves past it; false when the store is full.
    bool EnterNote(char glyph, int flags, int step);
    // The chant's opening clef (Do when isDo), without a flat; every note moves to its new height.
    void SetClef(bool isDo, int line);
    // Delete and Backspace: the selection, else the note right (Delete) or left of the insertion point.
    void DeleteKey();
    void BackspaceKey();
    // Left, Right, Home, End: the insertion point moves and the selection goes.
    void LeftKey();
    void RightKey();
    void HomeKey();
    void EndKey();
    // Insert Whitespace: a spacer (room that prints nothing) at the insertion point, as one edit,
    // the insertion point after it. False when no record is at the insertion point (an empty
    // chant) or the store is full.
    bool InsertWhitespace();
    bool CanInsertWhitespace() const;
    // Shift+Left, Shift+Right, Shift+Home, Shift+End: the insertion point moves as without Shift (Home
    // and End to its staff line's ends) and the notes between it and where the selection began are
    // selected. A selection made with the mouse grows from its end on the key's side.
    enum class Extend { Left, Right, LineStart, LineEnd };
    void ExtendSelection(Extend how);
    // Select All: every note, the insertion point at the end; false for an empty chant.
    bool SelectAll();
    // The notes whose left edges lie from one strip x to another (either order) become the
    // selection, as a band over their staff lines; none when no note starts there.
    bool SelectBetween(int fromX, int toX);

    // Make Complex or Make Simple on the selection; the rebuilt notes go in at the insertion point.
    // copy, when given, takes them first (the clipboard).
    void ToggleComplex();
    // The selected records themselves, in strip order, leave the store; the selection is cleared.
    void DeleteSelection();
    // The same, with the insertion point put where the selection began, for notes that take its
    // place (a paste, the rebuilt neume) or come back there (a paste after a cut).
    void DeleteSelectionInPlace();
    // Records at the insertion point, in their order; the insertion point moves past them. Their
    // boxes are laid out anew, never taken as given. Answers how many went in (a full store drops
    // the first ones).
    int InsertRecords(const QList<tagNoteDef>& records);

    // Cut: the selected notes leave the chant, the insertion point where they began, as one undo
    // step; nothing without a selection.
    void CutSelection();
    // Paste: a selection is replaced, then the records go in at the insertion point, as one undo
    // step. Answers how many went in.
    int PasteRecords(const QList<tagNoteDef>& records);

    // Copy: the selected records onto the clipboard, the selection unchanged. False when there is
    // no selection or the clipboard did not take them.
    bool CopySelection();
    // Copy, then Cut only once the notes are on the clipboard: false, and nothing changed, when the
    // copy failed.
    bool CutToClipboard();
    // PasteRecords with the clipboard's records; none (and nothing changed, the selection kept)
    // when the clipboard holds no whole record. A store that fills up keeps the last ones.
    // offered, when given, takes how many records the clipboard held.
    int PasteClipboard(int* offered = nullptr);

    // The common tail of every edit: texts committed, lines fitted, selection cleared, insertion
    // point put at x (clamped and snapped), view invalidated.
    void RelayoutAndRedraw(int x);
    void UpdateAfterEdit() { RelayoutAndRedraw(m_nInsertPos); }

    // One step of the document's undo stack, whichever view made it.
    bool CanUndo() const;
    bool CanRedo() const;
    void Undo();
    void Redo();
    tagEditState State() const;

    // An undo step made by the caller around its own change of the document (Options, Page Setup).
    CEditScope* BeginEdit(const QString& text);
    void EndEdit(CEditScope* scope);

    void OnEditRestored(unsigned parts, const tagEditState* state) override;
    // The texts shown again; after a change of the notes or settings the lines follow and the
    // selection goes (its copies may no longer be the records at their places).
    void OnEditElsewhere(unsigned parts) override;
    void OnLyricsRebuilt() override;

private:
    template <class F> void Edit(const QString& text, F change);

    CNMADoc* m_pDoc;
    CChantPage& m_page;
    IChantEditorHost* m_pHost;
    neumora::INoteClipboard& m_clipboard;
    int m_nDirtyFrom = 0; // the first strip x the edit under way can change
    int m_nEditRecord = 0; // and the first record
    int m_nSelectAnchor = -1; // where a selection made with the keys began (strip x), else -1
};
