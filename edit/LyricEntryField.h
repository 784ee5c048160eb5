#pragma once
// The small editor of Enter Lyrics: a line edit under the note whose syllable is typed, which hands
// its text and its stepping keys to a CLyricEntry and follows it from note to note. It ends itself
// on Esc, Return, or when the focus goes elsewhere, and gives the keys back to the view.
#include "LyricEntry.h"

#include <QLineEdit>
#include <QPointer>

class CNMAView;

class CLyricEntryField : public QLineEdit {
    Q_OBJECT
public:
    // Opens under the note at record (or the next that can carry a syllable); nullptr when the chant
    // has none.
    static CLyricEntryField* Open(CNMAView& view, int record);

    const CLyricEntry& Entry() const { return m_entry; }
    // Places the field under its note again (after a scroll, a zoom or a new layout).
    void Place();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    CLyricEntryField(CNMAView& view, int record);
    // After a step: the field shows the new note's syllable, under it, with the caret there too.
    void Follow();
    void Close();

    CNMAView& m_view;
    CLyricEntry m_entry;
    bool m_bClosing = false;
};
