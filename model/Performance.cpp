#include "Performance.h"

#include "GabcVocabulary.h"
#include "Notation.h"

#include <QHash>

#include <algorithm>

namespace {

constexpr int BEAT = CPerformance::TICKS_PER_BEAT;

// Semitones above do of each step of the octave: do re mi fa sol la ti.
constexpr int SCALE[7] = {0, 2, 4, 5, 7, 9, 11};

bool IsPausa(char glyph)
{
    return neumora::IsCharacterOfKind(glyph, NC_PAUSA);
}

// Records that take no time and make no sound of their own.
bool IsSilent(char glyph)
{
    const tagNoteCharacter* c = neumora::NoteCharacterOf(glyph);
    return c && (c->kind == NC_CLEF || c->kind == NC_ACCIDENTAL || c->kind == NC_SPACER);
}

int PausaTicks(char glyph)
{
    switch (glyph) {
    case GLYPH_PAUSA_MINIMA: return BEAT / 2;   // a short breath
    case GLYPH_PAUSA_MINOR: return BEAT;
    case GLYPH_PAUSA_MAJOR: return 2 * BEAT;
    default: return 3 * BEAT;                   // maxima
    }
}

// Semitones of a step above middle C; steps come from files unchecked, so the octave is floored
// in 64 bits and the result clamped later.
qint64 Semitones(qint64 step)
{
    const qint64 s = step;
    const qint64 octave = s >= 0 ? s / 7 : -((-s + 6) / 7);
    return 12 * octave + SCALE[s - 7 * octave];
}

bool IsTe(qint64 step)
{
    return ((step % 7) + 7) % 7 == 6;
}

// Where a clef puts do (the y of step 0), as the layout has it; in 64 bits for lines from files.
qint64 ClefBase(int isDo, int line)
{
    return 20 * qint64(line) - (isDo ? 110 : 70);
}

} // namespace

CPerformance CPerformance::FromNotation(const CNotation& notation, int transpose)
{
    transpose = std::clamp(transpose, MIN_TRANSPOSE, MAX_TRANSPOSE);
    CPerformance perf;
    const int count = std::clamp(notation.m_nCount, 0, MAX_NOTES);
    perf.m_recordTicks.reserve(count + 1);
    // Accidentals written in the chant, by step, until the next bar: -1 a flat, 0 a natural.
    QHash<int, int> accidentals;
    // Steps are staff places read through the opening clef (that is where the notes are drawn); a
    // clef record changes what those places sound from there on, by the distance between the two
    // clefs' do. The opening clef's flat belongs to the opening clef.
    const qint64 openingBase = ClefBase(notation.m_bDoClef, notation.m_nClefLine);
    qint64 clefShift = 0;
    bool clefFlat = notation.m_bClefFlat;
    int tick = 0;
    for (int i = 0; i < count; ++i) {
        const tagNoteDef& n = notation.m_notes[i];
        perf.m_recordTicks.append(tick);
        if (IsPausa(n.glyph)) {
            accidentals.clear();
            tick += PausaTicks(n.glyph);
            continue;
        }
        if (n.glyph == GLYPH_FLAT || n.glyph == GLYPH_NATURAL) {
            accidentals.insert(n.step, n.glyph == GLYPH_FLAT ? -1 : 0);
            continue;
        }
        if (n.glyph == GLYPH_CLEF_DO || n.glyph == GLYPH_CLEF_FA) {
            // A clef record's step is its staff line.
            clefShift = (openingBase - ClefBase(n.glyph == GLYPH_CLEF_DO, n.step)) / 10;
            clefFlat = false;
            accidentals.clear();
            continue;
        }
        if (IsSilent(n.glyph))
            continue;
        const SungNotes sung = Sung(n);
        for (qsizetype k = 0; k < sung.size(); ++k) {
            const qint64 place = qint64(n.step) + sung[k].stepOffset;
            const qint64 pitch = std::clamp<qint64>(place + clefShift, -100000, 100000);
            const int inflection = accidentals.value(int(place), clefFlat && IsTe(pitch) ? -1 : 0);
            const qint64 key = MIDDLE_C_KEY + Semitones(pitch) + inflection + transpose;
            const int ticks = sung[k].ticks;
            // Notes of one complex neume, and a porrectus's turn, are bound together; single notes,
            // a neume's last and each stropha are parted from what follows so that repeated
            // pitches are heard as two.
            const bool last = k + 1 == sung.size();
            const bool legato = last ? n.complexPart != CP_SINGLE && n.complexPart != CP_LAST
                                     : sung[k + 1].stepOffset != sung[k].stepOffset;
            const int length = legato ? ticks : ticks - ticks / 8;
            perf.m_notes.append({int(std::clamp<qint64>(key, 0, 127)), tick, length, i});
            tick += ticks;
        }
    }
    perf.m_recordTicks.append(tick);
    perf.m_nEndTick = tick;
    return perf;
}

CPerformance CPerformance::Slice(int first, int end) const
{
    const int lo = m_nFirstRecord;
    const int hi = m_nFirstRecord + std::max(int(m_recordTicks.size()) - 1, 0);
    first = std::clamp(first, lo, hi);
    end = std::clamp(end, first, hi);
    CPerformance part;
    part.m_nFirstRecord = first;
    if (m_recordTicks.isEmpty())
        return part;
    const int from = m_recordTicks[first - lo];
    for (const tagPerfNote& n : m_notes) {
        if (n.index >= first && n.index < end)
            part.m_notes.append({n.key, n.start - from, n.length, n.index});
    }
    for (int i = first; i <= end; ++i)
        part.m_recordTicks.append(m_recordTicks[i - lo] - from);
    part.m_nEndTick = part.m_recordTicks.last();
    return part;
}

SungNotes CPerformance::Sung(const tagNoteDef& n)
{
    int marked = BEAT;
    if (n.flags & NF_DOT)
        marked = 2 * BEAT;
    else if (n.flags & (NF_EPISEMA_UPPER | NF_EPISEMA_LOWER))
        marked = BEAT + BEAT / 2;
    else if (neumora::IsLiquescentCharacter(n.glyph))
        marked = BEAT / 2;
    if (n.glyph == GLYPH_PORRECTUS)
        return {{0, BEAT}, {-neumora::gabc::kPorrectusDrop, BEAT}, {0, marked}};
    SungNotes sung(neumora::RepeatedNotes(n.glyph), {0, BEAT});
    sung.back().ticks = marked;
    return sung;
}

qint64 CPerformance::TicksToMs(qint64 ticks, int tempo)
{
    return ticks * 60000 / (qint64(std::max(tempo, 1)) * TICKS_PER_BEAT);
}
