// Reading GABC: the header, then the body of syllables with their notes in parentheses.
#include "Gabc.h"

#include "Cp1252.h"
#include "GabcVocabulary.h"
#include "Notation.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>

namespace neumora {
namespace {

using namespace gabc;

// Thrown inside the reader only: the first fault ends the reading.
struct ReadError
{
    qsizetype pos;
    QString message;
};

// Something the store has no place for, counted by kind for one message each.
class CLosses
{
public:
    void Add(const QString& what, qsizetype pos)
    {
        auto it = m_kinds.find(what);
        if (it == m_kinds.end())
            it = m_kinds.insert(what, {0, pos});
        ++it->count;
    }
    template <typename Where>
    QStringList Messages(Where where) const
    {
        QList<QPair<qsizetype, QString>> out;
        for (auto it = m_kinds.begin(); it != m_kinds.end(); ++it) {
            const QString times = it->count == 1 ? QStringLiteral("once") : QStringLiteral("%1 times").arg(it->count);
            out.append({it->first, QStringLiteral("%1 (%2, first at %3)").arg(it.key(), times, where(it->first))});
        }
        std::sort(out.begin(), out.end());
        QStringList messages;
        for (const auto& m : out)
            messages << m.second;
        return messages;
    }

private:
    struct Kind
    {
        int count;
        qsizetype first;
    };
    QMap<QString, Kind> m_kinds;
};

QString Decode(QByteArrayView bytes, CLosses& losses)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) {
        // Older files were written in the Western code page; their accented letters are worth keeping.
        text = DecodeCp1252(bytes);
        losses.Add(QStringLiteral("the file is not UTF-8 and was read as Windows-1252 text"), 0);
    }
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

bool IsBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n';
}

class CReader
{
public:
    explicit CReader(QString text) : m_text(std::move(text)) {}

    GabcChant Read()
    {
        for (qsizetype i = 0; i < m_text.size(); ++i) {
            const char16_t c = m_text[i].unicode();
            if (c < 0x20 && c != u'\n' && c != u'\t')
                throw ReadError{i, QStringLiteral("the file holds a control character (code %1): it is not GABC text").arg(int(c))};
        }
        ReadHeader();
        ReadBody();
        Finish();
        m_chant.notes = m_losses.Messages([this](qsizetype pos) { return Where(pos); });
        return std::move(m_chant);
    }

    QString Where(qsizetype pos) const
    {
        const qsizetype lineStart = pos > 0 ? m_text.lastIndexOf(u'\n', pos - 1) + 1 : 0;
        const qsizetype line = m_text.first(std::min(pos, m_text.size())).count(u'\n') + 1;
        return QStringLiteral("line %1, column %2").arg(line).arg(pos - lineStart + 1);
    }

    CLosses& Losses() { return m_losses; }

private:
    // ---- header -----------------------------------------------------------------------------

    void ReadHeader()
    {
        qsizetype pos = 0;
        QString key, value;
        qsizetype keyPos = -1;
        const auto finish = [&] {
            QString v = value.trimmed();
            v.chop(v.endsWith(QLatin1String(";;")) ? 2 : 1);
            m_headers.append({key, v.trimmed()});
            keyPos = -1;
        };
        while (pos <= m_text.size()) {
            qsizetype end = m_text.indexOf(u'\n', pos);
            if (end < 0)
                end = m_text.size();
            QString line = m_text.mid(pos, end - pos);
            if (line.trimmed() == QLatin1String("%%")) {
                if (keyPos >= 0)
                    throw ReadError{keyPos, QStringLiteral("the header \"%1\" has no \";\" at its end").arg(key)};
                m_bodyStart = end + 1;
                ApplyHeaders();
                return;
            }
            const qsizetype comment = line.indexOf(u'%');
            if (comment >= 0)
                line.truncate(comment);
            if (keyPos >= 0) {
                value += u'\n' + line.trimmed();
                if (value.endsWith(u';'))
                    finish();
            } else if (!line.trimmed().isEmpty()) {
                const qsizetype colon = line.indexOf(u':');
                const QString k = colon > 0 ? line.left(colon).trimmed() : QString();
                const bool validKey = !k.isEmpty() && std::all_of(k.begin(), k.end(), [](QChar c) {
                    return c.isLetterOrNumber() || c == u'-' || c == u'_';
                });
                if (!validKey && line.contains(u'('))
                    throw ReadError{pos, QStringLiteral("notes begin before a line \"%%\" has ended the header")};
                if (!validKey)
                    throw ReadError{pos + line.indexOf(line.trimmed()),
                        QStringLiteral("a header line has the form \"name: value;\"")};
                key = k;
                keyPos = pos;
                value = line.mid(colon + 1).trimmed();
                if (value.endsWith(u';'))
                    finish();
            }
            pos = end + 1;
        }
        throw ReadError{m_text.size(), QStringLiteral("no line \"%%\" ends the header: this is not a GABC file")};
    }

