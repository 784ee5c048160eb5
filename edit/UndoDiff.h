#pragma once
// What an edit did to a text and to the lyric anchors, kept small for the undo stack: what lies
// between the common beginning and the common end, before and after. A note entered into a long
// chant changes a few syllables, however many there are.
#include "LyricAnchors.h"

#include <QString>

#include <vector>

struct tagTextChange {
    qsizetype nFirst = 0; // first character that differs
    QString was, now;

    static tagTextChange Between(const QString& a, const QString& b);
    // Turns the text as it was into what it became (forward), or back.
    void Apply(QString& text, bool forward) const;
};

// The anchors also keep the shift in records of their common end: a note entered moves every later
// syllable's record by one without changing it otherwise.
struct tagAnchorChange {
    int nFirst = 0;  // first anchor that differs
    int nShift = 0;  // records added to every anchor after the changed ones
    std::vector<tagLyricAnchor> was, now;
    bool bKeepWas = false, bKeepNow = false;
    bool bStreamWas = false, bStreamNow = false;

    // The change from a to b, where the records after the edit moved by shift. Empty when a == b.
    static tagAnchorChange Between(const CLyricAnchors& a, const CLyricAnchors& b, int shift);
    bool Any() const;
    // Turns the anchors as they were into what they became (forward), or back.
    void Apply(CLyricAnchors& anchors, bool forward) const;
};
