#include "Notation.h"

#include "Archive.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

namespace {

bool IsClef(char glyph)
{
    return neumora::IsCharacterOfKind(glyph, NC_CLEF);
}

bool IsPausa(char glyph)
{
    return neumora::IsCharacterOfKind(glyph, NC_PAUSA);
}

// Reading brings spacing, steps and clef lines into range, but a caller may set any value:
// arithmetic on them is done wide and clamped into int, so absurd values give defined geometry.
int Clamp(qint64 v)
{
    return int(std::clamp<qint64>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Distance from a record's left edge to the start of the next one, while SpanEnd gives that start
// as a strip position.
qint64 Advance(const tagNoteDef& note)
{
    return qint64(note.rect.right) - note.rect.left + note.gap;
}

qint64 SpanEnd(const tagNoteDef& note)
{
    return qint64(note.rect.right) + note.gap;
}

} // namespace

void CNotation::SetChantTexts(const tagChantTexts& texts)
{
    m_strTitle = texts.strTitle;
    m_strMode = texts.strMode;
    m_strInitial = texts.strInitial;
    m_strLyrics = texts.strLyrics;
}

// Zero bytes equal a default record, CP_SINGLE included, so clearing the raw memory is enough.
void CNotation::ClearNotes()
{
    std::memset(static_cast<void*>(m_notes), 0, sizeof(m_notes));
    m_nCount = 0;
}

void CNotation::SetClef(int isDo, int flat, int line)
{
    m_bDoClef = isDo;
    m_bClefFlat = flat;
    m_nClefLine = line;
}

void CNotation::GetClef(int& isDo, int& flat, int& line) const
{
    isDo = m_bDoClef;
    flat = m_bClefFlat;
    line = m_nClefLine;
}

int CNotation::GlyphWidth(char glyph)
{
    // A clef change takes the room its clef is drawn in (a Do clef 13 units, a Fa clef 26), as the
    // opening clef has its own; a distropha or tristropha shows its strophae side by side.
    switch (glyph) {
    case GLYPH_CLEF_DO: return 20;
    case GLYPH_CLEF_FA: return 30;
    default: return 10 * neumora::RepeatedNotes(glyph);
    }
}

int CNotation::ClefBaseY(int line, int isDo)
{
    return Clamp(20 * qint64(line) - (isDo ? 110 : 70));
}

// Walks the records from left to right with x as the running edge. With spacing 10, two single
// notes occupy 0 to 10 and 20 to 30; joined in a complex neume they occupy 0 to 10 and 10 to 20,
// and the next record starts at 30.
void CNotation::Layout()
{
    // Clef records inside the chant keep the opening clef's base for the notes after them.
    const qint64 base = 20 * qint64(m_nClefLine) - (m_bDoClef ? 110 : 70);
    qint64 x = 0;
    for (int i = 0; i < m_nCount; ++i) {
        tagNoteDef& n = m_notes[i];
        int bottom;
        if (IsClef(n.glyph)) {
            // A clef record's step is its staff line; it stands on that line as the opening clef does
            // (baseline 20 x line - 120). The older rule, 114 - 20 x line, put it above the staff.
            bottom = int(std::clamp<qint64>(20 * qint64(n.step) - 120, std::numeric_limits<int>::min(),
                                            std::numeric_limits<int>::max() - 10));
        } else if (IsPausa(n.glyph)) {
            bottom = -35;
        } else {
            const qint64 y = base + 10 * qint64(n.step);
            // Old layout bits must go first, or a note moved back onto the staff would keep its
            // ledger or overflow mark.
            n.flags &= ~NF_LAYOUT_MASK;
            if (y == -10 || y == -110)
                n.flags |= NF_LEDGER;
            if (y >= 0) {
                n.flags |= NF_ABOVE;
                bottom = -10;
            } else if (y <= -130) {
                n.flags |= NF_BELOW;
                bottom = -120;
            } else {
                bottom = int(y);
            }
        }
        n.rect.left = Clamp(x);
        n.rect.top = bottom + 10;
        n.rect.bottom = bottom;
        x += GlyphWidth(n.glyph);
        n.rect.right = Clamp(x);
        n.reserved = 0;
        n.gap = 0;
        if (n.complexPart == CP_SINGLE || n.complexPart == CP_LAST) {
            n.gap = m_nSpacing;
            x += m_nSpacing;
        }
    }
}

int CNotation::GetEndX() const
{
    return m_nCount > 0 ? m_notes[m_nCount - 1].rect.right : 0;
}

int CNotation::IndexFromX(int x) const
{
    if (x > GetEndX())
        return m_nCount - 1;
    if (x <= 0)
        return 0;
    // The caret goes after the record whose advance holds x. For two single notes with spacing 10,
    // x = 15 gives 1 and x = 25 gives 2.
    qint64 sum = 0;
    for (int i = 0; i < m_nCount; ++i) {
        sum += Advance(m_notes[i]);
        if (sum >= x)
            return i + 1;
    }
    return m_nCount;
}

int CNotation::InsertNote(int index, const tagNoteDef& note)
{
    if (m_nCount >= MAX_NOTES)
        return 0;
    if (index > m_nCount)
        index = m_nCount;
    if (index < 0)
        index = 0;
    // The regions overlap, which memmove allows. The capacity test above guarantees a free slot at
    // the end for the shift.
    std::memmove(static_cast<void*>(&m_notes[index + 1]), &m_notes[index],
                 sizeof(tagNoteDef) * static_cast<size_t>(m_nCount - index));
    m_notes[index] = note;
    ++m_nCount;
    Layout();
    // Read after Layout, which has just set the gap: with spacing 10 a single note returns 20, the
    // first note of a complex neume 10.
    return Clamp(qint64(GlyphWidth(m_notes[index].glyph)) + m_notes[index].gap);
}

int CNotation::AddNote(int index, char glyph, int flags, int step)
{
    tagNoteDef note{};
    note.glyph = glyph;
    note.flags = flags;
    note.step = step;
    return InsertNote(index, note);
}

int CNotation::DeleteNote(int index)
{
    if (index < 0 || index > m_nCount - 1)
        return 0;
    // Must be measured before the shift, which puts the following record in this slot.
    const int advance = Clamp(Advance(m_notes[index]));
    std::memmove(static_cast<void*>(&m_notes[index]), &m_notes[index + 1],
                 sizeof(tagNoteDef) * static_cast<size_t>(m_nCount - index - 1));
    --m_nCount;
    Layout();
    return advance;
}

// A gap belongs to the record before it: with spacing 10 the first single note answers for x from
// 0 to 19. The value m_nCount means that no record holds x, and callers test for it.
int CNotation::FindIndexAt(int x) const
{
    for (int i = 0; i < m_nCount; ++i) {
        const tagNoteDef& n = m_notes[i];
        if (n.rect.left <= x && x <= SpanEnd(n) - 1)
            return i;
    }
    return m_nCount;
}

bool CNotation::FindNoteAt(int x, int& index, const tagNoteDef*& note) const
{
    index = FindIndexAt(x);
    if (index == m_nCount)
        return false;
    note = &m_notes[index];
    return true;
}

// The search is left to the const overload; the writable pointer is then taken from this object's
// own array, so no const cast is needed.
bool CNotation::FindNoteAt(int x, int& index, tagNoteDef*& note)
{
    const tagNoteDef* found = nullptr;
    if (!std::as_const(*this).FindNoteAt(x, index, found))
        return false;
    note = &m_notes[index];
    return true;
}

// An x left of the strip finds no record and snaps to 0, while one at or past the last right edge
// stays at that edge.
int CNotation::SnapToNoteStart(int x) const
{
    if (x >= GetEndX())
        return GetEndX();
    const int i = FindIndexAt(x);
    return i < m_nCount ? m_notes[i].rect.left : 0;
}

// The end of a record's span is also the left edge of the next: with spacing 10 and single notes,
// x = 5 gives 20.
int CNotation::NextNoteStop(int x) const
{
    const int i = FindIndexAt(x);
    return i < m_nCount ? Clamp(SpanEnd(m_notes[i])) : GetEndX();
}

bool CNotation::SelectInRect(const tagRect& rect, QList<tagNoteDef>& list) const
{
    bool any = false;
    for (int i = 0; i < m_nCount; ++i) {
        if (m_notes[i].rect.Intersects(rect)) {
            list.append(m_notes[i]);
            any = true;
        }
    }
    return any;
}

void CNotation::SetTexts(const QString& title, const QString& mode, const QString& suffix)
{
    m_strTitle = title;
    m_strMode = mode + QLatin1Char(' ') + suffix;
}

void CNotation::SetDefaults()
{
    m_nSpacing = 10;
    SetTexts(QStringLiteral("Title"), QStringLiteral("VIII"), QStringLiteral("a"));
    m_strInitial = QStringLiteral("A");
    ClearNotes();
    SetClef(1, 0, 3);
}

int CNotation::MakeComplex(QList<tagNoteDef>& list)
{
    if (list.size() < 2)
        return int(list.size());
    // The leading stem of a neume that falls from its first note (clivis, porrectus), which readers
    // of the format draw from this bit; a neume that rises or stays has none, so it gets no bit.
    if (list[1].step < list[0].step)
        list.first().flags |= NF_VEPISEMA_FRONT_LONG;
    list.first().complexPart = CP_FIRST;
    for (qsizetype i = 1; i < list.size(); ++i)
        list[i].complexPart = i == list.size() - 1 ? CP_LAST : CP_INNER;
    return int(list.size());
}

void CNotation::MakeSimple(QList<tagNoteDef>& list)
{
    for (tagNoteDef& n : list)
        n.complexPart = CP_SINGLE;
}

void CNotation::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        Store(ar);
    else
        Load(ar);
}

// Boxes and gaps are left out because Load has Layout rebuild them. The order and widths here are
// the file format.
void CNotation::Store(CArchive& ar) const
{
    ar.WriteString(m_strTitle);
    ar.WriteString(m_strLyrics);
    ar.WriteString(m_strMode);
    ar.WriteString(m_strInitial);
    ar.WriteInt32(m_bDoClef);
    ar.WriteInt32(m_bClefFlat);
    ar.WriteInt32(m_nClefLine);
    ar.WriteInt32(m_nSpacing);
    ar.WriteInt32(m_nCount);
    for (int i = 0; i < m_nCount; ++i) {
        const tagNoteDef& n = m_notes[i];
        ar.WriteUInt8(static_cast<unsigned char>(n.glyph));
        ar.WriteInt32(n.flags);
        ar.WriteInt32(n.complexPart);
        ar.WriteInt32(n.step);
    }
}

void CNotation::Load(CArchive& ar)
{
    m_strTitle = ar.ReadString();
    m_strLyrics = ar.ReadString();
    m_strMode = ar.ReadString();
    m_strInitial = ar.ReadString();
    m_bDoClef = ar.ReadInt32();
    m_bClefFlat = ar.ReadInt32();
    m_nClefLine = std::clamp(ar.ReadInt32(), MIN_CLEF_LINE, MAX_CLEF_LINE);
    m_nSpacing = std::clamp(ar.ReadInt32(), 0, MAX_SPACING);
    ClearNotes();
    const int count = ar.ReadInt32();
    // A count the array cannot hold means a damaged file: refuse it rather than read part.
    if (count < 0 || count > MAX_NOTES)
        throw CArchiveException(CArchiveException::badFormat);
    constexpr qsizetype recordBytes = 13;
    if (ar.BytesLeft() < recordBytes * count)
        throw CArchiveException(CArchiveException::endOfFile);
    for (int i = 0; i < count; ++i) {
        tagNoteDef& n = m_notes[i];
        n.glyph = static_cast<char>(ar.ReadUInt8());
        n.flags = ar.ReadInt32();
        n.complexPart = ar.ReadInt32();
        n.step = std::clamp(ar.ReadInt32(), -MAX_STEP, MAX_STEP);
        n.gap = m_nSpacing;
    }
    m_nCount = count;
    Layout();
}
