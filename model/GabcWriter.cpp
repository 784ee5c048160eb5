// Writing GABC: the header, the opening clef, then the records in groups, each syllable with the
// notes it starts and every other neume in a group of its own.
#include "Gabc.h"

#include "GabcVocabulary.h"
#include "Notation.h"

#include <QMap>

#include <algorithm>

namespace neumora {
namespace {

using namespace gabc;

class CWriter
{
public:
    CWriter(const CNotation& notation, const std::vector<GabcSyllable>& syllables, const GabcHeaders& headers)
        : m_n(notation), m_count(std::clamp(notation.m_nCount, 0, MAX_NOTES)), m_headers(headers)
    {
        PlacedSyllables placed = PlaceSyllables(notation, syllables);
        m_atRecord = std::move(placed.atRecord);
        m_textOnly = std::move(placed.textOnly);
        m_initial = placed.initial;
    }

    GabcWriteResult Write()
    {
        GabcWriteResult result;
        QStringList headerLosses;
        QString out = GabcHeaderLines(m_n, m_headers, m_initial, &headerLosses) + QStringLiteral("%%\n");
        for (const QString& what : headerLosses)
            Lose(what);
        m_groups.push_back({});
        m_groups.back().bar = true;
        // On a staff of two lines Gregorio takes its c3 only unwritten.
        const bool implicitClef = m_n.m_bDoClef && !m_n.m_bClefFlat && m_n.m_nClefLine == 3
            && std::any_of(m_headers.begin(), m_headers.end(), [](const auto& h) { return h.first == u"staff-lines" && h.second == u"2"; });
        if (!implicitClef)
            m_groups.back().items.push_back({Clef(m_n.m_bDoClef, m_n.m_bClefFlat, m_n.m_nClefLine), false, 0});
        for (int i = 0; i <= m_count; ++i) {
            for (auto it = m_textOnly.find(i); it != m_textOnly.end() && it.key() == i; ++it)
                StartGroup(*it, false);
            if (i < m_count)
                i = Record(i);
        }
        result.text = Body(out).toUtf8();
        result.notes = CountedLosses(m_losses);
        return result;
    }

private:
    struct Item
    {
        QString gabc;
        bool accidental;
        int spacersAfter;
        bool bar = false; // a pausa among a syllable's notes, written without a space on either side
    };
    struct Group
    {
        QString text;
        bool hasText = false;
        bool endsWord = true;
        bool bar = false;   // a pausa or a clef: a word of its own
        std::vector<Item> items;
    };

    void Lose(const QString& what) { ++m_losses[what]; }

    static QString Clef(int isDo, int flat, int line)
    {
        return QStringLiteral("%1%2%3").arg(QChar(isDo ? u'c' : u'f')).arg(flat ? QStringLiteral("b") : QString()).arg(line);
    }

    QChar Letter(int step, bool upper)
    {
        int place = PlaceOfStep(step, m_n.m_bDoClef, m_n.m_nClefLine);
        if (place < kLowestPlace || place > kHighestPlace) {
            Lose(QStringLiteral("notes beyond the staff places a to m written at the nearest place"));
            place = std::clamp(place, kLowestPlace, kHighestPlace);
        }
        return QChar((upper ? u'A' : u'a') + place);
    }

    // A note character's spelling at a record's pitch: its letters are places counted from g.
    QString Spell(const char* spelling, int step)
    {
        QString g;
        for (const char* p = spelling ? spelling : "g"; *p; ++p) {
            if (*p >= 'a' && *p <= 'm')
                g += Letter(step + (*p - 'g'), false);
            else if (*p >= 'A' && *p <= 'M')
                g += Letter(step + (*p - 'G'), true);
            else
                g += QLatin1Char(*p);
        }
        return g;
    }

    static QString Marks(int flags)
    {
        QString m;
        if (flags & NF_ICTUS)
            m += u'\'';
        // The forced lower episema first: Gregorio refuses one after an automatic one.
        if (flags & NF_EPISEMA_LOWER)
            m += QStringLiteral("_0");
        if (flags & NF_EPISEMA_UPPER)
            m += u'_';
        if (flags & NF_DOT)
            m += u'.';
        return m;
    }

