#include "LyricEntry.h"

#include "ChantEditor.h"
#include "ChantPage.h"
#include "DocumentEdits.h"
#include "Gabc.h"
#include "GabcVocabulary.h"
#include "LyricAnchoring.h"
#include "NMADoc.h"

#include <algorithm>

namespace {

const CNotation& NotationOf(const CChantEditor& editor)
{
    return editor.GetDocument()->m_notation;
}

bool IsStop(const CNotation& n, int record)
{
    const tagNoteDef& r = n.m_notes[record];
    return neumora::gabc::IsNoteGlyph(r.glyph) && (r.complexPart == CP_SINGLE || r.complexPart == CP_FIRST);
}

int Count(const CNotation& n)
{
    return std::clamp(n.m_nCount, 0, MAX_NOTES);
}

// A new key for each syllable: the steps of one syllable merge, those of two never do.
int NewStepKey()
{
    static int s_nKey = 0;
    return ++s_nKey;
}

} // namespace

CLyricEntry::CLyricEntry(CChantEditor& editor, int record)
    : m_editor(editor)
{
    // The anchors of the lines as shown: typed lines, or a chant whose lyrics did not follow its notes.
    CLyricAnchors& anchors = editor.GetDocument()->m_lyricAnchors;
    CLyricAnchors shown = neumora::DeriveLyricAnchors(editor.Page(), anchors);
    shown.m_bKeepUnderNotes = anchors.m_bKeepUnderNotes;
    anchors = std::move(shown);
    int stop = StopAtOrAfter(editor, record);
    if (stop < 0)
        stop = StopBefore(Count(NotationOf(editor)));
    GoTo(stop);
}

int CLyricEntry::StopAtOrAfter(const CChantEditor& editor, int record)
{
    const CNotation& n = NotationOf(editor);
    const int count = Count(n);
    if (record < 0)
        record = 0;
    // An inner or last note stands for its neume, whose first note carries the syllable.
    if (record < count && (n.m_notes[record].complexPart & (CP_INNER | CP_LAST))) {
        int first = record;
        while (first > 0 && (n.m_notes[first].complexPart & (CP_INNER | CP_LAST)))
            --first;
        if (n.m_notes[first].complexPart == CP_FIRST && IsStop(n, first))
            return first;
    }
    for (int r = record; r < count; ++r)
        if (IsStop(n, r))
            return r;
    return -1;
}

int CLyricEntry::StopAfter(int record) const
{
    const CNotation& n = NotationOf(m_editor);
    for (int r = record + 1; r < Count(n); ++r)
        if (IsStop(n, r))
            return r;
    return -1;
}

int CLyricEntry::StopBefore(int record) const
{
    const CNotation& n = NotationOf(m_editor);
    for (int r = std::min(record, Count(n)) - 1; r >= 0; --r)
        if (IsStop(n, r))
            return r;
    return -1;
}

void CLyricEntry::GoTo(int record)
{
    if (record < 0) {
        m_nRecord = -1;
        return;
    }
    if (record != m_nRecord)
        m_nStepKey = NewStepKey();
    m_nRecord = record;
    const int k = AnchorIndex();
    m_strText = k >= 0 ? m_editor.GetDocument()->m_lyricAnchors.m_anchors[size_t(k)].strSyllable : QString();
}

int CLyricEntry::AnchorIndex() const
{
    const std::vector<tagLyricAnchor>& anchors = m_editor.GetDocument()->m_lyricAnchors.m_anchors;
    for (size_t k = 0; k < anchors.size(); ++k)
        if (anchors[k].nRecord == m_nRecord)
            return int(k);
    return -1;
}

