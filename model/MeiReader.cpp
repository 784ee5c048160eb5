// Reading MEI: the header's title and mode, the staff definition's clef, then the syllables of the
// layer with their neumes, clefs, divisions and accidentals, in order.
#include "Mei.h"

#include "GabcVocabulary.h"
#include "MeiVocabulary.h"

#include <QFile>
#include <QMap>
#include <QXmlStreamReader>

#include <algorithm>

namespace neumora {
namespace {

using namespace mei;

// Thrown by Fail and caught in ReadMei. It carries no position: the catcher asks the reader for
// that.
struct ReadError
{
    QString message;
};

// One neume component as read, before the neume's components become records.
struct Component
{
    // Its step is already reckoned against the clef in force where the component stood; its
    // complexPart is settled later, in FlushNeume.
    tagNoteDef record;
    bool ligated = false;
    bool strophicus = false;
};

// Reads the document in one forward pass over m_xml, so a reader serves for one Read. The handlers
// share that cursor: each is entered on a start element and must leave the cursor on that
// element's end.
class CMeiReader
{
public:
    // toByteArray copies the bytes, so the reader does not lean on the caller's buffer.
    explicit CMeiReader(QByteArrayView bytes) : m_xml(bytes.toByteArray()) {}

    GabcChant Read()
    {
        if (!NextStart() || m_xml.name() != u"mei" || m_xml.namespaceUri() != QLatin1String(kNamespace))
            Fail(QStringLiteral("this is not an MEI document (its root is not <mei> in the MEI namespace)"));
        // NextStart ignores depth, so an element without a branch here is simply entered and its
        // children are met in turn. After the first layer, a further staff is skipped whole, while
        // a second layer of the same staff is caught by its own name.
        while (NextStart()) {
            const QStringView name = m_xml.name();
            if (name == u"titleStmt")
                TitleStatement();
            else if (name == u"term" && m_xml.attributes().value("type") == u"mode")
                m_chant.mode = m_xml.readElementText(QXmlStreamReader::IncludeChildElements).simplified();
            else if (name == u"staffDef" && !m_staffDefSeen)
                StaffDef();
            else if (name == u"layer" && !m_layerRead) {
                m_layerRead = true;
                Layer();
            } else if (name == u"layer" || (name == u"staff" && m_layerRead))
                Lose(QStringLiteral("staves and layers after the first left out"), true);
        }
        // A parse error also makes atEnd true, so the nested handlers just return when one
        // strikes. It has to be turned into a failure here, before Finish accepts a chant cut
        // short.
        if (m_xml.hasError())
            Fail(m_xml.errorString());
        Finish();
        return m_chant;
    }

    // Public because ReadMei needs it after a throw, when the cursor still stands where reading
    // stopped.
    QString Where() const
    {
        return QStringLiteral("line %1, column %2").arg(m_xml.lineNumber()).arg(m_xml.columnNumber());
    }

private:
    [[noreturn]] void Fail(const QString& message) { throw ReadError{message}; }

    // Something the chant has no place for, once per kind; skip leaves the element unread.
    void Lose(const QString& what, bool skip)
    {
        // The position is taken before any skipping, so it points at the element itself, and later
        // losses of the same kind leave it alone.
        if (!m_losses.contains(what))
            m_losses.insert(what, Where());
        // Pass skip only while the cursor is still on the unread start element; after its end has
        // been read, this would swallow the rest of the parent.
        if (skip)
            m_xml.skipCurrentElement();
    }

    bool NextStart()
    {
        while (!m_xml.atEnd()) {
            m_xml.readNext();
            if (m_xml.isStartElement())
                return true;
        }
        return false;
    }

    // Reads the children of the current element, calling visit at each start element; visit must
    // read or skip the element it is given.
    template <typename Visit>
    void Children(Visit visit)
    {
        // The first end element seen here is taken for the parent's own, which holds because visit
        // consumes each child's end. A child left half read would end the loop too early. The name
        // handed to visit is a view into the reader, good until the cursor moves.
        while (!m_xml.atEnd()) {
            m_xml.readNext();
            if (m_xml.isEndElement())
                return;
            if (m_xml.isStartElement())
                visit(m_xml.name());
        }
    }