    QString Note(int i)
    {
        const tagNoteDef& r = m_n.m_notes[i];
        int flags = r.flags & ~NF_LAYOUT_MASK;
        const tagNoteCharacter* c = NoteCharacterOf(r.glyph);
        QString g;
        if (c && c->kind == NC_NOTE && c->gabc.written) {
            g = Spell(c->gabc.written, r.step);
            if (r.glyph == GLYPH_PORRECTUS) {
                if (flags & ~kPorrectusMarks)
                    Lose(QStringLiteral("marks of a porrectus other than dot, episema and ictus left out"));
                return g + Marks(flags & kPorrectusMarks);
            }
            if (c->gabc.loss)
                Lose(QLatin1String(c->gabc.loss));
        } else {
            Lose(QStringLiteral("records of unknown kinds written as puncta"));
            g = Letter(r.step, false);
        }
        // A neume's leading stem is part of its shape, which the notes give: never a sign of its own.
        const bool implied = r.complexPart == CP_FIRST && i + 1 < m_count && ImpliedLeadingStem(r, m_n.m_notes[i + 1]);
        if (!(flags & NF_VEPISEMA_FRONT_LONG) && implied)
            Lose(QStringLiteral("falling neumes without their leading stem written with it"));
        if (flags & NF_VEPISEMA_BACK_LONG)
            g += u'v';
        if (flags & (NF_VEPISEMA_FRONT | NF_VEPISEMA_BACK | NF_MARK))
            Lose(QStringLiteral("short vertical episemas and note marks left out"));
        return g + Marks(flags);
    }

    void StartGroup(const GabcSyllable& s, bool bar)
    {
        Group g;
        g.bar = bar;
        g.text = s.text;
        if (gabc::DropGabcControls(g.text))
            Lose(QStringLiteral("control characters in the words left out: GABC text cannot hold them"));
        g.hasText = !g.text.isEmpty();
        g.endsWord = s.endsWord;
        m_groups.push_back(g);
    }

    // Opens a group without text; Body then leaves its word state alone, so the endsWord given
    // here has no effect.
    void StartGroup(bool bar) { StartGroup(GabcSyllable{QString(), 0, true, true}, bar); }

    void Add(const QString& gabc, bool accidental = false)
    {
        m_groups.back().items.push_back({gabc, accidental, 0});
    }

    static bool HasNotes(const Group& g)
    {
        return std::any_of(g.items.begin(), g.items.end(), [](const Item& item) { return !item.gabc.isEmpty(); });
    }

    // Writes record i and the rest of its neume; answers the last record written.
    int Record(int i)
    {
        const tagNoteDef& r = m_n.m_notes[i];
        const auto syllable = m_atRecord.constFind(i);
        const bool hasSyllable = syllable != m_atRecord.constEnd();
        if (r.glyph == GLYPH_SPACER) {
            if (hasSyllable && IsTextSlot(r)) {
                StartGroup(*syllable, true); // a text without notes: "*()"
                return i;
            }
            if (r.flags & NF_LYRIC_ROOM)
                return i;
            // Spacers stand between neumes: they follow whatever group is open.
            if (r.flags & ~(NF_LAYOUT_MASK | NF_TEXT_SLOT))
                Lose(QStringLiteral("marks on spacers, accidentals, clefs and pausas left out"));
            // A syllable written without notes ("A(/)") opens a group whose first item is the space;
            // so does a space before the first notes, which the opening clef's group does not take.
            if (m_groups.size() == 1)
                StartGroup(false);
            Group& open = m_groups.back();
            if (open.items.empty())
                open.items.push_back({QString(), false, 0});
            ++open.items.back().spacersAfter;
            return i;
        }
        if ((r.flags & ~(NF_LAYOUT_MASK | NF_IN_SYLLABLE)) && !IsNoteGlyph(r.glyph) && r.glyph != GLYPH_PUNCTUM)
            Lose(QStringLiteral("marks on spacers, accidentals, clefs and pausas left out"));
        if (IsPausa(r.glyph) && (r.flags & NF_IN_SYLLABLE) && !hasSyllable && !m_groups.back().bar && HasNotes(m_groups.back())) {
            m_groups.back().items.push_back({GabcOfBar(r), false, 0, true});
            return i;
        }
        if (IsPausa(r.glyph) || IsClef(r.glyph)) {
            if (hasSyllable)
                StartGroup(*syllable, true);
            else
                StartGroup(true);
            if (IsPausa(r.glyph)) {
                Add(GabcOfBar(r));
                return i;
            }
            int line = r.step;
            if (line < 1 || line > 4) {
                Lose(QStringLiteral("clefs off the four staff lines written on the nearest line"));
                line = std::clamp(line, 1, 4);
            }
            const bool isDo = r.glyph == GLYPH_CLEF_DO;
            const bool flat = i + 1 < m_count && IsClefFlat(r, m_n.m_notes[i + 1], m_n.m_bDoClef, m_n.m_nClefLine)
                && !m_atRecord.contains(i + 1);
            Add(Clef(isDo, flat, line));
            return flat ? i + 1 : i;
        }
        // A neume without a syllable of its own goes on in the open group, parted from the notes before
        // it by their spaces (gló(gfh./ghf//gf)); an accidental's note shares its group too (ixi).
        const Group& open = m_groups.back();
        if (hasSyllable || open.bar || !HasNotes(open))
            hasSyllable ? StartGroup(*syllable, false) : StartGroup(false);
        if (IsAccidental(r.glyph)) {
            Add(Spell(NoteCharacterOf(r.glyph)->gabc.written, r.step), true);
            return i;
        }
        // A complex neume: its notes written together, as one neume.
        QString neume = Note(i);
        int last = i;
        if (r.complexPart == CP_FIRST) {
            while (last + 1 < m_count && IsNoteGlyph(m_n.m_notes[last + 1].glyph)
                   && (m_n.m_notes[last + 1].complexPart == CP_INNER || m_n.m_notes[last + 1].complexPart == CP_LAST)) {
                ++last;
                if (m_atRecord.contains(last))
                    Lose(QStringLiteral("syllables under the inner notes of a neume joined to the neume's syllable"));
                neume += Note(last);
                if (m_n.m_notes[last].complexPart == CP_LAST)
                    break;
            }
        }
        Add(neume);
        return last;
    }

