#pragma once
// One undo step of a document: the parts that an edit changed, each as before and after, put back
// by undo and again by redo. Made by CEditScope (DocumentEdits.h), which compares the document with
// its snapshot; the step tells the document's editors what it restored.
#include "DocumentEdits.h"
#include "DocSettings.h"
#include "Notation.h"
#include "UndoDiff.h"

#include <QUndoCommand>

#include <vector>

// What Options and Page Setup change: the document's settings and the notes' spacing.
struct tagUndoSettings {
    tagDocSettings doc;
    int nSpacing = 0;
    friend bool operator==(const tagUndoSettings&, const tagUndoSettings&) = default;

    static tagUndoSettings Of(const CNMADoc& d);
    void ApplyTo(CNMADoc& d) const;
};

struct tagClef {
    int isDo = 0, flat = 0, line = 0;
    friend bool operator==(const tagClef&, const tagClef&) = default;
};

class CChantCommand : public QUndoCommand {
public:
    CChantCommand(CDocumentEdits& edits, IEditListener* origin, const QString& text);

    // The records [first, first + old.size()) were replaced by new ones.
    bool m_bNotes = false;
    int m_nFirst = 0;
    std::vector<tagNoteDef> m_old, m_new;
    bool m_bClef = false;
    tagClef m_clefOld, m_clefNew;
    unsigned m_nTexts = 0; // which texts changed, by their place in tagChantTexts::kEach
    tagTextChange m_texts[tagChantTexts::kEach.size()];
    bool m_bSettings = false;
    tagUndoSettings m_settingsOld, m_settingsNew;
    // Only the anchors that changed: a step on a long chant keeps a few, not all of them.
    tagAnchorChange m_anchors;
    tagEditState m_before, m_after;
    int m_nMergeKey = 0; // steps of one key become one (0: none)
    // The view whose text editors typed this step; it gets no editing state back on undo, since
    // typing moves no insertion point.
    IEditListener* m_pTypist = nullptr;

    // The texts that differ between was and now, as changes of this step.
    void SetTexts(const tagChantTexts& was, const tagChantTexts& now);
    // Nothing changed: the step is not pushed.
    bool IsEmpty() const;
    // What the step changed, as the editors refresh it.
    unsigned Parts() const;
    // Who made the edit is gone: its state is not restored to anyone.
    void ForgetOrigin(IEditListener* listener);

    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;
    void undo() override { Apply(false); }
    void redo() override;

private:
    bool IsTextsOnly() const { return m_nTexts && !m_bNotes && !m_bClef && !m_bSettings; }
    void Apply(bool forward);

    CDocumentEdits& m_edits;
    IEditListener* m_pOrigin;
    bool m_bFirst = true;
};