    void ApplyHeaders()
    {
        for (const auto& [key, value] : m_headers) {
            if (key == u"name")
                m_chant.title = value; // the last one wins, as in Gregorio
            else if (key == u"initial-style" && value == u"0")
                m_noInitial = true;
            else if (key == u"staff-lines" && (value == u"2" || value == u"3" || value == u"5"))
                // The places keep their letters on any staff: the notes stand where they stood, on
                // four lines, and the header goes back with them.
                m_losses.Add(QStringLiteral("a staff of %1 lines drawn with four").arg(value), HeaderPos(key));
            else if (key == u"staff-lines" && value != u"4")
                throw ReadError{HeaderPos(key), QStringLiteral("the chant has %1 staff lines; a staff has 2 to 5").arg(value)};
        }
        m_chant.mode = ModeText(m_headers);
        m_chant.headers = m_headers;
    }

    qsizetype HeaderPos(const QString& key) const
    {
        const qsizetype at = m_text.indexOf(key + u':');
        return at < 0 ? 0 : at;
    }

    // ---- body: text ---------------------------------------------------------------------------

    void ReadBody()
    {
        m_pos = m_bodyStart;
        QString text;
        qsizetype textPos = m_pos;
        qsizetype strayClose = -1; // a ")" in the text is text while notes follow it, as Gregorio reads it
        while (m_pos < m_text.size()) {
            const QChar c = m_text[m_pos];
            if (c == u'%') {
                SkipComment();
            } else if (IsBlank(c)) {
                if (text.isEmpty())
                    EndWord();
                else
                    text += u' ';
                ++m_pos;
            } else if (c == u'(') {
                const qsizetype open = m_pos++;
                ReadGroup(text.trimmed(), textPos, open);
                text.clear();
                textPos = m_pos;
                strayClose = -1;
            } else if (c == u')') {
                if (strayClose < 0)
                    strayClose = m_pos;
                if (text.isEmpty())
                    textPos = m_pos;
                text += c;
                ++m_pos;
            } else if (c == u'<') {
                text += ReadTag();
            } else if (c == u'{' || c == u'}') {
                // Centring braces: the syllable's text is the same without them.
                if (c == u'{')
                    m_losses.Add(QStringLiteral("centring braces { } left to the layout"), m_pos);
                ++m_pos;
            } else if (c == u'[') {
                const qsizetype close = m_text.indexOf(u']', m_pos);
                if (close < 0)
                    throw ReadError{m_pos, QStringLiteral("\"[\" without \"]\" after it")};
                m_losses.Add(QStringLiteral("translations in [ ] left out"), m_pos);
                m_pos = close + 1;
            } else if (c == u']') {
                throw ReadError{m_pos, QStringLiteral("\"]\" without \"[\" before it")};
            } else {
                if (text.isEmpty())
                    textPos = m_pos;
                text += c;
                ++m_pos;
            }
        }
        if (strayClose >= 0)
            throw ReadError{strayClose, QStringLiteral("\")\" without \"(\" before it")};
        if (!text.trimmed().isEmpty())
            AddTextSlot(text.trimmed(), m_chant.records.size(), textPos); // text after the last notes
        EndWord();
    }

    void SkipComment()
    {
        const qsizetype end = m_text.indexOf(u'\n', m_pos);
        m_pos = end < 0 ? m_text.size() : end + 1; // the comment takes its line end with it
    }

