#include "LyricAnchors.h"

#include "Gabc.h"
#include "NoteDef.h"

#include <QByteArrayView>
#include <QStringDecoder>
#include <QStringList>
#include <QtEndian>

#include <algorithm>

namespace {

// The body: "NLYR", a version, the switch, then each anchor as its record, its flags and its text.
// Little-endian throughout, texts as a byte length and UTF-8.
constexpr char kMagic[4] = {'N', 'L', 'Y', 'R'};
constexpr quint16 kVersion = 1;
constexpr quint8 kKeepUnderNotes = 0x01;
constexpr quint8 kHyphenAfter = 0x01;
constexpr qsizetype kAnchorFixedSize = 4 + 1 + 4;

template <typename T> void Put(QByteArray& out, T v)
{
    char b[sizeof(T)];
    qToLittleEndian(v, b);
    out.append(b, sizeof(T));
}

// Reads the body front to back; every take past the end leaves it failed.
class CBodyReader {
public:
    explicit CBodyReader(QByteArrayView in) : m_in(in) {}
    bool Ok() const { return m_ok; }
    qsizetype Left() const { return m_in.size() - m_pos; }

    QByteArrayView Take(qsizetype n)
    {
        if (!m_ok || n < 0 || n > Left()) {
            m_ok = false;
            return {};
        }
        const QByteArrayView v = m_in.sliced(m_pos, n);
        m_pos += n;
        return v;
    }
    template <typename T> T Get()
    {
        const QByteArrayView v = Take(sizeof(T));
        return m_ok ? qFromLittleEndian<T>(v.data()) : T{};
    }

private:
    QByteArrayView m_in;
    qsizetype m_pos = 0;
    bool m_ok = true;
};

} // namespace

namespace neumora {

std::vector<tagLyricToken> LyricTokens(const QString& line)
{
    std::vector<tagLyricToken> tokens;
    // A no-break space holds the words of one syllable together ("runt :").
    const auto separator = [](QChar c) { return (c.isSpace() && c != QChar::Nbsp) || c == u'-'; };
    qsizetype i = 0;
    while (i < line.size()) {
        while (i < line.size() && separator(line[i]))
            ++i;
        if (i >= line.size())
            break;
        const qsizetype start = i;
        while (i < line.size() && !separator(line[i]))
            ++i;
        tagLyricToken t{line.mid(start, i - start), int(start), false};
        for (qsizetype j = i; j < line.size() && separator(line[j]); ++j)
            t.bHyphenAfter = t.bHyphenAfter || line[j] == u'-';
        tokens.push_back(t);
    }
    return tokens;
}

} // namespace neumora

QByteArray CLyricAnchors::Write() const
{
    QByteArray out(kMagic, sizeof(kMagic));
    Put<quint16>(out, kVersion);
    Put<quint8>(out, m_bKeepUnderNotes ? kKeepUnderNotes : 0);
    Put<quint32>(out, quint32(m_anchors.size()));
    for (const tagLyricAnchor& a : m_anchors) {
        const QByteArray text = a.strSyllable.toUtf8();
        Put<qint32>(out, a.nRecord);
        Put<quint8>(out, a.bHyphenAfter ? kHyphenAfter : 0);
        Put<quint32>(out, quint32(text.size()));
        out += text;
    }
    return out;
}

std::optional<CLyricAnchors> CLyricAnchors::Read(const QByteArray& body)
{
    CBodyReader in(body);
    if (in.Take(sizeof(kMagic)) != QByteArrayView(kMagic, sizeof(kMagic)) || !in.Ok())
        return std::nullopt;
    if (in.Get<quint16>() != kVersion || !in.Ok())
        return std::nullopt;
    CLyricAnchors out;
    const quint8 flags = in.Get<quint8>();
    out.m_bKeepUnderNotes = (flags & kKeepUnderNotes) != 0;
    const quint32 count = in.Get<quint32>();
    // Every anchor takes its fixed part at least: a claimed count beyond the body is damage.
    if (!in.Ok() || count > quint64(in.Left()) / kAnchorFixedSize)
        return std::nullopt;
    out.m_anchors.reserve(count);
    for (quint32 k = 0; k < count; ++k) {
        tagLyricAnchor a;
        a.nRecord = in.Get<qint32>();
        a.bHyphenAfter = (in.Get<quint8>() & kHyphenAfter) != 0;
        const quint32 length = in.Get<quint32>();
        const QByteArrayView text = in.Take(length > quint64(in.Left()) ? -1 : qsizetype(length));
        if (!in.Ok() || a.nRecord < 0 || a.nRecord > MAX_NOTES)
            return std::nullopt;
        if (!out.m_anchors.empty() && a.nRecord < out.m_anchors.back().nRecord)
            return std::nullopt; // reading order is record order
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        a.strSyllable = utf8(text);
        if (utf8.hasError())
            return std::nullopt;
        out.m_anchors.push_back(std::move(a));
    }
    if (in.Left() != 0)
        return std::nullopt;
    out.m_bFromStream = true;
    return out;
}

