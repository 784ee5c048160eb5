// Writing MusicXML: one measure from pausa to pausa, since a bar line is how a score editor draws a
// pausa and accidentals in both hold until the next one.
#include "MusicXml.h"

#include "GabcVocabulary.h"
#include "Notation.h"
#include "Performance.h"

#include <QHash>
#include <QMap>
#include <QXmlStreamWriter>

#include <algorithm>
#include <map>

namespace neumora {
namespace {

// TypeOf's cases count in this unit and have to change with it.
constexpr int kDivisions = 2;   // per quarter: an eighth is the shortest note playback gives
constexpr int kTicksPerDivision = CPerformance::TICKS_PER_BEAT / kDivisions;
constexpr int kScale[7] = {0, 2, 4, 5, 7, 9, 11};

struct SpelledPitch
{
    int diatonic = 0;   // steps from middle C
    int alter = 0;      // semitones
};

// The MIDI key of a step without inflection.
int NaturalKey(int diatonic)
{
    // Rounded down, so the scale index stays within 0 to 6: step -1 gives octave -1 and index 6,
    // the key 12 - 11 = 1 below middle C.
    const int octave = diatonic >= 0 ? diatonic / 7 : -((-diatonic + 6) / 7);
    return CPerformance::MIDDLE_C_KEY + 12 * octave + kScale[diatonic - 7 * octave];
}

// Chant writes only flats and naturals, so an untransposed black key is the flat of the step above;
// a transposition moves every note by the same interval, spelled as the nearest diatonic one.
SpelledPitch Spell(int key, int transpose)
{
    // Diatonic steps for 0 to 12 semitones: 2 semitones move one step, 7 move four. The
    // transposition has to stay within an octave either way, or the index leaves the table.
    static constexpr int kIntervalSteps[13] = {0, 1, 1, 2, 2, 3, 3, 4, 5, 5, 6, 6, 7};
    const int base = key - transpose;
    // Starts at the C at or below base. Adding 120 keeps the dividend positive so that the
    // division rounds down, and the 10 octaves are taken off again: one key below middle C gives
    // 119 / 12 - 10 = -1, step -7. The loop then climbs to the highest natural not above base.
    int diatonic = 7 * ((base - CPerformance::MIDDLE_C_KEY + 120) / 12 - 10);
    while (NaturalKey(diatonic + 1) <= base)
        ++diatonic;
    // Ten semitones above middle C the loop stops at step 5 (9 semitones), so the note becomes
    // step 6 with alter 10 - 11 = -1, a B flat. Transposed up by 2 it moves on to step 7 at key 12
    // above middle C, a C with alter 0.
    const int flatOfNext = NaturalKey(diatonic) == base ? 0 : 1;
    diatonic += flatOfNext;
    diatonic += transpose >= 0 ? kIntervalSteps[transpose] : -kIntervalSteps[-transpose];
    return {diatonic, key - NaturalKey(diatonic)};
}

// With two divisions a quarter, 3 is a dotted quarter and 6 a dotted half.
const char* TypeOf(int divisions, bool* dotted)
{
    *dotted = divisions == 3 || divisions == 6;
    switch (divisions) {
    case 1: return "eighth";
    case 2: case 3: return "quarter";
    case 4: case 6: return "half";
    default: return "whole";
    }
}

// Minima and minor share one style, so the score does not tell them apart.
const char* BarStyle(char pausa)
{
    switch (pausa) {
    case GLYPH_PAUSA_MINIMA: case GLYPH_PAUSA_MINOR: return "dashed";
    case GLYPH_PAUSA_MAJOR: return "regular";
    default: return "light-heavy";
    }
}

// Writes one score in two stages: the constructor sorts keys, syllables and loose texts by record
// number, then Write() goes through the records once and streams the XML. Measure, slur and word
// state carry over from record to record and are not reset at the end, so an object serves for a
// single Write().
class CScoreWriter
{
public:
    // The members are initialised in the order of their declaration: m_perf needs m_transpose, and
    // m_xml writes into m_text. Clamping the count keeps the loops over the records within
    // MAX_NOTES.
    CScoreWriter(const CNotation& notation, const std::vector<GabcSyllable>& syllables, int transpose)
        : m_n(notation), m_count(std::clamp(notation.m_nCount, 0, MAX_NOTES)),
          m_transpose(std::clamp(transpose, CPerformance::MIN_TRANSPOSE, CPerformance::MAX_TRANSPOSE)),
          m_perf(CPerformance::FromNotation(notation, m_transpose)), m_xml(&m_text)
    {
        // One record can sound several keys; they are appended in the order of the performance,
        // which Record() relies on. A record without an entry here is silent.
        for (const tagPerfNote& p : m_perf.Notes())
            m_keys[p.index].append(p.key);
        for (const GabcSyllable& s : syllables) {
            if (s.text.isEmpty())
                continue;
            // A text on a pausa or between notes ("*", "V/.") is a word over the staff.
            const int sung = s.hasNotes ? SungRecord(s.record) : -1;
            // The first syllable of a note becomes its lyric. A further one for the same note, or
            // one for which no note is found, goes over the staff; its position may be m_count,
            // which means after the last record.
            if (sung >= 0 && !m_syllables.count(sung))
                m_syllables.emplace(sung, s);
            else
                m_words.emplace(std::clamp(s.record, 0, m_count), s.text.simplified());
        }
        // A score has no initial: it is the first letter of the first syllable.
        if (!m_n.m_strInitial.isEmpty()) {
            // The map is ordered by record, so begin() is the earliest sung syllable. With no
            // syllables, the initial becomes a one-syllable word on the first record that sounds.
            if (!m_syllables.empty())
                m_syllables.begin()->second.text.prepend(m_n.m_strInitial);
            else if (!m_keys.isEmpty())
                m_syllables.emplace(m_keys.firstKey(), GabcSyllable{m_n.m_strInitial, m_keys.firstKey(), true, true});
        }
    }