    void EndWord()
    {
        if (!m_chant.syllables.empty())
            m_chant.syllables.back().endsWord = true;
    }

    QString ReadTag()
    {
        const qsizetype close = m_text.indexOf(u'>', m_pos);
        if (close < 0) {
            ++m_pos;
            return QStringLiteral("<");
        }
        const QString name = m_text.mid(m_pos + 1, close - m_pos - 1);
        static const QStringList kStyles = {
            QStringLiteral("i"), QStringLiteral("b"), QStringLiteral("sc"), QStringLiteral("ul"),
            QStringLiteral("c"), QStringLiteral("tt"), QStringLiteral("e"), QStringLiteral("eu"),
            QStringLiteral("nlba"), QStringLiteral("clear")};
        const QString bare = name.startsWith(u'/') ? name.mid(1) : name;
        if (kStyles.contains(bare) || bare.startsWith(QLatin1String("pr"))) {
            if (name == u"sc")
                m_losses.Add(QStringLiteral("small capitals (<sc>) shown as plain text"), m_pos);
            m_pos = close + 1;
            return {};
        }
        if (name == u"sp" || name == u"v" || name == u"alt") {
            const QString end = QStringLiteral("</%1>").arg(name);
            const qsizetype stop = m_text.indexOf(end, close + 1);
            const QString inner = m_text.mid(close + 1, (stop < 0 ? m_text.size() : stop) - close - 1);
            const qsizetype at = m_pos;
            m_pos = stop < 0 ? m_text.size() : stop + end.size();
            if (name == u"sp")
                return Special(inner);
            if (name == u"v")
                return Verbatim(inner, at);
            m_losses.Add(QStringLiteral("text above the staff (<alt>) left out"), at);
            return {};
        }
        // Not a tag GABC knows: plain text, as Gregorio takes it.
        ++m_pos;
        return QStringLiteral("<");
    }

    static QString Special(const QString& s)
    {
        static const QMap<QString, QString> kSpecials = {
            {QStringLiteral("ae"), QStringLiteral("æ")}, {QStringLiteral("'ae"), QStringLiteral("ǽ")},
            {QStringLiteral("AE"), QStringLiteral("Æ")}, {QStringLiteral("oe"), QStringLiteral("œ")},
            {QStringLiteral("'oe"), QStringLiteral("œ́")}, {QStringLiteral("OE"), QStringLiteral("Œ")},
            {QStringLiteral("'æ"), QStringLiteral("ǽ")}, {QStringLiteral("'œ"), QStringLiteral("œ́")},
            {QStringLiteral("R/"), QStringLiteral("℟")}, {QStringLiteral("V/"), QStringLiteral("℣")},
            {QStringLiteral("+"), QStringLiteral("†")},
        };
        return kSpecials.value(s, s);
    }

    QString Verbatim(const QString& tex, qsizetype at)
    {
        for (const TexEscape& e : TexEscapes())
            if (tex == QLatin1String(e.tex))
                return QString(e.ch);
        m_losses.Add(QStringLiteral("raw TeX in <v> left out"), at);
        return {};
    }

    void AddSyllable(const QString& text, int record, bool hasNotes, qsizetype pos)
    {
        QString t = text;
        if (m_chant.syllables.empty() && m_chant.initial.isEmpty() && !m_noInitial && !t.isEmpty()
            && t[0].isLetterOrNumber()) {
            // The books print the first letter large; the rest of the syllable stays in the lyrics.
            const int n = t[0].isHighSurrogate() && t.size() > 1 ? 2 : 1;
            m_chant.initial = t.left(n);
            t = t.mid(n);
        }
        Q_UNUSED(pos);
        // The blanks inside a syllable ("runt :") do not part it: they stay with its text.
        static const QRegularExpression blanks(QStringLiteral("\\s+"));
        t.replace(blanks, QString(QChar::Nbsp));
        // So do its hyphens, among them the forced one at its end ("ti-(h)"): a hyphen that cannot part it.
        t.replace(u'-', kTextHyphen);
        m_chant.syllables.push_back({t, record, hasNotes, false});
    }

    // ---- body: notes ----------------------------------------------------------------------------

    struct Note
    {
        tagNoteDef record;
        qsizetype pos;
        char lastMark = 0;
    };