bool CLyricAnchors::Matches(const QString& lyrics, int count) const
{
    size_t k = 0;
    for (const QString& line : lyrics.split(u'\n')) {
        if (line == QLatin1String(kLyricPlaceholder))
            continue;
        for (const tagLyricToken& t : neumora::LyricTokens(line)) {
            if (k >= m_anchors.size() || m_anchors[k].strSyllable != t.strText)
                return false;
            ++k;
        }
    }
    return k == m_anchors.size()
        && std::all_of(m_anchors.begin(), m_anchors.end(), [count](const tagLyricAnchor& a) {
               return a.nRecord >= 0 && a.nRecord <= count;
           });
}

void CLyricAnchors::RecordsInserted(int nAt, int nCount)
{
    if (nCount <= 0)
        return;
    for (tagLyricAnchor& a : m_anchors)
        if (a.nRecord >= nAt)
            a.nRecord += nCount;
}

void CLyricAnchors::RecordsDeleted(int nAt, int nCount, int nLineFirst, int nLineEnd)
{
    if (nCount <= 0)
        return;
    const int end = nAt + nCount;
    // The note that inherits the deleted notes' syllables, as an index after the edit: the next one
    // of the line while the line goes on, else the previous one; a whole line deleted gives them to
    // the note that follows it.
    const int heir = end < nLineEnd || nAt <= nLineFirst ? nAt : nAt - 1;
    for (tagLyricAnchor& a : m_anchors) {
        if (a.nRecord >= end)
            a.nRecord -= nCount;
        else if (a.nRecord >= nAt)
            a.nRecord = heir;
    }
}

void CLyricAnchors::FollowRecords(const tagRecordChange& c, const LineBounds& lines, int count)
{
    if (c.removed == c.added)
        return;
    // New records go in after the old ones first, so that syllables of replaced records pass to them.
    if (c.added)
        RecordsInserted(c.first + c.removed, c.added);
    if (!c.removed)
        return;
    const int last = c.first + c.removed - 1;
    // A range past the page's lines is on one line with the rest of the strip.
    int lineFirst = lines.empty() ? 0 : lines.back().first, lineEnd = count;
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        if (c.first >= it->first) {
            lineFirst = it->first;
            break;
        }
    for (const auto& [first, end] : lines)
        if (last < end) {
            lineEnd = end;
            break;
        }
    RecordsDeleted(c.first, c.removed, lineFirst, lineEnd + c.added);
}

void CLyricAnchors::OntoSyllableNotes(std::span<const tagNoteDef> notes, const LineBounds& lines)
{
    const int count = int(notes.size());
    for (tagLyricAnchor& a : m_anchors) {
        if (a.nRecord >= count || neumora::CanStartSyllable(notes[size_t(a.nRecord)]))
            continue;
        int first = 0, end = count;
        for (const auto& [f, e] : lines)
            if (a.nRecord >= f && a.nRecord < e) {
                first = f;
                end = e;
            }
        int to = a.nRecord + 1;
        while (to < end && !neumora::CanStartSyllable(notes[size_t(to)]))
            ++to;
        if (to == end)
            for (to = a.nRecord - 1; to >= first && !neumora::CanStartSyllable(notes[size_t(to)]);)
                --to;
        if (to >= first && to < end)
            a.nRecord = to;
    }
    // Moving back may pass a syllable before the one it follows: reading order is kept.
    for (size_t k = 1; k < m_anchors.size(); ++k)
        m_anchors[k].nRecord = std::max(m_anchors[k].nRecord, m_anchors[k - 1].nRecord);
}
