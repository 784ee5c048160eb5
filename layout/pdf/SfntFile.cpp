/*
 * Opens a TrueType face, from a file's bytes or from tables handed over one by one, and answers
 * questions about its glyphs. Both ways in end in ReadGlyphs, which checks the metrics and glyph
 * locations once, so that the later lookups can rely on them. Bytes are read through CBigEndian,
 * whose failure mark stays set, so a group of reads can be checked together afterwards. Tables
 * read from a file are views into the bytes the face holds.
 */
#include "SfntFile.h"

#include <algorithm>

bool CBigEndian::Has(qsizetype at, qsizetype length) const
{
    // The length is compared with what remains instead of being added to the offset, so a huge
    // value cannot overflow. In 54 bytes, 4 bytes at 52 are refused, as only 2 remain.
    if (at >= 0 && length >= 0 && at <= m_bytes.size() && length <= m_bytes.size() - at)
        return true;
    m_bFailed = true;
    return false;
}

quint8 CBigEndian::U8(qsizetype at) const
{
    return Has(at, 1) ? quint8(m_bytes[at]) : 0;
}

quint16 CBigEndian::U16(qsizetype at) const
{
    // The casts to quint8 matter where char is signed: a byte above 127 would otherwise extend its
    // sign into the higher bits.
    return Has(at, 2) ? quint16(quint8(m_bytes[at]) << 8 | quint8(m_bytes[at + 1])) : 0;
}

quint32 CBigEndian::U32(qsizetype at) const
{
    if (!Has(at, 4))
        return 0;
    return quint32(quint8(m_bytes[at])) << 24 | quint32(quint8(m_bytes[at + 1])) << 16
        | quint32(quint8(m_bytes[at + 2])) << 8 | quint8(m_bytes[at + 3]);
}

QByteArrayView CBigEndian::Slice(qsizetype at, qsizetype length) const
{
    return Has(at, length) ? m_bytes.sliced(at, length) : QByteArrayView();
}

std::optional<CSfntFile> CSfntFile::Open(QByteArray data, int faceIndex, QString* error)
{
    CSfntFile file;
    // The data moves in first because ReadDirectory makes the tables point into it.
    file.m_data = std::move(data);
    QString reason;
    if (!file.ReadDirectory(faceIndex, &reason) || !file.ReadGlyphs(&reason)) {
        if (error)
            *error = reason;
        return std::nullopt;
    }
    return file;
}

std::optional<CSfntFile> CSfntFile::FromTables(const std::function<QByteArray(quint32 tag)>& table, QString* error)
{
    CSfntFile face;
    // Only these tags are asked for. An empty answer is left out, so Has reports the table as
    // absent. There is no directory to read, and each entry holds the byte array it was given.
    for (const quint32 tag : {SfntTag("head"), SfntTag("hhea"), SfntTag("hmtx"), SfntTag("maxp"), SfntTag("loca"),
                              SfntTag("glyf"), SfntTag("cvt "), SfntTag("fpgm"), SfntTag("prep"), SfntTag("OS/2"),
                              SfntTag("post"), SfntTag("name")})
        if (QByteArray bytes = table(tag); !bytes.isEmpty())
            face.m_tables.push_back({tag, std::move(bytes)});
    QString reason;
    if (!face.ReadGlyphs(&reason)) {
        if (error)
            *error = reason;
        return std::nullopt;
    }
    return face;
}

