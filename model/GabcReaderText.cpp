// Reading the text of a GABC body: syllables, words, style tags and special characters.
#include "GabcReader.h"

#include <QRegularExpression>

namespace neumora::gabc::reader {

void CReader::ReadBody()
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
        } else if (c == u'~') {
            // A tie, as TeX reads it: a space that holds its words together ("*~Quam").
            if (text.isEmpty())
                textPos = m_pos;
            text += QChar::Nbsp;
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

void CReader::SkipComment()
{
    const qsizetype end = m_text.indexOf(u'\n', m_pos);
    m_pos = end < 0 ? m_text.size() : end + 1; // the comment takes its line end with it
}

void CReader::EndWord()
{
    if (!m_chant.syllables.empty())
        m_chant.syllables.back().endsWord = true;
}

QString CReader::ReadTag()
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

QString CReader::Special(const QString& s)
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

QString CReader::Verbatim(const QString& tex, qsizetype at)
{
    for (const TexEscape& e : TexEscapes())
        if (tex == QLatin1String(e.tex))
            return QString(e.ch);
    m_losses.Add(QStringLiteral("raw TeX in <v> left out"), at);
    return {};
}

void CReader::AddSyllable(const QString& text, int record, bool hasNotes, qsizetype pos)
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

// A syllable without notes (an asterisk, a verse sign, a rubric) is a text of its own: it gets a
// spacer to stand on, as it takes its own room on the line; the spaces of its group follow it.
void CReader::AddTextSlot(const QString& text, size_t at, qsizetype pos)
{
    AddRecord(TextSlot(), pos);
    std::rotate(m_chant.records.begin() + qsizetype(at), m_chant.records.end() - 1, m_chant.records.end());
    AddSyllable(text, int(at), false, pos);
}

} // namespace neumora::gabc::reader
