#include "DocumentEdits.h"

#include "UndoDiff.h"
#include "ChantPage.h"
#include "Gabc.h"
#include "LyricAnchoring.h"
#include "NMADoc.h"
#include "RecordChange.h"

#include <QUndoStack>

#include <algorithm>
#include <cstring>

namespace {

// Steps kept: enough for a long session, bounded however large each edit.
constexpr int kUndoLimit = 500;
// Consecutive typing in one text is one step.
constexpr int kTextStepId = 1;

// The document's settings as one block: what Options and Page Setup change.
struct tagSettings {
    int nPageWidth, nPageHeight;
    qint16 nPaperSize, nOrientation;
    tagRect rcMargins;
    QString strNoteFace, strTitleFace, strLyricsFace, strInitialFace, strModeFace;
    int nNoteSize, nTitleSize, nLyricsSize, nInitialSize, nModeSize;
    int bShowTitle, bShowMode, bShowInitial, bShowLyrics;
    int nSpacing;
    friend bool operator==(const tagSettings&, const tagSettings&) = default;

    static tagSettings Of(const CNMADoc& d)
    {
        return {d.m_nPageWidth, d.m_nPageHeight, d.m_nPaperSize, d.m_nOrientation, d.m_rcMargins, d.m_strNoteFace,
            d.m_strTitleFace, d.m_strLyricsFace, d.m_strInitialFace, d.m_strModeFace, d.m_nNoteSize, d.m_nTitleSize,
            d.m_nLyricsSize, d.m_nInitialSize, d.m_nModeSize, d.m_bShowTitle, d.m_bShowMode, d.m_bShowInitial,
            d.m_bShowLyrics, d.m_notation.m_nSpacing};
    }
    void ApplyTo(CNMADoc& d) const
    {
        d.m_nPageWidth = nPageWidth;
        d.m_nPageHeight = nPageHeight;
        d.m_nPaperSize = nPaperSize;
        d.m_nOrientation = nOrientation;
        d.m_rcMargins = rcMargins;
        d.m_strNoteFace = strNoteFace;
        d.m_strTitleFace = strTitleFace;
        d.m_strLyricsFace = strLyricsFace;
        d.m_strInitialFace = strInitialFace;
        d.m_strModeFace = strModeFace;
        d.m_nNoteSize = nNoteSize;
        d.m_nTitleSize = nTitleSize;
        d.m_nLyricsSize = nLyricsSize;
        d.m_nInitialSize = nInitialSize;
        d.m_nModeSize = nModeSize;
        d.m_bShowTitle = bShowTitle;
        d.m_bShowMode = bShowMode;
        d.m_bShowInitial = bShowInitial;
        d.m_bShowLyrics = bShowLyrics;
        d.m_notation.m_nSpacing = nSpacing;
    }
};

struct tagClef {
    int isDo = 0, flat = 0, line = 0;
    friend bool operator==(const tagClef&, const tagClef&) = default;
};

enum { T_TITLE, T_MODE, T_INITIAL, T_LYRICS };

void ReadTexts(const CNotation& n, QString out[4])
{
    out[T_TITLE] = n.m_strTitle;
    out[T_MODE] = n.m_strMode;
    out[T_INITIAL] = n.m_strInitial;
    out[T_LYRICS] = n.m_strLyrics;
}

void WriteTexts(CNotation& n, const QString in[4])
{
    n.m_strTitle = in[T_TITLE];
    n.m_strMode = in[T_MODE];
    n.m_strInitial = in[T_INITIAL];
    n.m_strLyrics = in[T_LYRICS];
}

// One undo step: the parts of the document that differ, each as before and after.
class CChantCommand : public QUndoCommand {
public:
    CChantCommand(CDocumentEdits& edits, IEditListener* origin, const QString& text)
        : QUndoCommand(text), m_edits(edits), m_pOrigin(origin)
    {
    }

    // The records [first, first + old.size()) were replaced by new ones.
    bool m_bNotes = false;
    int m_nFirst = 0;
    std::vector<tagNoteDef> m_old, m_new;
    bool m_bClef = false;
    tagClef m_clefOld, m_clefNew;
    unsigned m_nTexts = 0; // which of the four texts changed
    tagTextChange m_texts[4];
    bool m_bSettings = false;
    tagSettings m_settingsOld{}, m_settingsNew{};
    // Only the anchors that changed: a step on a long chant keeps a few, not all of them.
    tagAnchorChange m_anchors;
    tagEditState m_before, m_after;
    int m_nMergeKey = 0; // steps of one key become one (0: none)

    int id() const override { return IsTextsOnly() || m_nMergeKey ? kTextStepId : -1; }

