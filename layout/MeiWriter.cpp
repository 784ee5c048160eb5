// Writing MEI: a syllable for each syllable of the lyrics, holding the records from its note up to
// the next syllable's; the records before the first syllable stand in a syllable without text.
#include "MeiWriter.h"

#include "GabcVocabulary.h"
#include "MeiVocabulary.h"
#include "NeumeShape.h"
#include "Notation.h"

#include <QHash>
#include <QMap>
#include <QXmlStreamWriter>

#include <algorithm>

namespace neumora {
namespace {

using namespace mei;

// MEI's name of a neume's shape: its own list (pes, clivis, torculusresupinus, ...) and, for the
// shapes it does not list, the books' name in the same manner.
QString MeiNeumeType(NeumeShape shape)
{
    // An empty answer makes Neume leave the type attribute out.
    if (shape == NeumeShape::Single || shape == NeumeShape::Puncta)
        return {};
    return QString::fromLatin1(NeumeShapeName(shape)).remove(u' ');
}

// Writes one chant in a single pass. The clef shift, the accidentals in force and the open
// syllable and word carry over from record to record and are not reset, so an object serves one
// Write. It keeps a reference to the notation, which must outlive it.
class CMeiWriter
{
public:
    CMeiWriter(const CNotation& notation, const std::vector<GabcSyllable>& syllables)
        : m_n(notation), m_count(std::clamp(notation.m_nCount, 0, MAX_NOTES)), m_xml(&m_text)
    {
        // Syllables on a record are looked up by its index in Record; those with text only are
        // keyed by the index Write has reached when it writes them.
        PlacedSyllables placed = PlaceSyllables(notation, syllables);
        m_atRecord = std::move(placed.atRecord);
        m_textOnly = std::move(placed.textOnly);
    }

    GabcWriteResult Write()
    {
        m_xml.setAutoFormatting(true);
        m_xml.setAutoFormattingIndent(1);
        m_xml.writeStartDocument();
        // Given before the start element, the declaration lands on mei itself.
        m_xml.writeDefaultNamespace(QLatin1String(kNamespace));
        m_xml.writeStartElement(QStringLiteral("mei"));
        m_xml.writeAttribute(QStringLiteral("meiversion"), QLatin1String(kVersion));
        Header();
        m_xml.writeStartElement(QStringLiteral("music"));
        // These stay open: the scoreDef and then the section go inside score, and writeEndDocument
        // closes them all.
        for (const char* e : {"body", "mdiv", "score"})
            m_xml.writeStartElement(QLatin1String(e));
        ScoreDef();
        for (const char* e : {"section", "staff", "layer"}) {
            m_xml.writeStartElement(QLatin1String(e));
            if (QLatin1String(e) != QLatin1String("section"))
                m_xml.writeAttribute(QStringLiteral("n"), QStringLiteral("1"));
        }
        // Runs one past the last record, so that syllables with text only placed after the music
        // are written too. Record answers the last record it wrote: for a neume of three at 4 it
        // gives 6, and the loop goes on at 7.
        for (int i = 0; i <= m_count; ++i) {
            for (auto it = m_textOnly.find(i); it != m_textOnly.end() && it.key() == i; ++it)
                StartSyllable(&*it);
            if (i < m_count)
                i = Record(i);
        }
        EndSyllable();
        m_xml.writeEndDocument();   // closes every open element
        return GabcWriteResult{m_text, CountedLosses(m_losses)};
    }

private:
    // A message met for the first time starts at zero, so the map holds how often each loss
    // occurred.
    void Lose(const QString& what) { ++m_losses[what]; }