    // Gives an empty string for an absent attribute as for an empty one. The attributes belong to
    // the current start element, so callers fetch them before they read on or skip.
    QString Attribute(const char* name) const { return m_xml.attributes().value(QLatin1String(name)).toString(); }

    void TitleStatement()
    {
        // The first title with any text wins; a blank one simplifies to nothing and leaves room
        // for the next.
        Children([this](QStringView name) {
            if (name == u"title" && m_chant.title.isEmpty())
                m_chant.title = m_xml.readElementText(QXmlStreamReader::IncludeChildElements).simplified();
            else
                m_xml.skipCurrentElement();
        });
    }

    void StaffDef()
    {
        m_staffDefSeen = true;
        // The attributes are applied first, so a valid clef child overrides them. A keySig child
        // can add the flat but not take it away.
        SetOpeningClef(Attribute("clef.shape"), Attribute("clef.line"));
        const QString sig = Attribute("key.sig");
        m_chant.clefFlat = sig == u"1f";
        if (!sig.isEmpty() && sig != u"0" && sig != u"1f")
            Lose(QStringLiteral("key signatures other than one flat left out"), false);
        Children([this](QStringView name) {
            if (name == u"clef")
                SetOpeningClef(Attribute("shape"), Attribute("line"));
            else if (name == u"keySig" && Attribute("sig") == u"1f")
                m_chant.clefFlat = 1;
            // Shared by all branches, since they read nothing but attributes and leave the element
            // open.
            m_xml.skipCurrentElement();
        });
    }

    // Both outputs are written even when the answer is false, so callers must test it before using
    // them. A missing line fails the number conversion and counts as unsupported.
    bool ClefOf(const QString& shape, const QString& lineText, int* isDo, int* line)
    {
        bool ok = false;
        *line = lineText.toInt(&ok);
        *isDo = shape == u"C";
        if ((shape != u"C" && shape != u"F") || !ok || *line < 1 || *line > 4) {
            Lose(QStringLiteral("clefs other than Do and Fa on the four lines left out"), false);
            return false;
        }
        return true;
    }

    void SetOpeningClef(const QString& shape, const QString& line)
    {
        // The clef is parsed into locals so that an unsupported one leaves the earlier clef
        // standing. An empty shape means that no clef was given, which is no loss.
        int isDo = 1, l = 3;
        if (shape.isEmpty() || !ClefOf(shape, line, &isDo, &l))
            return;
        m_chant.doClef = isDo;
        m_chant.clefLine = l;
        // The opening clef is also the clef in force until a clef record changes it.
        m_clefIsDo = isDo;
        m_clefLine = l;
    }

    void Layer()
    {
        Children([this](QStringView name) {
            if (name == u"syllable")
                Syllable();
            else
                Event(name);
        });
    }

    void Syllable()
    {
        GabcSyllable syllable;
        // The index the next record will get. With 5 records so far and a neume of 3 to come, the
        // syllable starts at 5, and the count of 8 afterwards shows that it has notes. A clef or
        // bar inside the syllable counts the same way.
        syllable.record = int(m_chant.records.size());
        bool hasText = false;
        Children([&](QStringView name) {
            if (name == u"syl") {
                const QString wordpos = Attribute("wordpos");
                const QString con = Attribute("con");
                syllable.text += m_xml.readElementText(QXmlStreamReader::IncludeChildElements).simplified();
                // wordpos outranks con: "i" or "m" lets the word go on, "t" ends it even beside
                // con="d", and con decides only without a wordpos. With several syl elements their
                // texts are joined and the last one decides.
                syllable.endsWord = !(wordpos == u"i" || wordpos == u"m" || (wordpos.isEmpty() && con == u"d"));
                hasText = true;
            } else {
                Event(name);
            }
        });
        syllable.hasNotes = int(m_chant.records.size()) > syllable.record;
        // Records read under a textless syllable stay in the chant without a syllable of their
        // own.
        if (!hasText || syllable.text.isEmpty())
            return;
        // A text without notes stands on a place of its own, as GABC's "*()" does.
        if (!syllable.hasNotes)
            AddRecord(gabc::TextSlot());
        m_chant.syllables.push_back(syllable);
    }