template <class F> void CLyricEntry::Change(F change)
{
    CNMADoc* doc = m_editor.GetDocument();
    CEditScope scope(doc, &m_editor, m_editor.State(), QStringLiteral("Lyrics"), &m_editor.Page());
    scope.SetMergeKey(m_nStepKey);
    change(doc->m_lyricAnchors.m_anchors);
    CNotation& n = doc->m_notation;
    // Without syllables the lines are emptied; the page's rule would leave them as they stand.
    const QString lines = doc->m_lyricAnchors.m_anchors.empty()
        ? QString(n.m_strLyrics.count(u'\n'), u'\n')
        : neumora::RebuildLyricLines(m_editor.Page(), doc->m_lyricAnchors);
    if (lines != n.m_strLyrics) {
        n.m_strLyrics = lines;
        CDocumentEdits::Of(doc).LyricsRebuilt(&m_editor);
    }
    scope.SetStateAfter(m_editor.State());
}

void CLyricEntry::SetText(const QString& typed)
{
    if (!IsActive())
        return;
    // Blanks and hyphens separate syllables in the lines: inside one they would split it. The last
    // note keeps what is typed past it, with the blank and hyphen that stay inside a syllable.
    QString text = typed;
    if (StopAfter(m_nRecord) < 0) {
        const qsizetype start = std::find_if(text.cbegin(), text.cend(), [](QChar c) { return !c.isSpace(); }) - text.cbegin();
        text.remove(0, start);
        for (QChar& c : text)
            c = c == u'-' ? QChar(neumora::kTextHyphen) : c.isSpace() ? QChar(QChar::Nbsp) : c;
    } else {
        text.removeIf([](QChar c) { return (c.isSpace() && c != QChar::Nbsp) || c == u'-'; });
    }
    if (text == m_strText)
        return;
    m_strText = text;
    const int k = AnchorIndex();
    Change([&](std::vector<tagLyricAnchor>& anchors) {
        if (k >= 0 && text.isEmpty()) {
            anchors.erase(anchors.begin() + k);
        } else if (k >= 0) {
            anchors[size_t(k)].strSyllable = text;
        } else if (!text.isEmpty()) {
            const auto at = std::find_if(anchors.begin(), anchors.end(),
                [this](const tagLyricAnchor& a) { return a.nRecord > m_nRecord; });
            anchors.insert(at, tagLyricAnchor{m_nRecord, text, false});
        }
    });
}

void CLyricEntry::Next(bool hyphen)
{
    if (!IsActive())
        return;
    hyphen = hyphen && StopAfter(m_nRecord) >= 0; // none after the chant's last syllable
    const int k = AnchorIndex();
    if (k >= 0 && m_editor.GetDocument()->m_lyricAnchors.m_anchors[size_t(k)].bHyphenAfter != hyphen)
        Change([&](std::vector<tagLyricAnchor>& anchors) { anchors[size_t(k)].bHyphenAfter = hyphen; });
    Skip();
}

void CLyricEntry::Skip()
{
    if (const int next = StopAfter(m_nRecord); next >= 0)
        GoTo(next);
}

void CLyricEntry::Back()
{
    if (const int previous = StopBefore(m_nRecord); previous >= 0)
        GoTo(previous);
}

bool CLyricEntry::Key(int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    if (!IsActive())
        return false;
    const bool shift = modifiers & Qt::ShiftModifier;
    // Past the last note there is no syllable to go on to: the hyphen or blank is typed into this one.
    const bool last = StopAfter(m_nRecord) < 0;
    switch (key) {
    case Qt::Key_Minus:
        if (text == QStringLiteral("-") && !last) {
            Next(true);
            return true;
        }
        return false;
    case Qt::Key_Space:
        if (!shift && last)
            return false;
        shift ? Back() : Next(false);
        return true;
    case Qt::Key_Tab: shift ? Back() : Skip(); return true;
    case Qt::Key_Backtab: Back(); return true;
    case Qt::Key_Backspace:
        if (!m_strText.isEmpty())
            return false;
        Back();
        return true;
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter: End(); return true;
    default: return text == QStringLiteral("-") && !last ? (Next(true), true) : false;
    }
}