    void ReadGroup(const QString& text, qsizetype textPos, qsizetype open)
    {
        const size_t first = m_chant.records.size();
        m_groupItems = 0;
        m_slashes = 0;
        m_openingClefOnly = false;
        m_debilis = false;
        m_neume.clear();
        while (true) {
            if (m_pos >= m_text.size())
                throw ReadError{open, QStringLiteral("\"(\" without \")\" after it")};
            const QChar c = m_text[m_pos];
            const char16_t u = c.unicode();
            if (c == u')') {
                ++m_pos;
                break;
            }
            if (c == u'(')
                throw ReadError{m_pos, QStringLiteral("\"(\" inside notes: a \")\" is missing before it")};
            if (c == u'%') {
                SkipComment();
            } else if (IsBlank(c) || c == u'!') {
                ++m_pos;
                FlushNeume();
            } else if (c == u'/') {
                ReadSlashes();
            } else if ((u == u'c' || u == u'f') && ClefAhead()) {
                ReadClef();
            } else if ((u >= u'a' && u <= u'm') || (u >= u'A' && u <= u'M')) {
                StartItem();
                Note n;
                n.record.glyph = m_debilis ? GLYPH_INITIO_DEBILIS : u >= u'a' ? GLYPH_PUNCTUM : GLYPH_RHOMBUS;
                m_debilis = false;
                n.record.step = StepOfPlace(u >= u'a' ? u - u'a' : u - u'A', m_chant.doClef, m_chant.clefLine);
                n.pos = m_pos++;
                m_neume.push_back(n);
                if (u < u'a')
                    SkipDigits(); // the lean of an inclinatum
            } else if (u == u'n' || u == u'p' || u == u'N' || u == u'P') {
                throw ReadError{m_pos, QStringLiteral("the pitch \"%1\" lies above the four-line staff (a to m)").arg(c)};
            } else if (u == u',' || u == u';' || u == u':' || u == u'`' || u == u'^') {
                ReadBar();
            } else if (u == u'z' || u == u'Z') {
                // Neumora breaks its lines itself and draws its own custodes.
                FlushNeume();
                ++m_pos;
                if (m_pos < m_text.size() && (m_text[m_pos] == u'0' || m_text[m_pos] == u'+' || m_text[m_pos] == u'-'))
                    ++m_pos;
            } else if (u == u'[') {
                ReadAttribute();
            } else if (u == u'-') {
                m_debilis = true; // the next note is weakened
                ++m_pos;
            } else if (u == u']' || u == u'{' || u == u'}' || u == u'?') {
                // Closing fused notes, TeX grouping, a stray question mark.
                ++m_pos;
            } else if (u == u'@') {
                m_losses.Add(QStringLiteral("notes fused with @ written as they are"), m_pos);
                ++m_pos;
                if (m_pos < m_text.size() && m_text[m_pos] == u'[')
                    ++m_pos; // @[ghg]: the notes inside stay notes
            } else if (u == u'|') {
                SkipNabc();
            } else if (u == u'<' && NoLineBreakTagAhead()) {
                m_pos = m_text.indexOf(u'>', m_pos) + 1; // no line break here: Neumora breaks its own lines
            } else {
                ReadMark();
            }
        }
        FlushNeume();
        while (m_slashes > 0) {
            --m_slashes;
            AddRecord(Spacer(), m_pos);
        }
        if (m_openingClefOnly && m_chant.records.size() == first) {
            if (!text.isEmpty())
                m_losses.Add(QStringLiteral("text under the opening clef left out"), textPos);
            return;
        }
        if (text.isEmpty())
            return;
        // A clef that opens a syllable, and its flat, stand before its text: the syllable starts at its
        // first note.
        const auto clefFlat = [this, first](size_t k) {
            return k > first && IsAccidental(m_chant.records[k].glyph) && IsClef(m_chant.records[k - 1].glyph);
        };
        size_t start = first;
        while (start < m_chant.records.size() && (!CanStartSyllable(m_chant.records[start]) || clefFlat(start)))
            ++start;
        if (start < m_chant.records.size())
            AddSyllable(text, int(start), true, textPos);
        else
            AddTextSlot(text, first, textPos);
    }