bool CSfntFile::ReadDirectory(int faceIndex, QString* error)
{
    const CBigEndian file(m_data);
    qsizetype directory = 0;
    quint32 version = file.U32(0);
    // A collection starts with a list of offsets, one for each face, from byte 12: face 2 has its
    // offset at byte 20. The version is then read again, from that face's own directory.
    if (version == SfntTag("ttcf")) {
        const quint32 faces = file.U32(8);
        if (faceIndex < 0 || quint32(faceIndex) >= faces) {
            *error = QStringLiteral("the collection has no face %1").arg(faceIndex);
            return false;
        }
        directory = file.U32(12 + 4 * qsizetype(faceIndex));
        version = file.U32(directory);
    } else if (faceIndex != 0) {
        *error = QStringLiteral("the file holds one face, not a face %1").arg(faceIndex);
        return false;
    }
    // Checked before the version, since a failed read gives 0 and would be reported as the wrong
    // kind of font.
    if (file.Failed()) {
        *error = QStringLiteral("the file is too short for a font");
        return false;
    }
    if (version == SfntTag("OTTO")) {
        *error = QStringLiteral("its outlines are not TrueType outlines");
        return false;
    }
    if (version != 0x00010000 && version != SfntTag("true")) {
        *error = QStringLiteral("it is not a TrueType font");
        return false;
    }
    const int count = file.U16(directory + 4);
    for (int i = 0; i < count; ++i) {
        // Records of 16 bytes follow a 12-byte header, so the third starts 44 bytes into the
        // directory.
        const qsizetype record = directory + 12 + 16 * qsizetype(i);
        const quint32 tag = file.U32(record);
        // Table offsets count from the start of the file, not from the directory, in a collection
        // too.
        const QByteArrayView bytes = file.Slice(file.U32(record + 8), file.U32(record + 12));
        if (file.Failed()) {
            *error = QStringLiteral("its table directory points past the end of the file");
            return false;
        }
        // Not copied: the file's bytes stay with the face.
        m_tables.push_back({tag, QByteArray::fromRawData(bytes.data(), bytes.size())});
    }
    return true;
}

bool CSfntFile::ReadGlyphs(QString* error)
{
    // An absent table gives an empty view, so reads from it fail and the check below catches it;
    // the tables not read here are tested with Has.
    const CBigEndian head(Table(SfntTag("head"))), maxp(Table(SfntTag("maxp"))), hhea(Table(SfntTag("hhea")));
    m_nUnitsPerEm = head.U16(18);
    const int locaFormat = head.S16(50);
    m_nGlyphs = maxp.U16(4);
    m_nLongMetrics = hhea.U16(34);
    if (head.Failed() || maxp.Failed() || hhea.Failed() || !Has(SfntTag("glyf")) || !Has(SfntTag("loca"))
        || !Has(SfntTag("hmtx"))) {
        *error = QStringLiteral("it lacks a table a TrueType font needs (head, hhea, hmtx, maxp, loca, glyf)");
        return false;
    }
    if (m_nUnitsPerEm < 16 || m_nUnitsPerEm > 16384) {
        *error = QStringLiteral("its em of %1 units is out of range").arg(m_nUnitsPerEm);
        return false;
    }
    const CBigEndian hmtx(Table(SfntTag("hmtx")));
    // A long metric takes 4 bytes, and each remaining glyph a bearing of 2: 100 glyphs with 40
    // long metrics need 160 + 120 = 280 bytes. Requiring a long metric also refuses a face with no
    // glyphs.
    if (m_nLongMetrics < 1 || m_nLongMetrics > m_nGlyphs
        || hmtx.Size() < 4 * qsizetype(m_nLongMetrics) + 2 * qsizetype(m_nGlyphs - m_nLongMetrics)) {
        *error = QStringLiteral("its horizontal metrics do not cover its glyphs");
        return false;
    }
    const CBigEndian loca(Table(SfntTag("loca")));
    const qsizetype glyf = Table(SfntTag("glyf")).size();
    // The extra entry marks the end of the last glyph.
    m_loca.resize(size_t(m_nGlyphs) + 1);
    // The short format stores half the offset, so a stored 50 means byte 100. An unknown format is
    // read as the long one and refused just below.
    for (int g = 0; g <= m_nGlyphs; ++g)
        m_loca[size_t(g)] = locaFormat == 0 ? quint32(loca.U16(2 * qsizetype(g))) * 2 : loca.U32(4 * qsizetype(g));
    if (loca.Failed() || (locaFormat != 0 && locaFormat != 1)) {
        *error = QStringLiteral("its glyph locations do not cover its glyphs");
        return false;
    }
    // GlyphData slices without checking, so the offsets must not decrease or pass the end of the
    // table.
    for (int g = 0; g < m_nGlyphs; ++g) {
        if (m_loca[size_t(g)] > m_loca[size_t(g) + 1] || m_loca[size_t(g) + 1] > quint64(glyf)) {
            *error = QStringLiteral("its glyph %1 lies outside the glyph table").arg(g);
            return false;
        }
    }
    return true;
}

