#pragma once
// Chants written in a line of a test: records by their content, a store filled with them, and a
// store's records as bytes for comparing two of them.
#include "Notation.h"
#include "NoteDef.h"

#include <QByteArray>

#include <initializer_list>
#include <memory>
#include <vector>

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

// A record in a table of cases: glyph, step, flags, place in a neume.
struct R
{
    char glyph;
    int step = 0;
    int flags = 0;
    int complexPart = CP_SINGLE;
};

// A new chant of these records after the given opening clef, laid out.
inline std::unique_ptr<CNotation> RecordChant(const std::vector<R>& records, int isDo = 1, int flat = 0, int line = 3)
{
    auto n = std::make_unique<CNotation>();
    n->SetDefaults();
    n->SetClef(isDo, flat, line);
    for (const R& r : records)
        n->InsertNote(n->m_nCount, Record(r.glyph, r.step, r.flags, r.complexPart));
    return n;
}

// The same without the default mode marking and initial, for tests of what a writer makes of texts.
inline std::unique_ptr<CNotation> BareRecordChant(const std::vector<R>& records, int isDo = 1, int flat = 0, int line = 3)
{
    auto n = RecordChant(records, isDo, flat, line);
    n->m_strInitial.clear();
    n->m_strMode.clear();
    return n;
}

} // namespace neumora::test