    static QString Escaped(const QString& text)
    {
        QString out;
        for (QChar c : text) {
            if (c == QChar::Nbsp || c == kTextHyphen) {
                out += c == kTextHyphen ? u'-' : u' '; // as GABC writes them inside a syllable: "runt :(g.)"
                continue;
            }
            if (c == u'~') { // a bare one is a tie, read as a space
                out += QStringLiteral("<sp>~</sp>");
                continue;
            }
            const auto& escapes = TexEscapes();
            const auto e = std::find_if(escapes.begin(), escapes.end(), [c](const TexEscape& t) { return t.ch == c; });
            out += e == escapes.end() ? QString(c) : QStringLiteral("<v>%1</v>").arg(QLatin1String(e->tex));
        }
        return out;
    }

    static QString Notes(const Group& g)
    {
        QString s;
        for (size_t k = 0; k < g.items.size(); ++k) {
            const Item& item = g.items[k];
            s += item.gabc;
            // A bar stands next to the notes; two bars are parted, as "::" would read as one bar.
            const bool nextBar = k + 1 < g.items.size() && g.items[k + 1].bar;
            const bool joined = item.accidental || (item.bar != nextBar);
            if (k + 1 < g.items.size())
                s += item.spacersAfter == 0 ? (joined ? QString() : QStringLiteral("/"))
                                            : QString(item.spacersAfter + 1, u'/');
            else
                s += QString(item.spacersAfter, u'/');
        }
        return s;
    }

    QString Body(QString out)
    {
        bool wordOpen = false;    // the last syllable with text goes on in the next one
        bool anyText = false;
        bool previousBar = false;
        qsizetype lineStart = out.size();
        for (size_t k = 0; k < m_groups.size(); ++k) {
            const Group& g = m_groups[k];
            if (k > 0) {
                // A bar stands apart, unless it stands inside a word: between two of its syllables
                // ("Al(g)(;3)le(h)"), or carrying the next one ("e(gh)jus(:)"). A blank would end the word.
                const bool blank = !wordOpen && (g.bar || previousBar || g.hasText || !anyText);
                if (blank) {
                    if (out.size() - lineStart > 72) {
                        out += u'\n';
                        lineStart = out.size();
                    } else {
                        out += u' ';
                    }
                }
            }
            out += Escaped(g.text.trimmed()) + u'(' + Notes(g) + u')';
            if (g.hasText) {
                anyText = true;
                wordOpen = !g.endsWord;
            }
            previousBar = g.bar;
        }
        return out + u'\n';
    }

