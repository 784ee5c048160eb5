// Reading the notes of a GABC body: the groups in parentheses, their neumes, clefs, bars and marks.
#include "GabcReader.h"

#include "Notation.h"

#include <array>

namespace neumora::gabc::reader {

void CReader::ReadGroup(const QString& text, qsizetype textPos, qsizetype open)
{
    const size_t first = m_chant.records.size();
    m_groupFirst = first;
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
            n.record.glyph = GlyphOfLetter(u < u'a');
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

bool CReader::NoLineBreakTagAhead() const
{
    const QStringView rest = QStringView(m_text).mid(m_pos);
    return rest.startsWith(u"<nlba>") || rest.startsWith(u"</nlba>");
}

// The parts of a group alternate, gabc | nabc | gabc | nabc ...: the nabc part is skipped to the
// "|" that starts the next gabc part, or to the group's end.
void CReader::SkipNabc()
{
    FlushNeume();
    m_losses.Add(QStringLiteral("neumes above the staff (nabc) left out"), m_pos);
    qsizetype end = ++m_pos;
    while (end < m_text.size() && m_text[end] != u'|' && m_text[end] != u')')
        ++end;
    m_pos = end < m_text.size() && m_text[end] == u'|' ? end + 1 : end;
}

// A new note, bar or clef begins: the spacers of the slashes before it are laid first.
void CReader::StartItem()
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

void CReader::ReadSlashes()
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

bool CReader::ClefAhead() const
{
    qsizetype p = m_pos + 1;
    if (p < m_text.size() && m_text[p] == u'b')
        ++p;
    return p < m_text.size() && m_text[p].isDigit();
}

void CReader::ReadClef()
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
    // A clef stands apart from the notes around it, as it is written back: a bar after it is not
    // among the notes before it.
    m_groupFirst = m_chant.records.size();
}

void CReader::ReadBar()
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
    if (std::any_of(m_chant.records.begin() + qsizetype(m_groupFirst), m_chant.records.end(), [](const tagNoteDef& r) { return IsNoteGlyph(r.glyph); }))
        bar.flags = NF_IN_SYLLABLE;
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

void CReader::ReadAttribute(bool report)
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

void CReader::SkipDigits()
{
    while (m_pos < m_text.size() && m_text[m_pos].isDigit())
        ++m_pos;
}

void CReader::ReadMark()
{
    const qsizetype at = m_pos;
    const QChar c = m_text[m_pos];
    const char16_t u = c.unicode();
    static const QString kMarks = QStringLiteral("voOrR.x#y_'=+") + NoteSigns();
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
    case u'o':
    case u'O':
        ApplySign(r, c, true, at);
        if (m_pos < m_text.size() && m_text[m_pos].isDigit())
            m_losses.Add(QStringLiteral("the lean of an oriscus (o0, o1) left to the layout"), m_pos);
        SkipDigits();
        break;
    case u'R': ApplySign(r, u'r', false, at); break;
    case u'r': {
        const int sign = m_pos < m_text.size() && m_text[m_pos].isDigit() ? m_text[m_pos++].digitValue() : 0;
        if (sign == 0)
            ApplySign(r, u'r', false, at);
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
    case u'x':
    case u'#':
    case u'y': // the letter was the place of an accidental, not a note
        ReadAccidental(u, at);
        break;
    default:
        ApplySign(r, c, true, at);
        break;
    }
}

char CReader::GlyphOfLetter(bool inclinatum) const
{
    // Looked up once for every note read: plain or weakened, square or inclinatum. A weakened note
    // has no inclinatum of its own: it is the weakened note.
    static const std::array<char, 4> glyphs = [] {
        std::array<char, 4> g{};
        for (int i = 0; i < 4; ++i) {
            const QString prefix = i & 2 ? QStringLiteral("-") : QString();
            const tagNoteCharacter* c = CharacterOfSpelling(prefix + (i & 1 ? u'G' : u'g'));
            if (!c)
                c = CharacterOfSpelling(prefix + u'g');
            g[i] = c ? c->glyph : GLYPH_PUNCTUM;
        }
        return g;
    }();
    return glyphs[(m_debilis ? 2 : 0) + (inclinatum ? 1 : 0)];
}

void CReader::ApplySign(tagNoteDef& r, QChar sign, bool replaces, qsizetype at)
{
    // The note so far with the sign ("gs" and "s" make "gss"); else, for a sign that replaces, what
    // it makes of a plain note, whatever came before it. A hollow head is a punctum's alone.
    const tagNoteCharacter* now = NoteCharacterOf(r.glyph);
    const tagNoteCharacter* next = nullptr;
    if (now && now->gabc.read)
        next = CharacterOfSpelling(QLatin1String(now->gabc.read) + sign);
    if (next) {
        r.glyph = next->glyph;
        return;
    }
    // A record is one character: of two shapes that none has together, the note keeps one.
    const tagNoteCharacter* alone = CharacterOfSpelling(QStringLiteral("g") + sign);
    if (!alone || alone->glyph == r.glyph)
        return;
    m_losses.Add(QStringLiteral("notes of two shapes (gw~, Gr) drawn with one of them"), at);
    if (replaces)
        r.glyph = alone->glyph;
}

void CReader::ReadAccidental(char16_t sign, qsizetype at)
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
    const tagNoteCharacter* c = CharacterOfSpelling(QStringLiteral("g") + QChar(sign));
    if (!c || c->kind != NC_ACCIDENTAL)
        return;
    tagNoteDef acc;
    acc.glyph = c->glyph;
    acc.step = n.record.step;
    AddRecord(acc, n.pos);
}

void CReader::FlushNeume()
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

bool CReader::IsFontPorrectus(const std::vector<tagNoteDef>& n)
{
    return n.size() == 3 && std::all_of(n.begin(), n.end(), [](const tagNoteDef& r) { return r.glyph == GLYPH_PUNCTUM; })
        && n[0].flags == 0 && n[1].flags == 0 && (n[2].flags & ~kPorrectusMarks) == 0
        && n[1].step == n[0].step - kPorrectusDrop && n[2].step == n[0].step;
}

tagNoteDef CReader::Spacer() const
{
    tagNoteDef s;
    s.glyph = GLYPH_SPACER;
    return s;
}

void CReader::AddRecord(const tagNoteDef& r, qsizetype at)
{
    if (m_chant.records.size() >= size_t(MAX_NOTES))
        throw ReadError{at, QStringLiteral("the chant has more than %1 notes, clefs and bars; "
                                           "Neumora holds at most %1").arg(MAX_NOTES)};
    m_chant.records.push_back(r);
}

} // namespace neumora::gabc::reader
