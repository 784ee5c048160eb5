#pragma once
// The melody of a chant as it is sung: every pitch a note record stands for (a porrectus three, a
// distropha two), with its key and its place in time, read as the books are read. Playback, the MIDI file and the view's following of
// the sounding note all work from this one list.
#include <QList>

#include <QVarLengthArray>

struct tagNoteDef;

// One pitch that a note record sings: its staff place relative to the record's step, and its
// share of the beats in ticks.
struct tagSungNote
{
    int stepOffset = 0;
    int ticks = 0;
};
using SungNotes = QVarLengthArray<tagSungNote, 3>;

class CNotation;

// One sounding note. Times are in ticks of CPerformance::TICKS_PER_BEAT.
struct tagPerfNote
{
    int key = 60;     // MIDI key, 0 ... 127
    int start = 0;    // tick at which the note starts
    int length = 0;   // ticks it sounds (shorter than its beat share unless it is legato)
    int index = 0;    // the note record it comes from (several notes may share one)

    friend bool operator==(const tagPerfNote&, const tagPerfNote&) = default;
};

class CPerformance
{
public:
    static constexpr int TICKS_PER_BEAT = 480;
    // Middle C, step 0, sounds as this key before transposition.
    static constexpr int MIDDLE_C_KEY = 60;
    static constexpr int MIN_TRANSPOSE = -12;
    static constexpr int MAX_TRANSPOSE = 12;
    // Beats (one plain note each) per minute.
    static constexpr int DEFAULT_TEMPO = 160;
    static constexpr int MIN_TEMPO = 30;
    static constexpr int MAX_TEMPO = 400;

    // The whole chant, transposed by the given semitones (clamped to MIN/MAX_TRANSPOSE).
    static CPerformance FromNotation(const CNotation& notation, int transpose = 0);

    // The part played from record first up to (not including) record end, starting at tick 0.
    // Accidentals met before first still apply, since they come from the whole chant.
    CPerformance Slice(int first, int end) const;

    const QList<tagPerfNote>& Notes() const { return m_notes; }
    // Tick at which the last sound or pausa of the performance ends.
    int EndTick() const { return m_nEndTick; }
    bool IsEmpty() const { return m_notes.isEmpty(); }

    // The pitches a note record sings, in order, with the beats' share of each by the record's marks
    // and kind: the rhythm that playback and every export of the melody follow. A record's marks
    // (dot, episema) lengthen its last pitch.
    static SungNotes Sung(const tagNoteDef& note);

    // Milliseconds from the start at the given tempo (beats per minute, at least 1).
    static qint64 TicksToMs(qint64 ticks, int tempo);

private:
    QList<tagPerfNote> m_notes;
    int m_nFirstRecord = 0;     // record of m_recordTicks[0]
    QList<int> m_recordTicks;   // tick at which each record begins, and the end tick last
    int m_nEndTick = 0;
};