    bool mergeWith(const QUndoCommand* other) override
    {
        // The same text typed on (the first commit of a chant may also store its lyric placeholders).
        // Typing in another view is a step of its own. Steps with a merge key merge with their own.
        const auto* o = static_cast<const CChantCommand*>(other);
        if (o->m_nMergeKey != m_nMergeKey)
            return false;
        if (!m_nMergeKey
            && (!IsTextsOnly() || !o->IsTextsOnly() || (o->m_nTexts & ~m_nTexts) || o->m_pTypist != m_pTypist))
            return false;
        // The document holds the texts and anchors as the other step left them; undoing both steps'
        // changes gives them as this one found them.
        QString typed[4];
        ReadTexts(m_edits.Document()->m_notation, typed);
        for (int i = 0; i < 4; ++i) {
            if (!(o->m_nTexts & (1u << i)))
                continue;
            QString found = typed[i];
            o->m_texts[i].Apply(found, false);
            if (m_nTexts & (1u << i))
                m_texts[i].Apply(found, false);
            m_texts[i] = tagTextChange::Between(found, typed[i]);
            m_nTexts |= 1u << i;
        }
        if (m_nMergeKey)
            m_after = o->m_after;
        // The anchors derived from the lines as they were typed on.
        if (o->m_anchors.Any()) {
            const CLyricAnchors typed = m_edits.Document()->m_lyricAnchors;
            CLyricAnchors found = typed;
            o->m_anchors.Apply(found, false);
            m_anchors.Apply(found, false);
            m_anchors = tagAnchorChange::Between(found, typed, 0);
        }
        return true;
    }

    void undo() override { Apply(false); }
    void redo() override
    {
        // The edit itself made the change; only a later redo has to.
        if (m_bFirst) {
            m_bFirst = false;
            return;
        }
        Apply(true);
    }

    // Who made the edit is gone: its state is not restored to anyone.
    void ForgetOrigin(IEditListener* listener)
    {
        if (m_pOrigin == listener)
            m_pOrigin = nullptr;
        if (m_pTypist == listener)
            m_pTypist = nullptr;
    }

    // What the step changed, as the editors refresh it.
    unsigned Parts() const
    {
        return (m_bNotes || m_bClef ? EDIT_NOTES : 0u) | (m_bClef ? EDIT_CLEF : 0u) | (m_nTexts ? EDIT_TEXTS : 0u)
            | (m_bSettings ? EDIT_SETTINGS : 0u);
    }

    // The view whose text editors typed this step; it gets no editing state back on undo, since
    // typing moves no insertion point.
    IEditListener* m_pTypist = nullptr;

private:
    bool IsTextsOnly() const { return m_nTexts && !m_bNotes && !m_bClef && !m_bSettings; }

    void Apply(bool forward)
    {
        CNMADoc& doc = *m_edits.Document();
        CNotation& n = doc.m_notation;
        unsigned parts = 0;
        if (m_bSettings) {
            (forward ? m_settingsNew : m_settingsOld).ApplyTo(doc);
            parts |= EDIT_SETTINGS;
        }
        if (m_bClef) {
            const tagClef& c = forward ? m_clefNew : m_clefOld;
            n.SetClef(c.isDo, c.flat, c.line);
            parts |= EDIT_NOTES | EDIT_CLEF;
        }
        if (m_bNotes) {
            const std::vector<tagNoteDef>& out = forward ? m_old : m_new;
            const std::vector<tagNoteDef>& in = forward ? m_new : m_old;
            const int tail = n.m_nCount - m_nFirst - int(out.size());
            std::memmove(&n.m_notes[m_nFirst + in.size()], &n.m_notes[m_nFirst + out.size()],
                sizeof(tagNoteDef) * std::max(tail, 0));
            std::copy(in.begin(), in.end(), &n.m_notes[m_nFirst]);
            n.m_nCount += int(in.size()) - int(out.size());
            parts |= EDIT_NOTES;
        }
        if (m_nTexts) {
            QString current[4];
            ReadTexts(n, current);
            for (int i = 0; i < 4; ++i)
                if (m_nTexts & (1u << i))
                    m_texts[i].Apply(current[i], forward);
            WriteTexts(n, current);
            parts |= EDIT_TEXTS;
        }
        if (m_anchors.Any())
            m_anchors.Apply(doc.m_lyricAnchors, forward);
        n.Layout();
        m_edits.Restored(m_pOrigin, parts, forward ? m_after : m_before);
    }

    CDocumentEdits& m_edits;
    IEditListener* m_pOrigin;
    bool m_bFirst = true;
};

} // namespace