    // A syllable without notes (an asterisk, a verse sign, a rubric) is a text of its own: it gets a
    // spacer to stand on, as it takes its own room on the line; the spaces of its group follow it.
    void AddTextSlot(const QString& text, size_t at, qsizetype pos)
    {
        AddRecord(TextSlot(), pos);
        std::rotate(m_chant.records.begin() + qsizetype(at), m_chant.records.end() - 1, m_chant.records.end());
        AddSyllable(text, int(at), false, pos);
    }

    bool NoLineBreakTagAhead() const
    {
        const QStringView rest = QStringView(m_text).mid(m_pos);
        return rest.startsWith(u"<nlba>") || rest.startsWith(u"</nlba>");
    }

    // The parts of a group alternate, gabc | nabc | gabc | nabc ...: the nabc part is skipped to the
    // "|" that starts the next gabc part, or to the group's end.
    void SkipNabc()
    {
        FlushNeume();
        m_losses.Add(QStringLiteral("neumes above the staff (nabc) left out"), m_pos);
        qsizetype end = ++m_pos;
        while (end < m_text.size() && m_text[end] != u'|' && m_text[end] != u')')
            ++end;
        m_pos = end < m_text.size() && m_text[end] == u'|' ? end + 1 : end;
    }

    // A new note, bar or clef begins: the spacers of the slashes before it are laid first.
    void StartItem()
    {
        if (m_slashes > 0) {
            const int spacers = m_groupItems > 0 ? m_slashes - 1 : m_slashes;
            m_slashes = 0;
            FlushNeume();
            for (int i = 0; i < spacers; ++i)
                AddRecord(Spacer(), m_pos);
        }
        ++m_groupItems;
    }

    void ReadSlashes()
    {
        FlushNeume();
        int run = 0;
        while (m_pos < m_text.size() && m_text[m_pos] == u'/') {
            ++run;
            ++m_pos;
        }
        if (m_pos < m_text.size() && (m_text[m_pos] == u'0' || m_text[m_pos] == u'!')) {
            ++m_pos; // half or small space inside a neume: only a boundary
            return;
        }
        if (m_pos < m_text.size() && m_text[m_pos] == u'[') {
            m_losses.Add(QStringLiteral("spaces of a given width (/[n]) read as a plain boundary"), m_pos);
            ReadAttribute(false);
            return;
        }
        // A run between two neumes is one slash more than the spacers it stands for.
        m_slashes += run;
    }

    bool ClefAhead() const
    {
        qsizetype p = m_pos + 1;
        if (p < m_text.size() && m_text[p] == u'b')
            ++p;
        return p < m_text.size() && m_text[p].isDigit();
    }

    void ReadClef()
    {
        const qsizetype at = m_pos;
        FlushNeume();
        const bool isDo = m_text[m_pos++] == u'c';
        const bool flat = m_text[m_pos] == u'b';
        if (flat)
            ++m_pos;
        const int line = m_text[m_pos++].digitValue();
        if (line < 1 || line > 4)
            throw ReadError{at, QStringLiteral("unknown clef \"%1\": clefs are c1 to c4 and f1 to f4").arg(m_text.mid(at, m_pos - at))};
        if (m_pos < m_text.size() && m_text[m_pos] == u'@' && m_pos + 1 < m_text.size()
            && (m_text[m_pos + 1] == u'c' || m_text[m_pos + 1] == u'f')) {
            m_losses.Add(QStringLiteral("the second of two linked clefs left out"), m_pos);
            m_pos += 2;
            if (m_pos < m_text.size() && m_text[m_pos] == u'b')
                ++m_pos;
            if (m_pos < m_text.size() && m_text[m_pos].isDigit())
                ++m_pos;
        }
        if (m_chant.records.empty() && !m_openingClefSeen) {
            m_openingClefSeen = true;
            m_openingClefOnly = true;
            m_chant.doClef = isDo;
            m_chant.clefFlat = flat;
            m_chant.clefLine = line;
            return;
        }
        m_openingClefSeen = true;
        StartItem();
        tagNoteDef clef;
        clef.glyph = isDo ? GLYPH_CLEF_DO : GLYPH_CLEF_FA;
        clef.step = line;
        AddRecord(clef, at);
        if (flat) {
            tagNoteDef te;
            te.glyph = GLYPH_FLAT;
            te.step = StepOfPlace(FlatPlace(isDo, line), m_chant.doClef, m_chant.clefLine);
            AddRecord(te, at);
        }
    }