    // Whatever a layer or a syllable holds besides the syllable's text.
    void Event(QStringView name)
    {
        if (name == u"neume")
            Neume();
        else if (name == u"clef")
            Clef();
        else if (name == u"barLine" || name == u"divLine") {
            // Value-initialised, so the bar carries no marks and belongs to no complex neume.
            tagNoteDef r{};
            r.glyph = PausaOfLineForm(Attribute("form"));
            AddRecord(r);
            m_xml.skipCurrentElement();
        } else if (name == u"keySig")
            Children([this](QStringView child) {
                if (child == u"keyAccid")
                    Accidental();
                else
                    m_xml.skipCurrentElement();
            });
        else if (name == u"accid")
            Accidental();
        else if (name == u"custos" || name == u"sb" || name == u"pb" || name == u"cb")
            m_xml.skipCurrentElement();   // the page makes its own line breaks and custodes
        else
            Lose(QStringLiteral("<%1> elements left out").arg(name), true);
    }

    void Clef()
    {
        int isDo = 1, line = 3;
        // The attributes must be read before the skip. If the clef is refused, the previous one
        // stays in force for the pitches that follow.
        const bool ok = ClefOf(Attribute("shape"), Attribute("line"), &isDo, &line);
        m_xml.skipCurrentElement();
        if (!ok)
            return;
        // A clef before any note is the opening clef, as a staff definition would give it.
        if (m_chant.records.empty() && !m_openingClefFromLayer) {
            // Lets this happen once: a second clef before any record becomes a record itself.
            m_openingClefFromLayer = true;
            SetOpeningClef(isDo ? QStringLiteral("C") : QStringLiteral("F"), QString::number(line));
            return;
        }
        tagNoteDef r{};
        r.glyph = isDo ? GLYPH_CLEF_DO : GLYPH_CLEF_FA;
        // For a clef record, step holds the staff line, 1 to 4, and not a pitch.
        r.step = line;
        AddRecord(r);
        // Changed at the clef's own place in reading order, because StepOfPitch must use the old
        // clef for the notes before it and the new one for those after.
        m_clefIsDo = isDo;
        m_clefLine = line;
    }

    // Steps are kept relative to the chant's opening clef: the shift between it and the clef in
    // force is taken off the pitch.
    int StepOfPitch(int pitch) const
    {
        return pitch - ClefShift(m_chant.doClef, m_chant.clefLine, m_clefIsDo, m_clefLine);
    }

    // The pitch of an element from its pname and oct; false (and noted) when it has none.
    bool Pitch(int* step, const QString& what)
    {
        // On failure step is left untouched, and the callers drop the element.
        int pitch = 0;
        if (!PitchOf(Attribute("pname"), Attribute("oct"), &pitch)) {
            Lose(QStringLiteral("%1 without a pitch name and octave left out").arg(what), false);
            return false;
        }
        *step = StepOfPitch(pitch);
        return true;
    }

    void Accidental()
    {
        const QString accid = Attribute("accid");
        tagNoteDef r{};
        // An unknown value lands on the natural too, but known keeps it from becoming a record and
        // spares it a second loss about its pitch.
        r.glyph = accid == u"f" ? GLYPH_FLAT : GLYPH_NATURAL;
        const bool known = accid == u"f" || accid == u"n";
        if (!known)
            Lose(QStringLiteral("accidentals other than flat and natural left out"), false);
        if (known && Pitch(&r.step, QStringLiteral("accidentals")))
            AddRecord(r);
        m_xml.skipCurrentElement();
    }

    void Neume()
    {
        // One list serves the whole neume, nested groups included. For nc, nc, accid, nc the
        // records are a neume of two notes, the accidental, then a single note.
        std::vector<Component> components;
        Components(components);
        // Accidentals and clefs inside a neume part it; each part is a neume of its own here.
        FlushNeume(components);
    }

    void Components(std::vector<Component>& components)
    {
        Children([&](QStringView name) {
            if (name == u"nc")
                Nc(components);
            else if (name == u"ncGrp")
                Components(components);
            else if (name == u"episema" || name == u"hispanTick" || name == u"signifLet")
                Lose(QStringLiteral("<%1> elements of a whole neume left out").arg(name), true);
            else {
                // Flushing first keeps the records in reading order. All elements without a branch
                // above part the neume here, even an sb that yields no record.
                FlushNeume(components);
                Event(name);
            }
        });
    }

