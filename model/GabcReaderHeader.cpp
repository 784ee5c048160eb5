// Reading a GABC file's header: the lines "name: value;" up to the line "%%".
#include "GabcReader.h"

namespace neumora::gabc::reader {

// Works line by line; keyPos holds the offset of a header still waiting for its ";" and is -1
// between headers.
void CReader::ReadHeader()
{
    qsizetype pos = 0;
    QString key, value;
    qsizetype keyPos = -1;
    const auto finish = [&] {
        QString v = value.trimmed();
        // Runs only when the value ends in ";", so there is one to chop; "Kyrie;;" and "Kyrie;"
        // both give "Kyrie".
        v.chop(v.endsWith(QLatin1String(";;")) ? 2 : 1);
        m_headers.append({key, v.trimmed()});
        keyPos = -1;
    };
    while (pos <= m_text.size()) {
        qsizetype end = m_text.indexOf(u'\n', pos);
        if (end < 0)
            end = m_text.size();
        QString line = m_text.mid(pos, end - pos);
        // This test comes before comments are cut, which would leave nothing of "%%".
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
        // While a header is open, each line goes on with its value, even one that looks like
        // "name: value", until the value ends in ";".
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
            // A "(" gets its own message, since the general one below would not say that the "%%"
            // is missing.
            if (!validKey && line.contains(u'('))
                throw ReadError{pos, QStringLiteral("notes begin before a line \"%%\" has ended the header")};
            // The error points at the first character that is not blank: an indent of two spaces
            // gives column 3.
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

void CReader::ApplyHeaders()
{
    // The staff-lines value is compared as text: 4 passes in silence, 2, 3 and 5 are counted as a
    // loss, anything else ends the reading.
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

qsizetype CReader::HeaderPos(const QString& key) const
{
    // m_headers keeps no positions, so the raw text is searched for the first "key:". A key not
    // found that way, as in "staff-lines : 3;", is placed at 0, the start of the file.
    const qsizetype at = m_text.indexOf(key + u':');
    return at < 0 ? 0 : at;
}

} // namespace neumora::gabc::reader