QByteArrayView CSfntFile::Table(quint32 tag) const
{
    // The first entry wins when a tag occurs twice. The view returned is valid only while the
    // face's bytes are held.
    const auto it = std::find_if(m_tables.begin(), m_tables.end(), [tag](const Entry& e) { return e.tag == tag; });
    return it == m_tables.end() ? QByteArrayView() : QByteArrayView(it->bytes);
}

bool CSfntFile::Has(quint32 tag) const
{
    return std::any_of(m_tables.begin(), m_tables.end(), [tag](const Entry& e) { return e.tag == tag; });
}

QByteArrayView CSfntFile::GlyphData(quint32 glyph) const
{
    if (glyph >= quint32(m_nGlyphs))
        return {};
    // Equal offsets mean a blank glyph and give an empty view.
    const quint32 from = m_loca[glyph], to = m_loca[glyph + 1];
    return Table(SfntTag("glyf")).sliced(from, to - from);
}

int CSfntFile::Advance(quint32 glyph) const
{
    const CBigEndian hmtx(Table(SfntTag("hmtx")));
    // Glyphs beyond the long metrics share the last advance: with 40 of them, glyph 70 uses metric
    // 39, at byte 156. An id past the last glyph gets that advance too.
    const quint32 metric = std::min(glyph, quint32(m_nLongMetrics - 1));
    return hmtx.U16(4 * qsizetype(metric));
}

int CSfntFile::LeftSideBearing(quint32 glyph) const
{
    const CBigEndian hmtx(Table(SfntTag("hmtx")));
    if (glyph < quint32(m_nLongMetrics))
        return hmtx.S16(4 * qsizetype(glyph) + 2);
    // The bearings that have no advance of their own follow the long metrics: with 40 of those,
    // glyph 70 is at 160 + 2 * 30 = byte 220.
    return hmtx.S16(4 * qsizetype(m_nLongMetrics) + 2 * qsizetype(glyph - m_nLongMetrics));
}

QString CSfntFile::PostScriptName() const
{
    const CBigEndian name(Table(SfntTag("name")));
    const int count = name.U16(2);
    const qsizetype strings = name.U16(4);
    QString mac;
    // Name id 6 is the PostScript name. The first Windows record with it is returned at once,
    // while a Macintosh one is only kept in case none follows. Without a name table the count
    // reads as 0 and the result is empty.
    for (int i = 0; i < count && !name.Failed(); ++i) {
        const qsizetype record = 6 + 12 * qsizetype(i);
        const int platform = name.U16(record), encoding = name.U16(record + 2), id = name.U16(record + 6);
        if (id != 6)
            continue;
        const QByteArrayView text = name.Slice(strings + name.U16(record + 10), name.U16(record + 8));
        // A record pointing outside the table ends the search, but a Macintosh name found earlier
        // is still returned.
        if (name.Failed())
            break;
        if (platform == 3 && (encoding == 1 || encoding == 0)) {
            QString s;
            // Two bytes make one UTF-16 unit, high byte first; an odd byte at the end is ignored.
            for (qsizetype j = 0; j + 1 < text.size(); j += 2)
                s += QChar(char16_t(quint8(text[j]) << 8 | quint8(text[j + 1])));
            return s;
        }
        if (platform == 1 && mac.isEmpty())
            mac = QString::fromLatin1(text);
    }
    return mac;
}
