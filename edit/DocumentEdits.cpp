#include "DocumentEdits.h"

#include "ChantCommand.h"
#include "ChantPage.h"
#include "LyricAnchoring.h"
#include "NMADoc.h"
#include "RecordChange.h"

#include <QUndoStack>

#include <algorithm>

using neumora::DiffRecords;
using neumora::LineBoundsOf;
using neumora::LyricsAfterLinesTyped;
using neumora::LyricsAfterRecordsChanged;

namespace {

// Steps kept: enough for a long session, bounded however large each edit.
constexpr int kUndoLimit = 500;

} // namespace

struct CEditScope::Snapshot {
    std::vector<tagNoteDef> notes;
    tagClef clef;
    tagChantTexts texts;
    tagUndoSettings settings;
    CLyricAnchors anchors;
    LineBounds lines; // of the page before the edit, while the lyrics follow the notes

    explicit Snapshot(const CNMADoc& doc)
        : texts(doc.m_notation.ChantTexts())
        , settings(tagUndoSettings::Of(doc))
        , anchors(doc.m_lyricAnchors)
    {
        const CNotation& n = doc.m_notation;
        notes.assign(n.m_notes, n.m_notes + std::clamp(n.m_nCount, 0, MAX_NOTES));
        n.GetClef(clef.isDo, clef.flat, clef.line);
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
        if (was.texts.strLyrics == now.texts.strLyrics || !(was.anchors == now.anchors))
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
    if (auto* edits = qobject_cast<CDocumentEdits*>(doc->EditHistory()))
        return *edits;
    auto* edits = new CDocumentEdits(doc);
    doc->SetEditHistory(edits);
    return *edits;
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
    cmd->SetTexts(was.texts, now.texts);
    if (!(was.settings == now.settings)) {
        cmd->m_bSettings = true;
        cmd->m_settingsOld = was.settings;
        cmd->m_settingsNew = now.settings;
    }
    cmd->m_anchors = tagAnchorChange::Between(was.anchors, now.anchors, records.added - records.removed);
    delete m_pSnapshot;
    m_pSnapshot = nullptr;

    if (cmd->IsEmpty()) {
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

void CEditScope::CommitTexts(CNMADoc* doc, IEditListener* origin, const tagChantTexts& oldTexts,
    const CChantPage* page)
{
    CDocumentEdits& edits = CDocumentEdits::Of(doc);
    if (edits.IsRecording())
        return;
    auto* cmd = new CChantCommand(edits, nullptr, QStringLiteral("Typing"));
    cmd->m_pTypist = origin;
    cmd->SetTexts(oldTexts, doc->m_notation.ChantTexts());
    if (!cmd->m_nTexts) {
        delete cmd;
        return;
    }
    CLyricAnchors& anchors = doc->m_lyricAnchors;
    if ((cmd->m_nTexts & tagChantTexts::kLyricsBit) && page && anchors.m_bKeepUnderNotes) {
        // Only the lines typed are read anew: the others keep their anchors, which a crowded line
        // (two syllables on one note, after a note went) would not give back.
        CLyricAnchors typed = LyricsAfterLinesTyped(*page, anchors);
        cmd->m_anchors = tagAnchorChange::Between(anchors, typed, 0);
        anchors = std::move(typed);
    }
    edits.Stack().push(cmd);
    edits.Committed(origin, EDIT_TEXTS);
}
