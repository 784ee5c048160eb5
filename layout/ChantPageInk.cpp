// How low a staff line's ink reaches: each neume, and the staff's end, drawn into a recording as the
// notes pass draws them, each character measured by its glyph's ink in the chant font. A shape is
// measured once: chants repeat their neumes, and an edit lays every line out again.
#include "ChantPage.h"
#include "NMADoc.h"
#include "NeumeStrokes.h"
#include "RecordingDC.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <utility>

namespace {

// The lowest point of the recorded calls' ink, in page y (y runs up), or from where none is lower.
double LowestInk(CRecordingDC& dc, double from)
{
    double lowest = from;
    for (const tagDcCall& c : dc.Calls()) {
        switch (c.kind) {
        case tagDcCall::Line:
            lowest = std::min(lowest, std::min(c.pageFrom.y(), c.pageTo.y()) - c.pen.width / 2.0);
            break;
        case tagDcCall::Polygon:
            for (const QPointF& p : c.pagePoints)
                lowest = std::min(lowest, p.y());
            break;
        case tagDcCall::Text: {
            dc.SelectFont(c.font);
            const CRealFont& font = dc.RealisedFont();
            if (!font.IsValid())
                break;
            // The notes pass draws every character from its baseline (TA_BASELINE).
            const double baseline = c.pageFrom.y();
            for (qsizetype i = 0; i < c.text.size(); ++i) {
                const CRealFont::Glyph& g = font.GlyphAt(c.text, i);
                if (g.face == CRealFont::kNoFace)
                    continue;
                // A glyph's ink runs down from its baseline in pixels, here layout units.
                const QRectF ink = font.FaceOf(g).InkBounds(g.index);
                if (!ink.isEmpty())
                    lowest = std::min(lowest, baseline - ink.bottom());
            }
            break;
        }
        default:
            break;
        }
    }
    return lowest;
}

} // namespace

template <class Draw> double CChantPage::InkBottom(Draw draw)
{
    // One context for every shape: its fonts are realised once.
    if (!m_pInkDC)
        m_pInkDC = std::make_unique<CRecordingDC>();
    CRecordingDC& dc = *m_pInkDC;
    dc.Clear();
    const QPoint pageOrigin = std::exchange(m_ptPageOrigin, QPoint());
    ResetOrigin(dc);
    dc.SelectFont(m_fontChant);
    dc.SetTextAlign(TA_BASELINE);
    draw(dc);
    m_ptPageOrigin = pageOrigin;
    return LowestInk(dc, 0);
}

double CChantPage::NeumeInkBottom(const tagNoteDef* notes, int length, const tagNoteDef* next)
{
    // The shape: its records from its own left edge, without the room after it; a record alone with
    // whether its stem reaches down to the note after it. The key's buffer is kept from one neume to
    // the next: most are found without a new one.
    const int left = notes[0].rect.left;
    m_inkKey.resize(qsizetype(length * sizeof(tagNoteDef)) + (length == 1 ? 1 : 0));
    auto* shape = reinterpret_cast<tagNoteDef*>(m_inkKey.data());
    std::memcpy(shape, notes, size_t(length) * sizeof(tagNoteDef));
    for (int i = 0; i < length; ++i) {
        shape[i].rect.left -= left;
        shape[i].rect.right -= left;
        shape[i].gap = 0;
    }
    if (length == 1)
        m_inkKey.back() = next && neumora::LongFrontEpisema(shape[0], next).dy != 0 ? 'n' : 'x';
    if (const auto it = m_inkBottoms.constFind(m_inkKey); it != m_inkBottoms.cend())
        return *it;
    const std::vector<tagNoteDef> drawn(shape, shape + length);
    const double bottom = InkBottom([&](CDeviceContext& dc) { DrawNeumeOrRecord(dc, drawn, next); });
    m_inkBottoms.insert(m_inkKey, bottom);
    return bottom;
}

double CChantPage::StaffInkBottom(int line)
{
    const tagLineDef& l = m_lines[size_t(line)];
    const tagStaffEnd end = StaffEndOf(line);
    const CNotation& n = GetDocument()->m_notation;
    const int parts[] = {-1, end.kind, end.kind == tagStaffEnd::Custos ? end.custos : 0, n.m_bDoClef, n.m_nClefLine,
                         n.m_bClefFlat, l.rcStaff.bottom - l.rcStaff.top};
    const QByteArray key(reinterpret_cast<const char*>(parts), sizeof(parts));
    if (const auto it = m_inkBottoms.constFind(key); it != m_inkBottoms.cend())
        return *it;
    const double bottom = InkBottom([&](CDeviceContext& dc) { DrawLineStaff(dc, line); }) - l.rcStaff.top;
    m_inkBottoms.insert(key, bottom);
    return bottom;
}

int CChantPage::InkBelowStaff(int line)
{
    const tagLineDef& l = m_lines[size_t(line)];
    if (!(l.nTexts & neumora::TextBit(TEXT_LYRIC)) || l.nEndNote <= l.nFirstNote)
        return 0;
    const CNotation& notation = GetDocument()->m_notation;
    const int count = std::clamp(notation.m_nCount, 0, MAX_NOTES);
    // From the staff's top, which is the notes rectangle's.
    double lowest = StaffInkBottom(line);
    for (int k = l.nFirstNote; k < l.nEndNote;) {
        const int length = NeumeLength(notation.m_notes, k, l.nEndNote);
        const tagNoteDef* next = length == 1 && k + 1 < count ? &notation.m_notes[k + 1] : nullptr;
        lowest = std::min(lowest, NeumeInkBottom(&notation.m_notes[k], length, next));
        k += length;
    }
    return std::max(0, int(std::ceil((l.rcStaff.bottom - l.rcStaff.top) - lowest)));
}