    // The elements follow the sequence the MusicXML schema prescribes: work, identification,
    // part-list, then the part. Each start element needs its matching end, since the writer closes
    // whichever is innermost.
    GabcWriteResult Write()
    {
        m_xml.setAutoFormatting(true);
        m_xml.setAutoFormattingIndent(1);
        m_xml.writeStartDocument();
        m_xml.writeDTD(QStringLiteral("<!DOCTYPE score-partwise PUBLIC \"-//Recordare//DTD MusicXML 4.0 Partwise//EN\" "
                                      "\"http://www.musicxml.org/dtds/partwise.dtd\">"));
        m_xml.writeStartElement(QStringLiteral("score-partwise"));
        m_xml.writeAttribute(QStringLiteral("version"), QStringLiteral("4.0"));
        m_xml.writeStartElement(QStringLiteral("work"));
        m_xml.writeTextElement(QStringLiteral("work-title"), m_n.m_strTitle.simplified());
        m_xml.writeEndElement();
        m_xml.writeStartElement(QStringLiteral("identification"));
        m_xml.writeStartElement(QStringLiteral("encoding"));
        m_xml.writeTextElement(QStringLiteral("software"), QStringLiteral("Neumora"));
        m_xml.writeEndElement();
        m_xml.writeEndElement();
        m_xml.writeStartElement(QStringLiteral("part-list"));
        m_xml.writeStartElement(QStringLiteral("score-part"));
        m_xml.writeAttribute(QStringLiteral("id"), QStringLiteral("P1"));
        m_xml.writeTextElement(QStringLiteral("part-name"), QStringLiteral("Voice"));
        m_xml.writeStartElement(QStringLiteral("score-instrument"));
        m_xml.writeAttribute(QStringLiteral("id"), QStringLiteral("P1-I1"));
        m_xml.writeTextElement(QStringLiteral("instrument-name"), QStringLiteral("Voice"));
        m_xml.writeEndElement();
        m_xml.writeEndElement();
        m_xml.writeEndElement();
        m_xml.writeStartElement(QStringLiteral("part"));
        m_xml.writeAttribute(QStringLiteral("id"), QStringLiteral("P1"));
        // The attributes belong inside the first measure and ahead of its notes, as they set the
        // unit of the durations.
        StartMeasure();
        Attributes();
        Mode();
        // Words come before their record, so a text on a pausa still lands in the measure which
        // that pausa closes.
        for (int i = 0; i < m_count; ++i) {
            Words(i);
            Record(i);
        }
        // Texts placed after the last record. If a final pausa has closed its measure, they open
        // another one; EndMeasure then closes whatever is open and does nothing otherwise.
        Words(m_count);
        EndMeasure(nullptr);
        m_xml.writeEndElement();   // part
        m_xml.writeEndElement();   // score-partwise
        m_xml.writeEndDocument();
        return GabcWriteResult{m_text, CountedLosses(m_losses)};
    }

private:
    // Counts by text, so losses of one kind need the same wording to be added up.
    void Lose(const QString& what) { ++m_losses[what]; }

