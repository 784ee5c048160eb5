#pragma once
// Undo and redo of a document: one QUndoStack per document, whose clean state is the document's
// modified mark. An edit opens a CEditScope, changes the document, and the scope's end turns the
// difference into one undo step that keeps only what changed: the records of one range, the clef,
// the texts, the settings block, the lyric anchors. Undoing or redoing tells every editor of the
// document, so each view lays itself out again and the one that made the edit gets its insertion
// point and selection back. The step itself is a CChantCommand (ChantCommand.h).
//
// While the document keeps its lyrics under their notes, the end of a scope that changed the layout
// (records, clef, settings) moves the anchors with the records and writes the lyric lines again for
// the new layout, within the same step; a lyric line typed derives the anchors from the lines. Both
// go through the lyric anchoring service (LyricAnchoring.h).
#include "NoteDef.h"
#include "Notation.h"
#include "Rect.h"

#include <QList>
#include <QObject>
#include <QString>

#include <vector>

class CChantPage;
class CEditScope;
class CNMADoc;
class QUndoStack;

// Where an editor stood: restored with the edit it was taken around.
struct tagEditState {
    int nInsertPos = 0;
    int bSelection = 0;
    tagRect rcSelection;
    QList<tagNoteDef> lstSelection;
};

// What an undo step changed, so that editors refresh no more than they need.
enum EditParts : unsigned {
    EDIT_NOTES = 1,    // records or clef
    EDIT_TEXTS = 2,    // title, mode, initial letter, lyrics
    EDIT_SETTINGS = 4, // page, fonts, show switches, spacing
    EDIT_CLEF = 8,     // the opening clef (with EDIT_NOTES)
};

class IEditListener {
public:
    virtual ~IEditListener() = default;
    // An undo or redo put the document back. state is the listener's own, when it made the edit.
    virtual void OnEditRestored(unsigned parts, const tagEditState* state) = 0;
    // Another listener of the document (another view) made an edit: what it changed is shown anew.
    virtual void OnEditElsewhere(unsigned parts) = 0;
    // The lyric lines were written again for a new layout: editors show them.
    virtual void OnLyricsRebuilt() {}
};

class CDocumentEdits : public QObject {
    Q_OBJECT
public:
    // The document's edits, made on first use and owned by the document.
    static CDocumentEdits& Of(CNMADoc* doc);

    QUndoStack& Stack() const { return *m_pStack; }
    CNMADoc* Document() const { return m_pDoc; }

    void AddListener(IEditListener* listener);
    void RemoveListener(IEditListener* listener);

    // While a scope is open or a step is being undone, changes are not steps of their own.
    bool IsRecording() const { return m_nScopes > 0; }
    // For the undo steps.
    void Restored(IEditListener* origin, unsigned parts, const tagEditState& state);
    // For the edits: every listener but the one that made the edit hears of it.
    void Committed(IEditListener* origin, unsigned parts);
    // For the edits that wrote the lyric lines again: origin's editors show them.
    void LyricsRebuilt(IEditListener* origin);
    void BeginQuiet() { ++m_nScopes; }
    void EndQuiet() { --m_nScopes; }

private:
    friend class CEditScope;
    explicit CDocumentEdits(CNMADoc* doc);

    CNMADoc* m_pDoc;
    QUndoStack* m_pStack;
    std::vector<IEditListener*> m_listeners;
    int m_nScopes = 0;
    const CEditScope* m_pOpenScope = nullptr;
};

// One edit of a document, from construction to destruction (or Commit). Changes of the texts alone
// made outside any scope (typing in a text editor) are steps of their own through CommitTexts.
// Scopes never nest: one opened while another of the document is open makes no step of its own,
// and what it changes is recorded once, in the open one's step.
class CEditScope {
public:
    // page: the page the edit is laid out on, which the lyric lines follow; without one the lyrics
    // stay as they are.
    CEditScope(CNMADoc* doc, IEditListener* origin, const tagEditState& before, const QString& text,
        const CChantPage* page = nullptr);
    ~CEditScope();
    CEditScope(const CEditScope&) = delete;
    CEditScope& operator=(const CEditScope&) = delete;

    // The editor's state after the edit, restored by a redo.
    void SetStateAfter(const tagEditState& after) { m_after = after; }
    // The first record the edit can change: among equal neighbours, where a record went in or out.
    void SetEditRecord(int record) { m_nEditRecord = record; }
    // Steps pushed with the same key (not 0) become one undo step, as typed text does.
    void SetMergeKey(int key) { m_nMergeKey = key; }
    // Pushes the step, if anything changed; a scope that changed nothing leaves the modified mark
    // as it found it.
    void Commit();

    // The texts before a change that the text editors of origin made, pushed as a step that merges
    // with origin's next one of the same text. A changed lyric line derives the anchors again on page.
    static void CommitTexts(CNMADoc* doc, IEditListener* origin, const tagChantTexts& oldTexts,
        const CChantPage* page = nullptr);

    struct Snapshot;

private:
    CNMADoc* m_pDoc;
    IEditListener* m_pOrigin;
    const CChantPage* m_pPage;
    tagEditState m_before, m_after;
    int m_nEditRecord = 0;
    int m_nMergeKey = 0;
    QString m_strText;
    bool m_bWasModified;
    bool m_bDone = false;
    Snapshot* m_pSnapshot;
};