    void ReadBar()
    {
        const qsizetype at = m_pos;
        FlushNeume();
        StartItem();
        // The bar's form: its sign, a second colon, the high or Dominican digit, the parentheses.
        QString form(m_text[m_pos++]);
        if (form == u":" && m_pos < m_text.size() && m_text[m_pos] == u':')
            form += m_text[m_pos++];
        while (m_pos < m_text.size() && (m_text[m_pos].isDigit() || m_text[m_pos] == u'?'))
            form += m_text[m_pos++];
        while (m_pos < m_text.size() && (m_text[m_pos] == u'\'' || m_text[m_pos] == u'_')) {
            m_losses.Add(QStringLiteral("episemas on bars left out"), m_pos);
            ++m_pos;
        }
        tagNoteDef bar;
        if (const std::optional<BarForm> known = BarOfGabc(form)) {
            bar.glyph = known->glyph;
            bar.step = known->step;
        } else {
            // Gregorio knows no other form; the sign alone still says which bar it is.
            const QChar c = form[0];
            bar.glyph = c == u';' ? GLYPH_PAUSA_MINOR : c == u':' ? (form.startsWith(QLatin1String("::")) ? GLYPH_PAUSA_MAXIMA : GLYPH_PAUSA_MAJOR)
                                                      : GLYPH_PAUSA_MINIMA;
            m_losses.Add(QStringLiteral("unknown bar forms read as the plain bar"), at);
        }
        AddRecord(bar, at);
    }

    void ReadAttribute(bool report = true)
    {
        const qsizetype at = m_pos;
        if (m_pos + 1 < m_text.size() && m_text[m_pos + 1] == u'[') {
            m_pos += 2; // [[ notes ]]: brackets drawn round notes
            if (report)
                m_losses.Add(QStringLiteral("brackets round notes left out"), at);
            return;
        }
        const qsizetype close = m_text.indexOf(u']', m_pos);
        const qsizetype group = m_text.indexOf(u')', m_pos);
        if (close < 0 || (group >= 0 && group < close))
            throw ReadError{at, QStringLiteral("\"[\" without \"]\" after it")};
        const QString inner = m_text.mid(m_pos + 1, close - m_pos - 1);
        if (report && inner != u"nocustos")
            m_losses.Add(QStringLiteral("note attributes in [ ] left out"), at);
        m_pos = close + 1;
    }

    void SkipDigits()
    {
        while (m_pos < m_text.size() && m_text[m_pos].isDigit())
            ++m_pos;
    }