    // The note that sings a syllable starting at record: an accidental's syllable is its note's.
    int SungRecord(int record) const
    {
        // Accidentals are stepped over until a sounding record is found: a syllable on an
        // accidental at 4 with its note at 5 gives 5. Any other silent record ends the search with
        // -1.
        for (int i = std::max(record, 0); i < m_count; ++i) {
            if (m_keys.contains(i))
                return i;
            if (!gabc::IsAccidental(m_n.m_notes[i].glyph))
                return -1;
        }
        return -1;
    }

    void StartMeasure()
    {
        m_xml.writeStartElement(QStringLiteral("measure"));
        m_xml.writeAttribute(QStringLiteral("number"), QString::number(++m_measure));
        m_measureOpen = true;
        // Accidentals hold for one measure, so the next one has to show its own again.
        m_shownAlter.clear();
        m_measureHasNotes = false;
    }

    // A pausa closes its measure with its bar line; the chant's end closes the last one.
    void EndMeasure(const tagNoteDef* pausa)
    {
        if (!m_measureOpen)
            return;
        m_measureOpen = false;
        // Without a pausa the measure ends with no bar line element of its own.
        if (pausa) {
            m_xml.writeStartElement(QStringLiteral("barline"));
            m_xml.writeAttribute(QStringLiteral("location"), QStringLiteral("right"));
            m_xml.writeTextElement(QStringLiteral("bar-style"), QLatin1String(BarStyle(pausa->glyph)));
            m_xml.writeEndElement();
        }
        m_xml.writeEndElement();
    }

    // The key signature is empty and hidden, so inflections are left to the notes themselves.
    void Attributes()
    {
        m_xml.writeStartElement(QStringLiteral("attributes"));
        m_xml.writeTextElement(QStringLiteral("divisions"), QString::number(kDivisions));
        m_xml.writeStartElement(QStringLiteral("key"));
        m_xml.writeAttribute(QStringLiteral("print-object"), QStringLiteral("no"));
        m_xml.writeTextElement(QStringLiteral("fifths"), QStringLiteral("0"));
        m_xml.writeEndElement();
        // Chant has no metre: the measures are as long as their notes.
        m_xml.writeStartElement(QStringLiteral("time"));
        m_xml.writeAttribute(QStringLiteral("print-object"), QStringLiteral("no"));
        m_xml.writeEmptyElement(QStringLiteral("senza-misura"));
        m_xml.writeEndElement();
        m_xml.writeStartElement(QStringLiteral("clef"));
        m_xml.writeTextElement(QStringLiteral("sign"), QStringLiteral("G"));
        m_xml.writeTextElement(QStringLiteral("line"), QStringLiteral("2"));
        m_xml.writeEndElement();
        m_xml.writeEndElement();
    }

    void Direction(const QString& words)
    {
        if (words.isEmpty())
            return;
        // After a pausa in the last record no measure is open, and a direction cannot stand
        // outside one.
        if (!m_measureOpen)
            StartMeasure();
        m_xml.writeStartElement(QStringLiteral("direction"));
        m_xml.writeAttribute(QStringLiteral("placement"), QStringLiteral("above"));
        m_xml.writeStartElement(QStringLiteral("direction-type"));
        m_xml.writeTextElement(QStringLiteral("words"), words);
        m_xml.writeEndElement();
        m_xml.writeEndElement();
    }

