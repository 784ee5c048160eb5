// The records of one staff line: each neume drawn in its shape, each note with its marks.
#include "ChantGlyphs.h"
#include "ChantPage.h"
#include "DeviceContext.h"
#include "GabcVocabulary.h"
#include "NeumeDrawing.h"
#include "NMADoc.h"

#include <algorithm>
#include <vector>

using neumora::ChantChar;
using neumora::DrawingOfNeume;
using neumora::LongFrontEpisema;

namespace {

// Two neighbours belong together only if the first passes this test and the second passes the next
// one; an inner note passes both.
bool OpensOrContinues(int part) { return part == CP_FIRST || part == CP_INNER; }
bool ContinuesOrCloses(int part) { return part == CP_INNER || part == CP_LAST; }

} // namespace

// First, inner, last gives 3, while a first followed by another first gives 1. The result is at
// least 1, which is what keeps the callers' loops moving forward. The bound is tested before
// notes[k + 1] is read, so a neume cut at end simply stops there.
int CChantPage::NeumeLength(const tagNoteDef* notes, int from, int end)
{
    int k = from;
    while (k + 1 < end && OpensOrContinues(notes[k].complexPart) && ContinuesOrCloses(notes[k + 1].complexPart))
        ++k;
    return k + 1 - from;
}

void CChantPage::DrawLineNotes(CDeviceContext& dc, int line)
{
    const CNotation& notation = GetDocument()->m_notation;
    const tagLineDef& l = m_lines[line];
    const int count = std::clamp(notation.m_nCount, 0, MAX_NOTES);
    const int shift = l.nStripStart;
    // From here on x counts from the notes rectangle's left edge and y from its top. The origin is
    // left there on return.
    ShiftOrigin(dc, l.rcNotes.left, l.rcNotes.top);
    std::vector<tagNoteDef> neume; // the records of one neume, as drawn on this line
    for (int k = l.nFirstNote; k < l.nEndNote;) {
        const int length = NeumeLength(notation.m_notes, k, l.nEndNote);
        neume.assign(notation.m_notes + k, notation.m_notes + k + length);
        for (tagNoteDef& note : neume) {
            // Only the copies move; the document's records keep their strip positions. With a
            // strip start of 600, a note at 640 is drawn at 40.
            note.rect.left -= shift;
            note.rect.right -= shift;
        }
        // The bound is count, not the line's end, so next may be the first record of the following
        // line. It still has its strip position, so its x must not be compared with the shifted
        // copy's.
        DrawNeumeOrRecord(dc, neume, length == 1 && k + 1 < count ? &notation.m_notes[k + 1] : nullptr);
        k += length;
    }
}

void CChantPage::DrawNeumeOrRecord(CDeviceContext& dc, const std::vector<tagNoteDef>& notes, const tagNoteDef* next)
{
    // A record alone draws its own head and its own leading stem; in a neume both can belong to
    // the shape instead.
    if (notes.size() == 1)
        DrawRecord(dc, notes[0], next, notes[0].rect.left, true, false);
    else
        DrawNeume(dc, notes);
}

void CChantPage::DrawNeume(CDeviceContext& dc, const std::vector<tagNoteDef>& notes)
{
    // The drawing's glyph, left and head are read by note index below, so each must have an entry
    // for every note.
    const tagNeumeDrawing drawing = DrawingOfNeume(notes);
    if (!drawing.joins.empty()) {
        const CDcPen oldPen = dc.SelectPen(m_penStaff);
        for (const tagNeumeStroke& stroke : drawing.joins) {
            dc.MoveTo(stroke.x, stroke.yFrom);
            dc.LineTo(stroke.x, stroke.yTo);
        }
        dc.SelectPen(oldPen);
    }
    // The text colour makes the filled shapes match the heads, which are font characters.
    for (const CDcPolygon& ink : drawing.ink)
        dc.FillPolygon(ink, dc.GetTextColor());
    for (size_t i = 0; i < notes.size(); ++i) {
        tagNoteDef drawn = notes[i];
        drawn.glyph = drawing.glyph[i]; // a pes's lower head has a character of its own
        // No next record is passed because it matters only to the long front episema, which is
        // skipped inside a neume.
        DrawRecord(dc, drawn, nullptr, drawing.left[i], drawing.head[i], true);
    }
}

