#include "ChantCommand.h"

#include "NMADoc.h"

#include <algorithm>
#include <cstring>

namespace {

// Consecutive typing in one text is one step.
constexpr int kTextStepId = 1;

} // namespace

tagUndoSettings tagUndoSettings::Of(const CNMADoc& d)
{
    return {d.m_settings, d.m_notation.m_nSpacing};
}

void tagUndoSettings::ApplyTo(CNMADoc& d) const
{
    d.m_settings = doc;
    d.m_notation.m_nSpacing = nSpacing;
}

CChantCommand::CChantCommand(CDocumentEdits& edits, IEditListener* origin, const QString& text)
    : QUndoCommand(text)
    , m_edits(edits)
    , m_pOrigin(origin)
{
}

void CChantCommand::SetTexts(const tagChantTexts& was, const tagChantTexts& now)
{
    for (size_t i = 0; i < tagChantTexts::kEach.size(); ++i) {
        const auto text = tagChantTexts::kEach[i];
        if (was.*text != now.*text) {
            m_nTexts |= 1u << i;
            m_texts[i] = tagTextChange::Between(was.*text, now.*text);
        }
    }
}

bool CChantCommand::IsEmpty() const
{
    return !m_bNotes && !m_bClef && !m_nTexts && !m_bSettings && !m_anchors.Any();
}

unsigned CChantCommand::Parts() const
{
    return (m_bNotes || m_bClef ? EDIT_NOTES : 0u) | (m_bClef ? EDIT_CLEF : 0u) | (m_nTexts ? EDIT_TEXTS : 0u)
        | (m_bSettings ? EDIT_SETTINGS : 0u);
}

void CChantCommand::ForgetOrigin(IEditListener* listener)
{
    if (m_pOrigin == listener)
        m_pOrigin = nullptr;
    if (m_pTypist == listener)
        m_pTypist = nullptr;
}

int CChantCommand::id() const
{
    return IsTextsOnly() || m_nMergeKey ? kTextStepId : -1;
}

bool CChantCommand::mergeWith(const QUndoCommand* other)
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
    const tagChantTexts typed = m_edits.Document()->m_notation.ChantTexts();
    for (size_t i = 0; i < tagChantTexts::kEach.size(); ++i) {
        if (!(o->m_nTexts & (1u << i)))
            continue;
        QString found = typed.*tagChantTexts::kEach[i];
        o->m_texts[i].Apply(found, false);
        if (m_nTexts & (1u << i))
            m_texts[i].Apply(found, false);
        m_texts[i] = tagTextChange::Between(found, typed.*tagChantTexts::kEach[i]);
        m_nTexts |= 1u << i;
    }
    if (m_nMergeKey)
        m_after = o->m_after;
    // The anchors derived from the lines as they were typed on.
    if (o->m_anchors.Any()) {
        const CLyricAnchors typedAnchors = m_edits.Document()->m_lyricAnchors;
        CLyricAnchors found = typedAnchors;
        o->m_anchors.Apply(found, false);
        m_anchors.Apply(found, false);
        m_anchors = tagAnchorChange::Between(found, typedAnchors, 0);
    }
    return true;
}

void CChantCommand::redo()
{
    // The edit itself made the change; only a later redo has to.
    if (m_bFirst) {
        m_bFirst = false;
        return;
    }
    Apply(true);
}

void CChantCommand::Apply(bool forward)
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
        tagChantTexts current = n.ChantTexts();
        for (size_t i = 0; i < tagChantTexts::kEach.size(); ++i)
            if (m_nTexts & (1u << i))
                m_texts[i].Apply(current.*tagChantTexts::kEach[i], forward);
        n.SetChantTexts(current);
        parts |= EDIT_TEXTS;
    }
    if (m_anchors.Any())
        m_anchors.Apply(doc.m_lyricAnchors, forward);
    n.Layout();
    m_edits.Restored(m_pOrigin, parts, forward ? m_after : m_before);
}
