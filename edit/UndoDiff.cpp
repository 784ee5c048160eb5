/*
 * Reduces two states to the stretch between their common beginning and common end, and swaps that
 * stretch in either direction. Between and Apply work as a pair: going forward, Apply expects the
 * state that was Between's first argument, going back the second, and it compares bounds, not
 * contents.
 */
#include "UndoDiff.h"

#include <algorithm>

namespace {

// Leaves nRecord out, since the caller compares it separately with the shift added.
bool SameSyllable(const tagLyricAnchor& a, const tagLyricAnchor& b)
{
    return a.strSyllable == b.strSyllable && a.bHyphenAfter == b.bHyphenAfter;
}

} // namespace

tagTextChange tagTextChange::Between(const QString& a, const QString& b)
{
    const qsizetype common = std::min(a.size(), b.size());
    qsizetype prefix = 0;
    while (prefix < common && a[prefix] == b[prefix])
        ++prefix;
    qsizetype suffix = 0;
    // Stopping at common - prefix keeps the two ends from overlapping: "aa" to "aaa" gives prefix
    // 2 and suffix 0, so was is empty and now is "a".
    while (suffix < common - prefix && a[a.size() - 1 - suffix] == b[b.size() - 1 - suffix])
        ++suffix;
    return {prefix, a.mid(prefix, a.size() - prefix - suffix), b.mid(prefix, b.size() - prefix - suffix)};
}

void tagTextChange::Apply(QString& text, bool forward) const
{
    const QString& out = forward ? was : now;
    const qsizetype at = std::min(nFirst, text.size());
    text.replace(at, std::min(out.size(), text.size() - at), forward ? now : was);
}

tagAnchorChange tagAnchorChange::Between(const CLyricAnchors& a, const CLyricAnchors& b, int shift)
{
    tagAnchorChange c;
    c.nShift = shift;
    c.bKeepWas = a.m_bKeepUnderNotes;
    c.bKeepNow = b.m_bKeepUnderNotes;
    c.bStreamWas = a.m_bFromStream;
    c.bStreamNow = b.m_bFromStream;
    const std::vector<tagLyricAnchor>& x = a.m_anchors;
    const std::vector<tagLyricAnchor>& y = b.m_anchors;
    const size_t common = std::min(x.size(), y.size());
    size_t prefix = 0;
    while (prefix < common && x[prefix] == y[prefix])
        ++prefix;
    size_t suffix = 0;
    while (suffix < common - prefix) {
        const tagLyricAnchor& p = x[x.size() - 1 - suffix];
        const tagLyricAnchor& q = y[y.size() - 1 - suffix];
        // With shift 1, an anchor on record 7 before matches the same syllable on record 8 after.
        // The sum is taken in 64 bits so that it cannot overflow.
        if (!SameSyllable(p, q) || qint64(q.nRecord) != qint64(p.nRecord) + shift)
            break;
        ++suffix;
    }
    c.nFirst = int(prefix);
    c.was.assign(x.begin() + qsizetype(prefix), x.end() - qsizetype(suffix));
    c.now.assign(y.begin() + qsizetype(prefix), y.end() - qsizetype(suffix));
    // Equal lists are all prefix, so a shift kept here would make Any report a change.
    if (suffix == 0)
        c.nShift = 0;
    return c;
}

bool tagAnchorChange::Any() const
{
    return nShift || !was.empty() || !now.empty() || bKeepWas != bKeepNow || bStreamWas != bStreamNow;
}

void tagAnchorChange::Apply(CLyricAnchors& anchors, bool forward) const
{
    const std::vector<tagLyricAnchor>& out = forward ? was : now;
    const std::vector<tagLyricAnchor>& in = forward ? now : was;
    std::vector<tagLyricAnchor>& v = anchors.m_anchors;
    // Bounded by what is there, should the anchors ever be out of step with the history.
    const size_t at = std::min(size_t(std::max(nFirst, 0)), v.size());
    const size_t gone = std::min(out.size(), v.size() - at);
    const auto first = v.begin() + qsizetype(at);
    // Inserting can reallocate the vector, so rest is built from the iterator insert returns. It
    // points just past the new anchors, which already hold their final records; only the common
    // end after them is shifted.
    const auto rest = v.insert(v.erase(first, first + qsizetype(gone)), in.begin(), in.end()) + qsizetype(in.size());
    const int shift = forward ? nShift : -nShift;
    for (auto it = rest; it != v.end(); ++it)
        it->nRecord += shift;
    anchors.m_bKeepUnderNotes = forward ? bKeepNow : bKeepWas;
    anchors.m_bFromStream = forward ? bStreamNow : bStreamWas;
}