struct CEditScope::Snapshot {
    std::vector<tagNoteDef> notes;
    tagClef clef;
    QString texts[4];
    tagSettings settings;
    CLyricAnchors anchors;
    LineBounds lines; // of the page before the edit, while the lyrics follow the notes

    explicit Snapshot(const CNMADoc& doc) : settings(tagSettings::Of(doc)), anchors(doc.m_lyricAnchors)
    {
        const CNotation& n = doc.m_notation;
        notes.assign(n.m_notes, n.m_notes + std::clamp(n.m_nCount, 0, MAX_NOTES));
        n.GetClef(clef.isDo, clef.flat, clef.line);
        ReadTexts(n, texts);
    }
};

namespace {

// At the end of an edit laid out on page: the anchors follow the records and the lyric lines are
// written again for the new layout, or lines typed during the edit give the anchors. Answers whether
// the document changed.
bool KeepLyricsUnderNotes(CNMADoc& doc, const CChantPage* page, IEditListener* origin,
    const CEditScope::Snapshot& was, const CEditScope::Snapshot& now, const tagRecordChange& records)
{
    CLyricAnchors& anchors = doc.m_lyricAnchors;
    if (!page || !anchors.m_bKeepUnderNotes)
        return false;
    const bool layout = records.Any() || !(was.clef == now.clef) || !(was.settings == now.settings);
    if (!layout) {
        // Lines typed inside an edit (the editors handed back what they showed) are the user's.
        // Lines written by an edit that set the anchors itself follow those anchors.
        if (was.texts[T_LYRICS] == now.texts[T_LYRICS] || !(was.anchors == now.anchors))
            return false;
        anchors = LyricsAfterLinesTyped(*page, was.anchors);
        return true;
    }
    const tagLyricsFollowed followed = LyricsAfterRecordsChanged(doc, *page, records, was.lines);
    if (followed.linesRewritten)
        CDocumentEdits::Of(&doc).LyricsRebuilt(origin);
    return followed.changed;
}

} // namespace

CDocumentEdits& CDocumentEdits::Of(CNMADoc* doc)
{
    if (auto* edits = doc->findChild<CDocumentEdits*>(QString(), Qt::FindDirectChildrenOnly))
        return *edits;
    return *new CDocumentEdits(doc);
}

CDocumentEdits::CDocumentEdits(CNMADoc* doc)
    : QObject(doc)
    , m_pDoc(doc)
    , m_pStack(new QUndoStack(this))
{
    m_pStack->setUndoLimit(kUndoLimit);
    // The modified mark follows the stack: undoing back to the saved state clears it, and a save
    // makes the current state the clean one.
    connect(m_pStack, &QUndoStack::cleanChanged, doc, [doc](bool clean) { doc->SetModifiedFlag(!clean); });
    connect(doc, &CNMADoc::modifiedChanged, m_pStack, [this](bool modified) {
        if (!modified)
            m_pStack->setClean();
    });
}

void CDocumentEdits::AddListener(IEditListener* listener)
{
    m_listeners.push_back(listener);
}

void CDocumentEdits::RemoveListener(IEditListener* listener)
{
    std::erase(m_listeners, listener);
    for (int i = 0; i < m_pStack->count(); ++i)
        static_cast<CChantCommand*>(const_cast<QUndoCommand*>(m_pStack->command(i)))->ForgetOrigin(listener);
}

void CDocumentEdits::Committed(IEditListener* origin, unsigned parts)
{
    // As after an undo: refreshing commits the other views' texts, which is no step of its own.
    BeginQuiet();
    const std::vector<IEditListener*> listeners = m_listeners;
    for (IEditListener* l : listeners)
        if (l != origin)
            l->OnEditElsewhere(parts);
    EndQuiet();
}

void CDocumentEdits::LyricsRebuilt(IEditListener* origin)
{
    // The editors take the new lines without handing them back as a step of their own; the other
    // views hear of them with the rest of the edit.
    if (!origin)
        return;
    BeginQuiet();
    origin->OnLyricsRebuilt();
    EndQuiet();
}

void CDocumentEdits::Restored(IEditListener* origin, unsigned parts, const tagEditState& state)
{
    // Refreshing the editors commits their texts: that must not become a step of its own.
    BeginQuiet();
    const std::vector<IEditListener*> listeners = m_listeners;
    for (IEditListener* l : listeners)
        l->OnEditRestored(parts, l == origin ? &state : nullptr);
    EndQuiet();
}