    void ReadMark()
    {
        const qsizetype at = m_pos;
        const QChar c = m_text[m_pos];
        const char16_t u = c.unicode();
        static const QString kMarks = QStringLiteral("vVwWoOsqr~<>R.x#y_'=+");
        if (!kMarks.contains(c))
            throw ReadError{at, QStringLiteral("\"%1\" is not a GABC note, mark or bar").arg(c)};
        if (m_neume.empty())
            throw ReadError{at, QStringLiteral("the mark \"%1\" has no note before it").arg(c)};
        ++m_pos;
        Note& n = m_neume.back();
        tagNoteDef& r = n.record;
        const char previous = n.lastMark;
        n.lastMark = char(u);
        switch (u) {
        case u'v':
            if (previous == 'v') {
                // A bivirga: one more note at the same pitch.
                Note again = n;
                again.pos = at;
                m_neume.push_back(again);
            } else {
                r.flags |= NF_VEPISEMA_BACK_LONG;
            }
            break;
        case u's':
            // Two or three strophae at one pitch are one sign.
            r.glyph = r.glyph == GLYPH_STROPHA ? GLYPH_DISTROPHA : r.glyph == GLYPH_DISTROPHA ? GLYPH_TRISTROPHA : GLYPH_STROPHA;
            break;
        case u'V': r.glyph = GLYPH_VIRGA_REVERSA; break;
        case u'w': r.glyph = GLYPH_QUILISMA; break;
        case u'W': r.glyph = GLYPH_QUILISMA_QUADRATUM; break;
        case u'o':
        case u'O':
            r.glyph = u == u'o' ? GLYPH_ORISCUS : GLYPH_ORISCUS_SCAPUS;
            if (m_pos < m_text.size() && m_text[m_pos].isDigit())
                m_losses.Add(QStringLiteral("the lean of an oriscus (o0, o1) left to the layout"), m_pos);
            SkipDigits();
            break;
        case u'q': r.glyph = GLYPH_PES_QUADRATUM; break;
        // A liquescent inclinatum ends a climacus: the ancus.
        case u'~': r.glyph = r.glyph == GLYPH_RHOMBUS ? GLYPH_ANCUS : GLYPH_LIQUESCENT; break;
        case u'<': r.glyph = GLYPH_EPIPHONUS; break;
        case u'>': r.glyph = GLYPH_CEPHALICUS; break;
        case u'R': SetHollow(r); break;
        case u'r': {
            const int sign = m_pos < m_text.size() && m_text[m_pos].isDigit() ? m_text[m_pos++].digitValue() : 0;
            if (sign == 0)
                SetHollow(r);
            else
                m_losses.Add(QStringLiteral("signs over notes (r1 to r8) left out"), at);
            break;
        }
        case u'.':
            r.flags |= NF_DOT;
            if (m_pos < m_text.size() && m_text[m_pos] == u'.') {
                ++m_pos; // a double dot marks both notes of a two-note neume
                if (m_neume.size() > 1)
                    m_neume[m_neume.size() - 2].record.flags |= NF_DOT;
            }
            if (m_pos < m_text.size() && (m_text[m_pos] == u'0' || m_text[m_pos] == u'1')) {
                // Below or above the line: the layout places a dot by its note.
                m_losses.Add(QStringLiteral("placement of dots (.0 .1) left to the layout"), m_pos);
                ++m_pos;
            }
            break;
        case u'_': {
            // "___" on a note draws the episema over that many of the neume's last notes.
            size_t reach = 1;
            while (m_pos < m_text.size() && m_text[m_pos] == u'_') {
                ++reach;
                ++m_pos;
            }
            const qsizetype digits = m_pos;
            SkipDigits();
            const bool below = m_text.mid(digits, m_pos - digits).contains(u'0');
            for (size_t k = m_neume.size() - std::min(reach, m_neume.size()); k < m_neume.size(); ++k)
                m_neume[k].record.flags |= below ? NF_EPISEMA_LOWER : NF_EPISEMA_UPPER;
            break;
        }
        case u'\'':
            r.flags |= NF_ICTUS;
            SkipDigits();
            break;
        case u'=':
            m_losses.Add(QStringLiteral("linea (=) read as a plain note"), at);
            break;
        case u'+':
            m_neume.pop_back(); // a custos: Neumora draws its own at line ends
            break;
        default: // x # y: the letter was the place of an accidental, not a note
            ReadAccidental(u, at);
            break;
        }
    }

    static void SetHollow(tagNoteDef& r)
    {
        if (r.glyph == GLYPH_PUNCTUM)
            r.glyph = GLYPH_HOLLOW_PUNCTUM;
    }

    void ReadAccidental(char16_t sign, qsizetype at)
    {
        Note n = m_neume.back();
        m_neume.pop_back();
        FlushNeume();
        if (m_pos < m_text.size() && m_text[m_pos] == u'?')
            ++m_pos; // a cautionary accidental: the same sign
        if (sign == u'#') {
            m_losses.Add(QStringLiteral("sharps left out (Neumora has no sharp sign)"), at);
            return;
        }
        tagNoteDef acc;
        acc.glyph = sign == u'x' ? GLYPH_FLAT : GLYPH_NATURAL;
        acc.step = n.record.step;
        AddRecord(acc, n.pos);
    }

