#include "GabcHeaders.h"

#include "GabcVocabulary.h"
#include "Notation.h"

#include <QStringList>

namespace neumora {
namespace {

using gabc::ModeHeaders;
using gabc::ModeText;

constexpr char kStreamFirstLine[] = "GABC headers 1";

// A header that names the mode marking, which the chant's mode text holds.
bool IsModeKey(const QString& key)
{
    return key == u"mode" || key == u"mode-modifier" || key == u"mode-differentia" || key == u"annotation";
}

QString OneLine(QString value, QStringList* whatWasLost)
{
    value.replace(u'\n', u' ');
    if (gabc::DropGabcControls(value) && whatWasLost)
        *whatWasLost << QStringLiteral("control characters in a header left out: GABC text cannot hold them");
    if (value.contains(u'%')) {
        if (whatWasLost)
            *whatWasLost << QStringLiteral("\"%\" in a header left out: GABC headers cannot hold it");
        value.remove(u'%');
    }
    value = value.trimmed();
    while (value.endsWith(u';'))
        value.chop(1);
    return value;
}

} // namespace

QString GabcHeaderLines(const CNotation& notation, const GabcHeaders& kept, GabcInitial initial, QStringList* whatWasLost)
{
    // A new chant's title is the placeholder "Title", not the chant's.
    const QString title = notation.m_strTitle == u"Title" ? QString() : notation.m_strTitle;
    // The mode headers as read are written again while they still say the chant's mode marking.
    GabcHeaders modeKept;
    for (const auto& h : kept)
        if (IsModeKey(h.first))
            modeKept << h;
    const bool modeAsRead = !modeKept.isEmpty() && ModeText(modeKept) == notation.m_strMode.simplified();

    // Repeated names, of which the last is the title, are written again while it is.
    QString lastName;
    for (const auto& h : kept)
        if (h.first == u"name")
            lastName = h.second;
    const bool namesAsRead = lastName == title;
    GabcHeaders out;
    bool name = false, mode = false, initialStyle = false;
    const bool noInitial = initial == GabcInitial::MustNotBeTaken;
    for (const auto& [key, value] : kept) {
        if (key == u"name") {
            if (namesAsRead || !name)
                out.append({key, namesAsRead ? value : title});
            name = true;
        } else if (IsModeKey(key)) {
            if (modeAsRead)
                out.append({key, value});
            else if (!mode)
                out += ModeHeaders(notation.m_strMode);
            mode = true;
        } else if (key == u"initial-style") {
            // Without an initial, the first letter must not become one; with one, it must.
            if (noInitial && !initialStyle)
                out.append({key, QStringLiteral("0")});
            else if (!noInitial && !(initial == GabcInitial::Written && value == u"0"))
                out.append({key, value});
            initialStyle = true;
        } else {
            out.append({key, value});
        }
    }
    // Without a title no name is written, as a file read without one had none.
    const bool nameless = title.isEmpty();
    if (!name && !nameless)
        out.prepend({QStringLiteral("name"), title});
    if (!mode) {
        const GabcHeaders m = ModeHeaders(notation.m_strMode);
        for (qsizetype k = 0; k < m.size(); ++k)
            out.insert(name || !nameless ? 1 + k : k, m[k]);
    }
    if (noInitial && !initialStyle)
        out.append({QStringLiteral("initial-style"), QStringLiteral("0")});

    QString lines;
    for (const auto& [key, value] : out)
        lines += QStringLiteral("%1: %2;\n").arg(key, OneLine(value, whatWasLost));
    return lines;
}

QByteArray WriteGabcHeaderStream(const GabcHeaders& headers)
{
    QString text = QString::fromLatin1(kStreamFirstLine) + u'\n';
    for (const auto& [key, value] : headers)
        text += QStringLiteral("%1: %2;\n").arg(key, OneLine(value, nullptr));
    return text.toUtf8();
}

GabcHeaders ReadGabcHeaderStream(const QByteArray& body)
{
    const QStringList lines = QString::fromUtf8(body).split(u'\n');
    if (lines.isEmpty() || lines.first() != QLatin1String(kStreamFirstLine))
        return {};
    GabcHeaders headers;
    for (qsizetype k = 1; k < lines.size(); ++k) {
        const QString& line = lines[k];
        const qsizetype colon = line.indexOf(u':');
        if (colon <= 0 || !line.endsWith(u';'))
            continue;
        headers.append({line.left(colon).trimmed(), line.mid(colon + 1, line.size() - colon - 2).trimmed()});
    }
    return headers;
}

} // namespace neumora