    void Header()
    {
        m_xml.writeStartElement(QStringLiteral("meiHead"));
        m_xml.writeStartElement(QStringLiteral("fileDesc"));
        m_xml.writeStartElement(QStringLiteral("titleStmt"));
        m_xml.writeTextElement(QStringLiteral("title"), m_n.m_strTitle.simplified());
        m_xml.writeEndElement();
        m_xml.writeEmptyElement(QStringLiteral("pubStmt"));
        m_xml.writeEndElement();
        m_xml.writeStartElement(QStringLiteral("encodingDesc"));
        m_xml.writeStartElement(QStringLiteral("appInfo"));
        m_xml.writeStartElement(QStringLiteral("application"));
        m_xml.writeTextElement(QStringLiteral("name"), QStringLiteral("Neumora"));
        m_xml.writeEndElement();
        m_xml.writeEndElement();
        m_xml.writeEndElement();
        // A mode of blanks alone becomes empty here and writes no workList.
        const QString mode = m_n.m_strMode.simplified();
        if (!mode.isEmpty()) {
            m_xml.writeStartElement(QStringLiteral("workList"));
            m_xml.writeStartElement(QStringLiteral("work"));
            m_xml.writeTextElement(QStringLiteral("title"), m_n.m_strTitle.simplified());
            m_xml.writeStartElement(QStringLiteral("classification"));
            m_xml.writeStartElement(QStringLiteral("termList"));
            m_xml.writeStartElement(QStringLiteral("term"));
            m_xml.writeAttribute(QStringLiteral("type"), QStringLiteral("mode"));
            m_xml.writeCharacters(mode);
            m_xml.writeEndElement();
            m_xml.writeEndElement();
            m_xml.writeEndElement();
            m_xml.writeEndElement();
            m_xml.writeEndElement();
        }
        m_xml.writeEndElement();
    }

    void ScoreDef()
    {
        m_xml.writeStartElement(QStringLiteral("scoreDef"));
        m_xml.writeStartElement(QStringLiteral("staffGrp"));
        m_xml.writeStartElement(QStringLiteral("staffDef"));
        m_xml.writeAttribute(QStringLiteral("n"), QStringLiteral("1"));
        m_xml.writeAttribute(QStringLiteral("lines"), QStringLiteral("4"));
        m_xml.writeAttribute(QStringLiteral("notationtype"), QStringLiteral("neume"));
        // The same flag starts m_clefFlat, so the notes it lowers also carry the flat themselves
        // (see Nc).
        if (m_n.m_bClefFlat)
            m_xml.writeAttribute(QStringLiteral("key.sig"), QStringLiteral("1f"));
        Clef(m_n.m_bDoClef, std::clamp(m_n.m_nClefLine, 1, 4));
        m_xml.writeEndElement();
        m_xml.writeEndElement();
        m_xml.writeEndElement();
    }

    // Serves the staff definition and clef changes alike. The line must already be within 1 to 4;
    // both callers clamp it.
    void Clef(bool isDo, int line)
    {
        m_xml.writeEmptyElement(QStringLiteral("clef"));
        m_xml.writeAttribute(QStringLiteral("shape"), isDo ? QStringLiteral("C") : QStringLiteral("F"));
        m_xml.writeAttribute(QStringLiteral("line"), QString::number(line));
    }

    // Closes the syllable before, so syllables never nest. Null or empty text opens a syllable
    // without syl and leaves m_wordOpen alone: a word may go on across it.
    void StartSyllable(const GabcSyllable* s)
    {
        EndSyllable();
        m_xml.writeStartElement(QStringLiteral("syllable"));
        m_syllableOpen = true;
        if (!s || s->text.isEmpty())
            return;
        // For a word in three syllables, the first finds no word open and gets i, the second finds
        // one open and does not end it: m, the third ends it: t. The first two also get con.
        m_xml.writeStartElement(QStringLiteral("syl"));
        // MEI says where in its word a syllable stands; a word of one syllable says nothing.
        if (m_wordOpen || !s->endsWord)
            m_xml.writeAttribute(QStringLiteral("wordpos"), !m_wordOpen ? QStringLiteral("i") : s->endsWord ? QStringLiteral("t") : QStringLiteral("m"));
        if (!s->endsWord)
            m_xml.writeAttribute(QStringLiteral("con"), QStringLiteral("d"));
        m_xml.writeCharacters(s->text.simplified());
        m_xml.writeEndElement();
        // Set only now, because wordpos above needs the state the previous syllable left.
        m_wordOpen = !s->endsWord;
    }

    // The stream closes whatever element is innermost, so a neume or sign must be closed before
    // this is called. Calling it with no syllable open does nothing.
    void EndSyllable()
    {
        if (m_syllableOpen)
            m_xml.writeEndElement();
        m_syllableOpen = false;
    }