    const CNotation& m_n;
    const int m_count;
    QMap<int, GabcSyllable> m_atRecord;
    QMultiMap<int, GabcSyllable> m_textOnly;
    std::vector<Group> m_groups;
    QMap<QString, int> m_losses;
    const GabcHeaders& m_headers;
    GabcInitial m_initial = GabcInitial::Written;
};

// Where an initial without a syllable of its own goes among the records before end: a text without
// notes that lost its syllable first, as GABC writes no such place without a text; else the first
// note or accidental, not a clef's flat, which is written with its clef; else, with no syllable after
// it (anywhere), whatever can start one. -1: nowhere.
int InitialsPlace(const CNotation& n, int end, bool anywhere)
{
    for (int i = 0; i < end; ++i)
        if (gabc::IsTextSlot(n.m_notes[i]))
            return i;
    for (int i = 0; i < end; ++i) {
        const tagNoteDef& r = n.m_notes[i];
        const bool clefFlat = i > 0 && gabc::IsClefFlat(n.m_notes[i - 1], r, n.m_bDoClef, n.m_nClefLine);
        if (CanStartSyllable(r) && !gabc::IsPausa(r.glyph) && !clefFlat)
            return i;
    }
    for (int i = 0; anywhere && i < end; ++i)
        if (CanStartSyllable(n.m_notes[i]))
            return i;
    return -1;
}

} // namespace

PlacedSyllables PlaceSyllables(const CNotation& notation, const std::vector<GabcSyllable>& syllables)
{
    PlacedSyllables p;
    const int count = std::clamp(notation.m_nCount, 0, MAX_NOTES);
    for (const GabcSyllable& s : syllables) {
        const bool onSlot = s.record >= 0 && s.record < count && gabc::IsTextSlot(notation.m_notes[s.record]);
        // A first syllable without notes whose whole text became the initial ("A()B") keeps its place:
        // the initial is written back there, not before the next syllable's text.
        const bool initialsPlace = &s == &syllables.front() && onSlot && !notation.m_strInitial.isEmpty();
        if (s.text.isEmpty() && !s.hasNotes && !initialsPlace)
            continue;
        const bool onRecord = s.record >= 0 && s.record < count && (s.hasNotes || onSlot);
        if (onRecord && !p.atRecord.contains(s.record))
            p.atRecord.insert(s.record, s);
        else if (!s.hasNotes)
            p.textOnly.insert(std::clamp(s.record, 0, count), s);
    }
    // A new chant's "A" under the title "Title", over no lyrics, is a placeholder, not its initial.
    const QString initial = notation.m_strInitial;
    const bool firstOnRecord = !p.atRecord.isEmpty() && (p.textOnly.isEmpty() || p.atRecord.firstKey() < p.textOnly.firstKey());
    GabcSyllable* first = firstOnRecord ? &p.atRecord.first() : p.textOnly.isEmpty() ? nullptr : &p.textOnly.first();
    if (initial.isEmpty() || (initial == u"A" && notation.m_strTitle == u"Title" && !first)) {
        // A reader would take the first syllable's first letter for the initial.
        const bool letter = first && !first->text.isEmpty() && first->text[0].isLetterOrNumber();
        p.initial = letter ? GabcInitial::MustNotBeTaken : GabcInitial::NotWritten;
        return p;
    }
    // A first syllable of the initial alone ("A(f)men(g)", "A()") kept its place without a text: the
    // initial goes back there.
    if (first && first->text.isEmpty()) {
        first->text = initial;
        return p;
    }
    // Else the initial's syllable was left out ("A(f)men(g)" once its lyrics were placed): it goes
    // back before the first syllable, as the start of the word that goes on.
    const int end = !first ? count : firstOnRecord ? p.atRecord.firstKey() : p.textOnly.firstKey();
    const int at = InitialsPlace(notation, end, !first);
    if (at >= 0) {
        // Its word ends where the words stand apart: at a text of its own, a bar or a clef.
        const tagNoteDef& r = notation.m_notes[at];
        const auto apart = [](const tagNoteDef& n) { return gabc::IsPausa(n.glyph) || gabc::IsClef(n.glyph); };
        const bool ends = !first || gabc::IsTextSlot(r) || std::any_of(&notation.m_notes[at + 1], &notation.m_notes[end], apart);
        p.atRecord.insert(at, GabcSyllable{initial, at, !gabc::IsTextSlot(r), ends});
        return p;
    }
    if (first) {
        first->text.prepend(initial);
        return p;
    }
    p.textOnly.insert(0, GabcSyllable{initial, 0, false, true});
    return p;
}

QStringList CountedLosses(const QMap<QString, int>& losses)
{
    QStringList notes;
    for (auto it = losses.begin(); it != losses.end(); ++it)
        notes << QStringLiteral("%1 (%2)").arg(it.key()).arg(it.value());
    return notes;
}

GabcWriteResult WriteGabc(const CNotation& notation, const std::vector<GabcSyllable>& syllables, const GabcHeaders& headers)
{
    return CWriter(notation, syllables, headers).Write();
}

} // namespace neumora