    void Nc(std::vector<Component>& components)
    {
        Component c;
        tagNoteDef& r = c.record;
        // Fetched with the other attributes before Children moves the cursor. A component without
        // a pitch is still read to its end, and dropped only there.
        const bool pitched = Pitch(&r.step, QStringLiteral("neume components"));
        const QString tilt = Attribute("tilt");
        const QString curve = Attribute("curve");
        const QString type = Attribute("type");
        c.ligated = Attribute("ligated") == u"true";
        if (tilt == QLatin1String(kVirgaTilt))
            r.flags |= NF_VEPISEMA_BACK_LONG;
        if (Attribute(kMoraAttribute).toInt() > 0)
            r.flags |= NF_DOT;
        QString modifier;
        Children([&](QStringView name) {
            if (name == u"quilisma" || name == u"liquescent" || name == u"oriscus" || name == u"strophicus") {
                if (!modifier.isEmpty() && modifier != name)
                    Lose(QStringLiteral("components of two kinds at once read as the first"), false);
                // The first kind wins, and a repeat of the same kind is no loss. The name is
                // copied because the view does not outlast the next read.
                if (modifier.isEmpty())
                    modifier = name.toString();
            } else if (name == u"episema") {
                // Episema consumes its element, as Lose does below, so both branches return before
                // the shared skip, which would otherwise run on through the rest of the component.
                Episema(r.flags);
                return;
            } else if (name == u"dot") {
                r.flags |= NF_DOT;
            } else {
                Lose(QStringLiteral("<%1> elements of a neume component left out").arg(name), true);
                return;
            }
            m_xml.skipCurrentElement();
        });
        r.glyph = GlyphOfForm(modifier, tilt, curve, type);
        // The tilt set the stem flag before the children had settled the glyph; for this glyph it
        // is taken back.
        if (r.glyph == GLYPH_ORISCUS_SCAPUS)
            r.flags &= ~NF_VEPISEMA_BACK_LONG;
        c.strophicus = r.glyph == GLYPH_STROPHA;
        if (pitched)
            components.push_back(c);
    }

    void Episema(int& flags)
    {
        const QString form = Attribute("form");
        const QString place = Attribute("place");
        m_xml.skipCurrentElement();
        // A row must match in both form and place. Flags are added to those already there, so
        // several episemas on one component add up.
        for (const MarkEpisema& m : MarkEpisemas()) {
            if (form == QLatin1String(m.form) && place == QLatin1String(m.place)) {
                flags |= m.flag;
                return;
            }
        }
        // Without a place, a horizontal episema stands above and a vertical one is the ictus.
        flags |= form == u"v" ? NF_ICTUS : NF_EPISEMA_UPPER;
    }

    void FlushNeume(std::vector<Component>& components)
    {
        // Merging comes before the parts are numbered, so three strophae at one pitch end as one
        // record and not as a complex neume. An empty list adds nothing, which makes a flush with
        // no components pending harmless.
        std::vector<tagNoteDef> notes;
        for (size_t i = 0; i < components.size(); ++i) {
            const Component& c = components[i];
            // The porrectus the chant font draws: an oblique down two steps, and its head back up.
            if (c.ligated && i + 2 < components.size() && components[i + 1].ligated
                && c.record.glyph == GLYPH_PUNCTUM && components[i + 1].record.glyph == GLYPH_PUNCTUM
                && components[i + 2].record.glyph == GLYPH_PUNCTUM && c.record.flags == 0
                && components[i + 1].record.flags == 0
                && components[i + 1].record.step == c.record.step - gabc::kPorrectusDrop
                && components[i + 2].record.step == c.record.step) {
                // For steps 5, 3, 5 one record at step 5 remains. The first two components must
                // bear no marks; those of the third are kept as far as a porrectus can carry them.
                // The loop's own increment then passes the third component.
                tagNoteDef p = c.record;
                p.glyph = GLYPH_PORRECTUS;
                p.flags = components[i + 2].record.flags & gabc::kPorrectusMarks;
                notes.push_back(p);
                i += 2;
                continue;
            }
            // Two or three strophae at one pitch are one record.
            size_t run = 1;
            // A run stops at three, so five strophae at one pitch become a tristropha and a
            // distropha.
            while (c.strophicus && run < 3 && i + run < components.size() && components[i + run].strophicus
                   && components[i + run].record.step == c.record.step)
                ++run;
            tagNoteDef r = c.record;
            if (run > 1) {
                r.glyph = run == 2 ? GLYPH_DISTROPHA : GLYPH_TRISTROPHA;
                // The merged record takes the marks of its last stropha.
                r.flags = components[i + run - 1].record.flags;
                i += run - 1;
            }
            notes.push_back(r);
        }
        components.clear();
        if (notes.size() > 1) {
            // A falling neume's stem is recorded explicitly; without the flag the GABC writer
            // would report the neume as lacking its leading stem.
            if (gabc::ImpliedLeadingStem(notes[0], notes[1]))
                notes[0].flags |= NF_VEPISEMA_FRONT_LONG;
            // Four notes become first, inner, inner, last. The GABC writer joins notes from a
            // first part up to the last one, so the sequence must be complete.
            for (size_t i = 0; i < notes.size(); ++i)
                notes[i].complexPart = i == 0 ? CP_FIRST : i + 1 == notes.size() ? CP_LAST : CP_INNER;
        }
        for (const tagNoteDef& n : notes)
            AddRecord(n);
    }