    int Pitch(int step) const
    {
        // The range holds 70 steps, seven for each of the ten octaves.
        return std::clamp(step + m_shift, -28, 41);   // octaves 0 to 9
    }

    void PitchAttributes(int step)
    {
        // Compares the clamped pitch with the plain sum: step 45 with no shift is written as 41
        // and counted as a loss.
        if (Pitch(step) != step + m_shift)
            Lose(QStringLiteral("pitches beyond MEI's octaves written at the nearest"));
        m_xml.writeAttribute(QStringLiteral("pname"), PitchName(Pitch(step)));
        m_xml.writeAttribute(QStringLiteral("oct"), QString::number(OctaveOf(Pitch(step))));
    }

    // Writes record i and the rest of its neume; answers the last record written.
    int Record(int i)
    {
        // The syllable is opened before the record's kind is looked at, so one that stands on a
        // spacer, clef or pausa is still written.
        const tagNoteDef& r = m_n.m_notes[i];
        if (const auto s = m_atRecord.constFind(i); s != m_atRecord.constEnd())
            StartSyllable(&*s);
        else if (!m_syllableOpen)
            StartSyllable(nullptr);
        // A spacer is room on our staff, not music: MEI's neumes stand apart by themselves. A syllable
        // on a place of its own holds nothing more: what follows (an accidental) is not taken into it,
        // where a reader would take the syllable for that sign's.
        if (r.glyph == GLYPH_SPACER) {
            if (gabc::IsTextSlot(r))
                EndSyllable();
            return i;
        }
        if (!IsNoteCharacter(r.glyph)) {
            Sign(r);
            return i;
        }
        // The end pointer keeps the neume within the records counted. A length of at least 1 keeps
        // Write moving: with 0 this would answer i - 1, and the loop would come back to i forever.
        const int length = std::max(NeumeLength(&m_n.m_notes[i], &m_n.m_notes[m_count]), 1);
        for (int k = i + 1; k < i + length; ++k)
            if (m_atRecord.contains(k))
                Lose(QStringLiteral("syllables under the inner notes of a neume joined to the neume's syllable"));
        Neume(i, length);
        return i + length - 1;
    }

    // A clef, a pausa or an accidental: an element of the syllable.
    void Sign(const tagNoteDef& r)
    {
        // The masked bits are no marks and cost nothing; any other bit set counts as one loss for
        // the record.
        if (r.flags & ~(NF_LAYOUT_MASK | NF_IN_SYLLABLE))
            Lose(QStringLiteral("marks on clefs, accidentals and pausas left out"));
        if (gabc::IsPausa(r.glyph)) {
            // A pausa ends the written accidentals only; the flat at the starting clef stays in
            // force.
            m_accidentals.clear();
            m_xml.writeEmptyElement(QStringLiteral("barLine"));
            m_xml.writeAttribute(QStringLiteral("form"), QLatin1String(BarLineForm(r.glyph)));
        } else if (gabc::IsClef(r.glyph)) {
            // A clef's step is read as the staff line it stands on.
            int line = r.step;
            if (line < 1 || line > 4) {
                Lose(QStringLiteral("clefs off the four staff lines written on the nearest line"));
                line = std::clamp(line, 1, 4);
            }
            const bool isDo = r.glyph == GLYPH_CLEF_DO;
            Clef(isDo, line);
            // Reckoned from the chant's starting clef, not from the clef before, so shifts do not
            // add up over several changes. It takes the clamped line, so that the pitches agree
            // with the clef as written.
            m_shift = ClefShift(m_n.m_bDoClef, m_n.m_nClefLine, isDo, line);
            m_accidentals.clear();
            // The starting clef's flat does not outlast that clef.
            m_clefFlat = false;
        } else if (gabc::IsAccidental(r.glyph)) {
            // Kept by the unshifted step, as Nc looks it up; clef changes clear the table, so
            // steps under different clefs never mix. A natural is stored as false, which overrides
            // the clef's flat on that step.
            m_accidentals.insert(r.step, r.glyph == GLYPH_FLAT);
            // MEI 4's neumes take no <accid>; a key signature of one sign at its pitch says it.
            m_xml.writeStartElement(QStringLiteral("keySig"));
            m_xml.writeEmptyElement(QStringLiteral("keyAccid"));
            m_xml.writeAttribute(QStringLiteral("accid"), r.glyph == GLYPH_FLAT ? QStringLiteral("f") : QStringLiteral("n"));
            PitchAttributes(r.step);
            m_xml.writeEndElement();
        } else {
            Lose(QStringLiteral("records of unknown kinds left out"));
        }
    }

