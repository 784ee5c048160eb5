#pragma once
// Chants written in a line of a test: records by their content, a store filled with them, and a
// store's records as bytes for comparing two of them.
#include "Notation.h"
#include "NoteDef.h"

#include <QByteArray>

#include <initializer_list>

namespace neumora::test {

// A record by its content; the layout gives its box and gap.
inline tagNoteDef Record(char glyph, int step, int flags = 0, int complexPart = CP_SINGLE)
{
    tagNoteDef r;
    r.glyph = glyph;
    r.step = step;
    r.flags = flags;
    r.complexPart = complexPart;
    return r;
}

// Single punctums at the given steps.
inline void SetPunctums(CNotation& n, std::initializer_list<int> steps)
{
    n.ClearNotes();
    for (int step : steps)
        n.AddNote(n.m_nCount, GLYPH_PUNCTUM, 0, step);
}

// The store holds exactly these records, in this order, laid out.
inline void SetRecords(CNotation& n, std::initializer_list<tagNoteDef> records)
{
    n.ClearNotes();
    for (const tagNoteDef& r : records)
        n.InsertNote(n.m_nCount, r);
    n.Layout();
}

// The records as bytes, to compare a store before and after.
inline QByteArray RecordBytes(const CNotation& n)
{
    return QByteArray(reinterpret_cast<const char*>(n.m_notes), qsizetype(sizeof(tagNoteDef)) * n.m_nCount);
}

} // namespace neumora::test