    void AddRecord(const tagNoteDef& r)
    {
        // All records pass through here, which keeps the chant within MAX_NOTES. Going over it
        // refuses the whole file instead of cutting the chant short.
        if (m_chant.records.size() >= size_t(MAX_NOTES))
            Fail(QStringLiteral("the chant has more than %1 notes, clefs and bars; Neumora holds at most %1").arg(MAX_NOTES));
        m_chant.records.push_back(r);
    }

    void Finish()
    {
        if (!m_layerRead)
            Fail(QStringLiteral("the document holds no staff with a layer of neumes"));
        for (GabcSyllable& s : m_chant.syllables)
            s.record = std::min(s.record, int(m_chant.records.size()));
        // The initial is the first letter of the first syllable, as the books print it.
        if (!m_chant.syllables.empty()) {
            // "Ky" gives the initial "K" and leaves "y". A syllable "A" is left with an empty text
            // but stays in the list, and PlaceSyllables puts the initial back there when the chant
            // is written as GABC.
            QString& text = m_chant.syllables.front().text;
            m_chant.initial = text.left(1);
            text.remove(0, 1);
        }
        // The notes come out sorted by their wording, as the map's keys are, not by place in the
        // file.
        for (auto it = m_losses.begin(); it != m_losses.end(); ++it)
            m_chant.notes << QStringLiteral("%1 (first at %2)").arg(it.key(), it.value());
    }

    QXmlStreamReader m_xml;
    GabcChant m_chant;
    QMap<QString, QString> m_losses;   // kind -> where it was first met
    bool m_staffDefSeen = false;
    bool m_layerRead = false;
    bool m_openingClefFromLayer = false;
    int m_clefIsDo = 1;
    int m_clefLine = 3;
};

} // namespace

GabcReadResult ReadMei(QByteArrayView bytes)
{
    GabcReadResult result;
    // Declared outside the try so that the handler can still ask it for the position.
    CMeiReader reader(bytes);
    try {
        result.chant = reader.Read();
        result.ok = true;
    } catch (const ReadError& e) {
        // Both texts go in with one arg call, so a percent sign in the parser's message is not
        // taken for a placeholder. The chant stays unset, as Read threw before the assignment.
        result.message = QStringLiteral("%1: %2.").arg(reader.Where(), e.message);
    }
    return result;
}

GabcReadResult ReadMeiFile(const QString& path)
{
    GabcReadResult result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.message = QStringLiteral("Cannot open %1: %2.").arg(path, file.errorString());
        return result;
    }
    // Checked before readAll, so an oversized file is not loaded into memory. A file of exactly
    // the limit is accepted; the shift by 20 turns bytes into whole megabytes for the message.
    if (file.size() > kMaxMeiFileSize) {
        result.message = QStringLiteral("%1 is too large to be an MEI chant (%2 MB).").arg(path).arg(file.size() >> 20);
        return result;
    }
    return ReadMei(file.readAll());
}

} // namespace neumora