    void Mode() { Direction(m_n.m_strMode.simplified()); }

    void Words(int record)
    {
        // A multimap keeps equal keys in the order of insertion, so several texts at one record
        // appear in the order of the syllables.
        for (auto [it, end] = m_words.equal_range(record); it != end; ++it)
            Direction(it->second);
    }

    void Record(int i)
    {
        const tagNoteDef& r = m_n.m_notes[i];
        if (gabc::IsPausa(r.glyph)) {
            // Closing here would write a measure without notes. Of two pausas in a row the first
            // closes the measure and the second is counted as a loss.
            if (!m_measureHasNotes)
                Lose(QStringLiteral("pausas with no note before them since the last left out"));
            else {
                EndMeasure(&r);
                // Nothing is opened after a final pausa, which would leave an empty measure at the
                // end.
                if (i + 1 < m_count)
                    StartMeasure();
            }
            return;
        }
        const auto key = m_keys.constFind(i);
        if (key == m_keys.constEnd())
            return;   // clefs, accidentals, spacers: what makes no sound of its own
        // What the record sings, as playback sings it: a porrectus down two steps and back, a
        // distropha or tristropha its pitch two or three times; the neume's slur spans them all.
        const SungNotes sung = CPerformance::Sung(r);
        // A single record is both start and end of its neume. If it sings three notes, the slur
        // starts at k = 0 and stops at k = 2; if it sings one, there is no slur. A first record
        // only starts the slur, and the last one stops it on its final note.
        const bool neumeStart = r.complexPart != CP_INNER && r.complexPart != CP_LAST;
        const bool neumeEnd = r.complexPart != CP_FIRST && r.complexPart != CP_INNER;
        const bool slurred = r.complexPart != CP_SINGLE || sung.size() > 1;
        // Needs a key in the performance for every sung note of the record. Only the first note
        // passes the record number on, so the lyric is not repeated under the others.
        for (qsizetype k = 0; k < sung.size(); ++k)
            Note(key->at(k), sung[k].ticks, k == 0 ? i : -1, slurred && k == 0 && neumeStart,
                 slurred && k + 1 == sung.size() && neumeEnd);
    }