    void FlushNeume()
    {
        if (m_neume.empty())
            return;
        std::vector<tagNoteDef> notes;
        for (const Note& n : m_neume)
            notes.push_back(n.record);
        const qsizetype at = m_neume.front().pos;
        m_neume.clear();
        if (IsFontPorrectus(notes)) {
            tagNoteDef p = notes[0];
            p.glyph = GLYPH_PORRECTUS;
            p.flags = notes[2].flags & kPorrectusMarks;
            AddRecord(p, at);
            return;
        }
        if (notes.size() > 1) {
            if (ImpliedLeadingStem(notes[0], notes[1]))
                notes[0].flags |= NF_VEPISEMA_FRONT_LONG;
            for (size_t i = 0; i < notes.size(); ++i)
                notes[i].complexPart = i == 0 ? CP_FIRST : i + 1 == notes.size() ? CP_LAST : CP_INNER;
        }
        for (const tagNoteDef& n : notes)
            AddRecord(n, at);
    }

    static bool IsFontPorrectus(const std::vector<tagNoteDef>& n)
    {
        return n.size() == 3 && std::all_of(n.begin(), n.end(), [](const tagNoteDef& r) { return r.glyph == GLYPH_PUNCTUM; })
            && n[0].flags == 0 && n[1].flags == 0 && (n[2].flags & ~kPorrectusMarks) == 0
            && n[1].step == n[0].step - kPorrectusDrop && n[2].step == n[0].step;
    }

    tagNoteDef Spacer() const
    {
        tagNoteDef s;
        s.glyph = GLYPH_SPACER;
        return s;
    }

    void AddRecord(const tagNoteDef& r, qsizetype at)
    {
        if (m_chant.records.size() >= size_t(MAX_NOTES))
            throw ReadError{at, QStringLiteral("the chant has more than %1 notes, clefs and bars; "
                                               "Neumora holds at most %1").arg(MAX_NOTES)};
        m_chant.records.push_back(r);
    }

    void Finish()
    {
        GiveSpacersPitches(m_chant.records, StepOfPlace(6, m_chant.doClef, m_chant.clefLine));
        // Syllables after the last note have nowhere to stand but the end.
        for (GabcSyllable& s : m_chant.syllables)
            s.record = std::min(s.record, int(m_chant.records.size()));
    }

    QString m_text;
    qsizetype m_bodyStart = 0;
    qsizetype m_pos = 0;
    QList<QPair<QString, QString>> m_headers;
    GabcChant m_chant;
    CLosses m_losses;
    bool m_noInitial = false;
    bool m_openingClefSeen = false;
    bool m_openingClefOnly = false;
    bool m_debilis = false;
    int m_groupItems = 0;
    int m_slashes = 0;
    std::vector<Note> m_neume;
};

} // namespace

GabcReadResult ReadGabc(QByteArrayView bytes)
{
    GabcReadResult result;
    CLosses decodeLosses;
    CReader reader(Decode(bytes, decodeLosses));
    try {
        result.chant = reader.Read();
        result.ok = true;
        // The decoding note comes first: it explains whatever looks odd in the text.
        const QStringList decoding = decodeLosses.Messages([](qsizetype) { return QStringLiteral("line 1, column 1"); });
        result.chant.notes = decoding + result.chant.notes;
    } catch (const ReadError& e) {
        result.message = QStringLiteral("%1: %2.").arg(reader.Where(e.pos), e.message);
    }
    return result;
}

GabcReadResult ReadGabcFile(const QString& path)
{
    GabcReadResult result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.message = QStringLiteral("Cannot open %1: %2.").arg(path, file.errorString());
        return result;
    }
    if (file.size() > kMaxGabcFileSize) {
        result.message = QStringLiteral("%1 is too large to be a GABC chant (%2 MB).").arg(path).arg(file.size() >> 20);
        return result;
    }
    return ReadGabc(file.readAll());
}

void ApplyGabc(const GabcChant& chant, CNotation& notation)
{
    notation.ClearNotes();
    notation.m_strTitle = chant.title;
    notation.m_strMode = chant.mode;
    notation.m_strInitial = chant.initial;
    notation.SetClef(chant.doClef, chant.clefFlat, chant.clefLine);
    const int count = int(std::min(chant.records.size(), size_t(MAX_NOTES)));
    std::copy_n(chant.records.begin(), count, notation.m_notes);
    notation.m_nCount = count;
    notation.Layout();
}

} // namespace neumora