CEditScope::CEditScope(CNMADoc* doc, IEditListener* origin, const tagEditState& before, const QString& text,
    const CChantPage* page)
    : m_pDoc(doc)
    , m_pOrigin(origin)
    , m_pPage(page)
    , m_before(before)
    , m_after(before)
    , m_strText(text)
    , m_bWasModified(doc->IsModified())
    , m_pSnapshot(nullptr)
{
    CDocumentEdits& edits = CDocumentEdits::Of(doc);
    if (edits.m_pOpenScope) {
        // Its own snapshot would see the open edit's changes too: undone, they would be undone twice.
        qWarning("\"%s\" began inside \"%s\" and joins its undo step", qUtf8Printable(text),
            qUtf8Printable(edits.m_pOpenScope->m_strText));
        m_bDone = true;
        return;
    }
    edits.m_pOpenScope = this;
    m_pSnapshot = new Snapshot(*doc);
    if (page && doc->m_lyricAnchors.m_bKeepUnderNotes)
        m_pSnapshot->lines = LineBoundsOf(*page);
    edits.BeginQuiet();
}

CEditScope::~CEditScope()
{
    Commit();
}

void CEditScope::Commit()
{
    if (m_bDone)
        return;
    m_bDone = true;
    CDocumentEdits& edits = CDocumentEdits::Of(m_pDoc);
    edits.m_pOpenScope = nullptr;
    edits.EndQuiet();
    const Snapshot& was = *m_pSnapshot;
    Snapshot now(*m_pDoc);
    const tagRecordChange records = DiffRecords(was.notes, now.notes, m_nEditRecord);
    if (KeepLyricsUnderNotes(*m_pDoc, m_pPage, m_pOrigin, was, now, records))
        now = Snapshot(*m_pDoc);
    auto* cmd = new CChantCommand(edits, m_pOrigin, m_strText);

    if (records.Any()) {
        cmd->m_bNotes = true;
        cmd->m_nFirst = records.first;
        cmd->m_old.assign(was.notes.begin() + records.first, was.notes.begin() + records.first + records.removed);
        cmd->m_new.assign(now.notes.begin() + records.first, now.notes.begin() + records.first + records.added);
    }
    if (!(was.clef == now.clef)) {
        cmd->m_bClef = true;
        cmd->m_clefOld = was.clef;
        cmd->m_clefNew = now.clef;
    }
    for (int i = 0; i < 4; ++i) {
        if (was.texts[i] != now.texts[i]) {
            cmd->m_nTexts |= 1u << i;
            cmd->m_texts[i] = tagTextChange::Between(was.texts[i], now.texts[i]);
        }
    }
    if (!(was.settings == now.settings)) {
        cmd->m_bSettings = true;
        cmd->m_settingsOld = was.settings;
        cmd->m_settingsNew = now.settings;
    }
    cmd->m_anchors = tagAnchorChange::Between(was.anchors, now.anchors, records.added - records.removed);
    delete m_pSnapshot;
    m_pSnapshot = nullptr;

    if (!cmd->m_bNotes && !cmd->m_bClef && !cmd->m_nTexts && !cmd->m_bSettings && !cmd->m_anchors.Any()) {
        delete cmd;
        m_pDoc->SetModifiedFlag(m_bWasModified);
        return;
    }
    cmd->m_before = m_before;
    cmd->m_after = m_after;
    cmd->m_nMergeKey = m_nMergeKey;
    const unsigned parts = cmd->Parts();
    edits.Stack().push(cmd);
    edits.Committed(m_pOrigin, parts);
}

void CEditScope::CommitTexts(CNMADoc* doc, IEditListener* origin, const QString oldTexts[4], const CChantPage* page)
{
    CDocumentEdits& edits = CDocumentEdits::Of(doc);
    if (edits.IsRecording())
        return;
    QString now[4];
    ReadTexts(doc->m_notation, now);
    auto* cmd = new CChantCommand(edits, nullptr, QStringLiteral("Typing"));
    cmd->m_pTypist = origin;
    for (int i = 0; i < 4; ++i) {
        if (oldTexts[i] != now[i]) {
            cmd->m_nTexts |= 1u << i;
            cmd->m_texts[i] = tagTextChange::Between(oldTexts[i], now[i]);
        }
    }
    if (!cmd->m_nTexts) {
        delete cmd;
        return;
    }
    CLyricAnchors& anchors = doc->m_lyricAnchors;
    if ((cmd->m_nTexts & (1u << T_LYRICS)) && page && anchors.m_bKeepUnderNotes) {
        // Only the lines typed are read anew: the others keep their anchors, which a crowded line
        // (two syllables on one note, after a note went) would not give back.
        CLyricAnchors typed = LyricsAfterLinesTyped(*page, anchors);
        cmd->m_anchors = tagAnchorChange::Between(anchors, typed, 0);
        anchors = std::move(typed);
    }
    edits.Stack().push(cmd);
    edits.Committed(origin, EDIT_TEXTS);
}