    // Writes one note; the children have a fixed order in MusicXML, from pitch and duration
    // through accidental to notations and lyric.
    void Note(int key, int ticks, int record, bool slurStart, bool slurStop)
    {
        const SpelledPitch p = Spell(key, m_transpose);
        // Rounded down as in NaturalKey: step -1 gives octave -1, written as B in octave 3. The
        // number is then clamped to the 0 to 9 that MusicXML allows.
        const int octave = (p.diatonic >= 0 ? p.diatonic / 7 : -((-p.diatonic + 6) / 7));
        const int octaveNumber = std::clamp(4 + octave, 0, 9);
        m_xml.writeStartElement(QStringLiteral("note"));
        m_xml.writeStartElement(QStringLiteral("pitch"));
        m_xml.writeTextElement(QStringLiteral("step"), QString(QChar(u"CDEFGAB"[p.diatonic - 7 * octave])));
        if (p.alter != 0)
            m_xml.writeTextElement(QStringLiteral("alter"), QString::number(p.alter));
        m_xml.writeTextElement(QStringLiteral("octave"), QString::number(octaveNumber));
        m_xml.writeEndElement();
        // Anything shorter than an eighth is still written as one division, so the duration is not
        // zero.
        const int divisions = std::max(ticks / kTicksPerDivision, 1);
        m_xml.writeTextElement(QStringLiteral("duration"), QString::number(divisions));
        m_xml.writeTextElement(QStringLiteral("voice"), QStringLiteral("1"));
        bool dotted = false;
        m_xml.writeTextElement(QStringLiteral("type"), QLatin1String(TypeOf(divisions, &dotted)));
        if (dotted)
            m_xml.writeEmptyElement(QStringLiteral("dot"));
        // An accidental is shown where the measure first changes its step's inflection.
        const auto shown = m_shownAlter.constFind(p.diatonic);
        // In one measure, B flat, B flat, B natural, B natural show a flat, nothing, a natural,
        // nothing. Steps an octave apart are tracked separately, because the key is the full
        // diatonic pitch.
        if ((shown == m_shownAlter.constEnd() && p.alter != 0) || (shown != m_shownAlter.constEnd() && *shown != p.alter)) {
            static const char* const kNames[] = {"flat-flat", "flat", "natural", "sharp", "double-sharp"};
            // Keeps the index inside the five names: alter -1 picks entry 1, the flat. A wider
            // alteration gets no sign, but its alter element is already written.
            if (p.alter >= -2 && p.alter <= 2)
                m_xml.writeTextElement(QStringLiteral("accidental"), QLatin1String(kNames[p.alter + 2]));
        }
        // Naturals are recorded too, even when no sign was shown; the next note on this step is
        // compared with this one.
        m_shownAlter.insert(p.diatonic, p.alter);
        // A neume cut short by a damaged file leaves no slur open or closed twice.
        slurStart = slurStart && !m_slurOpen;
        // A stop needs an open slur or a start on this same note. For parts first, first, last the
        // second start is ignored and the stop closes the first slur.
        slurStop = slurStop && (m_slurOpen || slurStart);
        // A slur from a note to itself spans nothing, so neither end is written.
        if (slurStart && slurStop)
            slurStart = slurStop = false;
        m_slurOpen = (m_slurOpen || slurStart) && !slurStop;
        if (slurStart || slurStop) {
            m_xml.writeStartElement(QStringLiteral("notations"));
            m_xml.writeEmptyElement(QStringLiteral("slur"));
            m_xml.writeAttribute(QStringLiteral("type"), slurStart ? QStringLiteral("start") : QStringLiteral("stop"));
            m_xml.writeAttribute(QStringLiteral("number"), QStringLiteral("1"));
            m_xml.writeEndElement();
        }
        if (const auto s = m_syllables.find(record); record >= 0 && s != m_syllables.end())
            Lyric(s->second);
        m_xml.writeEndElement();
        m_measureHasNotes = true;
    }

    // Has to be called in singing order, as the position in the word follows from the syllable
    // before: three syllables of one word give begin, middle, end, and a word of one syllable
    // gives single.
    void Lyric(const GabcSyllable& s)
    {
        const char* syllabic = m_wordOpen ? (s.endsWord ? "end" : "middle") : (s.endsWord ? "single" : "begin");
        m_wordOpen = !s.endsWord;
        m_xml.writeStartElement(QStringLiteral("lyric"));
        m_xml.writeAttribute(QStringLiteral("number"), QStringLiteral("1"));
        m_xml.writeTextElement(QStringLiteral("syllabic"), QLatin1String(syllabic));
        m_xml.writeTextElement(QStringLiteral("text"), s.text.simplified());
        m_xml.writeEndElement();
    }

    // Held by reference, so the notation has to outlive the writer.
    const CNotation& m_n;
    const int m_count;
    const int m_transpose;
    const CPerformance m_perf;
    QByteArray m_text;
    QXmlStreamWriter m_xml;
    QMap<int, QList<int>> m_keys;                 // record -> the keys it sounds, in order
    std::map<int, GabcSyllable> m_syllables;      // record -> its syllable
    std::multimap<int, QString> m_words;          // record -> texts written before it
    QHash<int, int> m_shownAlter;                 // diatonic pitch -> alter shown in this measure
    QMap<QString, int> m_losses;
    // Raised before it is written, so the first measure is number 1.
    int m_measure = 0;
    bool m_measureOpen = false;
    bool m_measureHasNotes = false;
    // Unlike the shown accidentals, the open slur and the open word carry on across a bar line.
    bool m_slurOpen = false;
    bool m_wordOpen = false;
};

} // namespace

GabcWriteResult WriteMusicXml(const CNotation& notation, const std::vector<GabcSyllable>& syllables, int transpose)
{
    // The writer is a temporary; the result holds its own text and losses and does not depend on
    // it.
    return CScoreWriter(notation, syllables, transpose).Write();
}

} // namespace neumora
