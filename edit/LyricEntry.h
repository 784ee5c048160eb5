#pragma once
// Lyrics entered syllable by syllable, without a window: the text typed is the syllable of one note,
// and the keys step from note to note. The stops are the notes a syllable can stand under (a single
// note or a neume's first note); pausas, clefs, accidentals and spacers are passed by. Each syllable
// is one undo step, merged while it is typed; the lyric lines are written again from the anchors after
// every change, so the page shows each syllable under its note.
//
// Keys: a hyphen ends the syllable and goes on within the word; Space ends the word and goes on;
// Tab goes on leaving the note as it is; Shift+Space, Shift+Tab and Backspace in an empty syllable go
// back; Esc and Return end the entry. On the last note a hyphen or Space is typed into its syllable
// (as the hyphen and no-break space a syllable may hold), so text typed past the notes is kept.
#include "LyricAnchors.h"

#include <QString>
#include <Qt>

class CChantEditor;

class CLyricEntry {
public:
    // Starts at the stop that holds record (a neume's inner note belongs to its first note), else at
    // the next stop, else at the last one. The anchors are read from the lines as the page shows them.
    CLyricEntry(CChantEditor& editor, int record);

    // False when the chant has no note to carry a syllable, or after the entry ended.
    bool IsActive() const { return m_nRecord >= 0; }
    // The record of the note being given its syllable, and that syllable as it stands.
    int Record() const { return m_nRecord; }
    const QString& Text() const { return m_strText; }

    // The syllable typed so far (empty: the note carries none). Blanks and hyphens are left out, but
    // on the last note, where they stay inside the syllable.
    void SetText(const QString& text);
    // A key of the entry, as the editor field gets it; false for what it leaves to the field
    // (letters, Backspace within the syllable, the caret keys).
    bool Key(int key, Qt::KeyboardModifiers modifiers, const QString& text);

    // Ends the syllable (a hyphen after it when hyphen) and goes to the next stop; at the last stop
    // the entry stays there, with no hyphen after it.
    void Next(bool hyphen);
    // Goes to the next stop, the syllable left as it is.
    void Skip();
    // Goes to the previous stop; at the first the entry stays there.
    void Back();
    void End() { m_nRecord = -1; }

    // The stop of a record: the record itself, the first note of its neume, or the next stop; -1
    // after the last.
    static int StopAtOrAfter(const CChantEditor& editor, int record);

private:
    int StopAfter(int record) const;
    int StopBefore(int record) const;
    void GoTo(int record);
    // The first anchor on the current record, or -1.
    int AnchorIndex() const;
    // One change of the anchors, as this syllable's undo step, with the lines written again.
    template <class F> void Change(F change);

    CChantEditor& m_editor;
    int m_nRecord = -1;
    QString m_strText;
    int m_nStepKey = 0;
};