    void Neume(int first, int length)
    {
        const tagNoteDef* notes = &m_n.m_notes[first];
        // Taken from the whole run, so when an accidental parts the neume both pieces carry the
        // same type.
        QString type = MeiNeumeType(ShapeOfNeume(std::span<const tagNoteDef>(notes, size_t(length))));
        // One record may stand for several notes, which the shape of a single record cannot tell;
        // its glyph names the type instead.
        if (length == 1 && notes[0].glyph == GLYPH_PORRECTUS)
            type = QStringLiteral("porrectus");
        else if (length == 1 && RepeatedNotes(notes[0].glyph) > 1)
            type = RepeatedNotes(notes[0].glyph) == 2 ? QStringLiteral("bistropha") : QStringLiteral("tristropha");
        // The element is opened at the first note that needs it, so a sign at the end of the run
        // leaves no empty neume behind. Note, flat, note, note gives a neume of one, a keySig and
        // a neume of two.
        bool open = false;
        for (int k = 0; k < length; ++k) {
            const tagNoteDef& r = notes[k];
            if (!IsNoteCharacter(r.glyph)) {
                // An accidental inside a neume parts it: MEI's neume holds components only.
                Lose(QStringLiteral("neumes with an accidental or clef inside written as two"));
                if (open)
                    m_xml.writeEndElement();
                open = false;
                Sign(r);
                continue;
            }
            if (!open) {
                m_xml.writeStartElement(QStringLiteral("neume"));
                if (!type.isEmpty())
                    m_xml.writeAttribute(QStringLiteral("type"), type);
                open = true;
            }
            // Bounded by the store, not by the neume: the record after the neume's last one is
            // passed too, and null only after the final record.
            const tagNoteDef* next = first + k + 1 < m_count ? &notes[k + 1] : nullptr;
            Components(r, next);
        }
        if (open)
            m_xml.writeEndElement();
    }

    void Components(const tagNoteDef& r, const tagNoteDef* next)
    {
        // Only marks remain, so that the tests below do not take layout bits for losses.
        int flags = r.flags & ~NF_LAYOUT_MASK;
        // Where the fall to the next note implies the stem, a missing stem is counted as a loss,
        // and one that is there is cleared: Nc would otherwise write it as a short episema and
        // report it.
        const bool implied = r.complexPart == CP_FIRST && next && gabc::ImpliedLeadingStem(r, *next);
        if (implied && !(flags & NF_VEPISEMA_FRONT_LONG))
            Lose(QStringLiteral("falling neumes without their leading stem written with it"));
        if (implied)
            flags &= ~NF_VEPISEMA_FRONT_LONG;
        // A single record becomes three notes: its step, the drop below it, and its step again.
        // The first two are ligated, and the marks go on the last.
        if (r.glyph == GLYPH_PORRECTUS) {
            if (flags & ~gabc::kPorrectusMarks)
                Lose(QStringLiteral("marks of a porrectus other than dot, episema and ictus left out"));
            Nc(GLYPH_PUNCTUM, r.step, 0, true);
            Nc(GLYPH_PUNCTUM, r.step - gabc::kPorrectusDrop, 0, true);
            Nc(GLYPH_PUNCTUM, r.step, flags & gabc::kPorrectusMarks, false);
            return;
        }
        // A glyph of three repeated notes gives two bare strophas here and a third below that
        // carries the marks. Any other glyph skips the loop and is written as itself.
        const int repeats = RepeatedNotes(r.glyph);
        for (int k = 0; k + 1 < repeats; ++k)
            Nc(GLYPH_STROPHA, r.step, 0, false);
        Nc(repeats > 1 ? GLYPH_STROPHA : r.glyph, r.step, flags, false);
    }