void CChantPage::DrawRecord(CDeviceContext& dc, const tagNoteDef& note, const tagNoteDef* next, int left,
                            bool head, bool inNeume)
{
    // Pausas, spacers and notes out of range return early, so head, marks and ledger are reached
    // only by a note that can be shown at its pitch.
    const int bottom = note.rect.bottom;
    const tagRect& r = note.rect;
    switch (note.glyph) {
    case GLYPH_PAUSA_MINIMA: DrawBarOrCustos(dc, r, -3); return;
    case GLYPH_PAUSA_MINOR: DrawBarOrCustos(dc, r, -2); return;
    case GLYPH_PAUSA_MAJOR: DrawBarOrCustos(dc, r, 0); return;
    case GLYPH_PAUSA_MAXIMA: DrawBarOrCustos(dc, r, -1); return;
    case GLYPH_SPACER:
        dc.TextOut(r.left, bottom, ChantChar(GLYPH_SPACER));
        if (m_bShowNoteRects)
            dc.TextOut(r.left, bottom, ChantChar(CH_NOTE_RECT));
        return;
    default: break;
    }

    // The sign replaces the whole record: neither its head nor its marks are drawn, since they
    // would stand outside the staff's range.
    if (note.flags & NF_ABOVE) {
        dc.TextOut(r.left, bottom, ChantChar(CH_ABOVE));
        return;
    }
    if (note.flags & NF_BELOW) {
        dc.TextOut(r.left, bottom, ChantChar(CH_BELOW));
        return;
    }
    // The head and its marks use left, which a neume's shape may have moved away from the box; the
    // box outlines use r.left.
    if (head)
        dc.TextOut(left, bottom, ChantChar(note.glyph));
    // The overlays show the boxes, which stay where the layout put them.
    if (m_bShowNoteRects)
        dc.TextOut(r.left, bottom, ChantChar(CH_NOTE_RECT));
    // A marked note gets its outline on every device, whether or not the diagnostic switch is on.
    if (note.flags & NF_MARK)
        dc.TextOut(r.left, bottom, ChantChar(CH_NOTE_RECT));

    struct Mark { int bit; char ch; int dx, dy; };
    static constexpr Mark kMarks[] = {
        {NF_DOT, CH_DOT, 0, 0},
        {NF_EPISEMA_UPPER, CH_EPISEMA_UPPER, 0, 0},
        {NF_EPISEMA_LOWER, CH_EPISEMA_LOWER, 0, 0},
        {NF_VEPISEMA_FRONT, CH_VEPISEMA_FRONT, 0, 0},
        {NF_VEPISEMA_FRONT_LONG, CH_VEPISEMA_FRONT, 0, -6},
        {NF_VEPISEMA_BACK, CH_VEPISEMA_BACK, 0, 0},
        {NF_VEPISEMA_BACK_LONG, CH_VEPISEMA_BACK, 0, -6},
        {NF_ICTUS, CH_ICTUS, 0, 0},
        {NF_LEDGER, CH_LEDGER, -5, 0},
    };
    // The flags are independent bits, so one note may carry several marks, drawn in the table's
    // order.
    for (const Mark& mark : kMarks) {
        if (!(note.flags & mark.bit))
            continue;
        if (mark.bit == NF_VEPISEMA_FRONT_LONG) {
            // In a neume the leading stem is the shape's, drawn with it where the shape has one.
            if (inNeume)
                continue;
            // The character and its drop depend on the following note. NeumeInkBottom caches a
            // lone record by whether this dy is zero, so if more of next ever affects the drawing,
            // that key has to include it.
            const tagMarkGlyph shown = LongFrontEpisema(note, next);
            dc.TextOut(left, bottom + shown.dy, ChantChar(shown.ch));
        } else {
            dc.TextOut(left + mark.dx, bottom + mark.dy, ChantChar(mark.ch));
        }
    }
    // A note hanging under the lower ledger position is read from the ledger line above it.
    constexpr int kUnderLowerLedger = -120;
    // Only the exact position counts: a note at -120 gets its ledger mark at -110, starting 5
    // units left of the head.
    if (bottom == kUnderLowerLedger && !neumora::gabc::IsClef(note.glyph))
        dc.TextOut(left - 5, bottom + 10, ChantChar(CH_LEDGER));
}