    // Attributes must all be written before the first child element, since the stream takes them
    // only right after a start tag; the modifier and the episemas therefore come last.
    void Nc(char glyph, int step, int flags, bool ligated)
    {
        const tagMeiForm& form = FormOfGlyph(glyph);
        m_xml.writeStartElement(QStringLiteral("nc"));
        PitchAttributes(step);
        QLatin1String tilt(form.tilt);
        // The stem is said by the tilt, and there is only one tilt: a glyph that has its own keeps
        // it and loses the stem.
        if (flags & NF_VEPISEMA_BACK_LONG) {
            if (tilt.isEmpty())
                tilt = QLatin1String(kVirgaTilt);
            else
                Lose(QStringLiteral("virga stems on rhombi, oriscus and virga reversa left out"));
        }
        if (!tilt.isEmpty())
            m_xml.writeAttribute(QStringLiteral("tilt"), tilt);
        if (*form.curve)
            m_xml.writeAttribute(QStringLiteral("curve"), QLatin1String(form.curve));
        if (ligated)
            m_xml.writeAttribute(QStringLiteral("ligated"), QStringLiteral("true"));
        // The flat in force, as it is sung (until the next bar or clef), for readers that take no
        // key signature inside a syllable.
        const bool te = ((Pitch(step) % 7) + 7) % 7 == 6;
        // An accidental at this very step decides first; without one, the clef's flat lowers te in
        // any octave. The double remainder above serves negative pitches: -1 % 7 is -1 in C++, and
        // adding 7 gives 6.
        if (m_accidentals.value(step, m_clefFlat && te))
            m_xml.writeAttribute(QStringLiteral("accid.ges"), QStringLiteral("f"));
        if (*form.type)
            m_xml.writeAttribute(QStringLiteral("type"), QLatin1String(form.type));
        if (flags & NF_DOT)
            m_xml.writeAttribute(QLatin1String(kMoraAttribute), QStringLiteral("1"));
        if (*form.modifier)
            m_xml.writeEmptyElement(QLatin1String(form.modifier));
        // Stems implied by a fall were cleared in Components, so what arrives here is no such
        // stem. The short flag is set before the loop below, which then writes it.
        if (flags & NF_VEPISEMA_FRONT_LONG) {
            Lose(QStringLiteral("long front episemas that are no stem written as short ones"));
            flags |= NF_VEPISEMA_FRONT;
        }
        if (flags & NF_MARK)
            Lose(QStringLiteral("note marks left out"));
        // Several flags may be set on one note; each gives an episema element of its own.
        for (const MarkEpisema& m : MarkEpisemas()) {
            if (!(flags & m.flag))
                continue;
            m_xml.writeEmptyElement(QStringLiteral("episema"));
            m_xml.writeAttribute(QStringLiteral("form"), QLatin1String(m.form));
            m_xml.writeAttribute(QStringLiteral("place"), QLatin1String(m.place));
        }
        m_xml.writeEndElement();
    }

    const CNotation& m_n;
    const int m_count;
    // Must stay declared before m_xml, which is built on its address: members are initialised in
    // this order.
    QByteArray m_text;
    QXmlStreamWriter m_xml;
    QMap<int, GabcSyllable> m_atRecord;
    QMultiMap<int, GabcSyllable> m_textOnly;
    QMap<QString, int> m_losses;
    // Zero under the starting clef, whose steps are pitches as they stand.
    int m_shift = 0;   // from the records' steps to their pitches, by the clef in force
    QHash<int, bool> m_accidentals;   // by step, until the next bar or clef: true a flat
    bool m_clefFlat = m_n.m_bClefFlat != 0;
    bool m_syllableOpen = false;
    // True while the last syllable written with text has not ended its word.
    bool m_wordOpen = false;
};

} // namespace

// Takes a fresh writer for each call, so no clef, accidental or loss reaches the next chant.
GabcWriteResult WriteMei(const CNotation& notation, const std::vector<GabcSyllable>& syllables)
{
    return CMeiWriter(notation, syllables).Write();
}

} // namespace neumora
