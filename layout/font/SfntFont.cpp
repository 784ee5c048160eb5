/*
 * Reads a TrueType face from bytes in memory and answers character and advance lookups straight
 * from those bytes. ReadTables has to run first: it fills the table list that the character map
 * and name steps search, and the counts and offsets that the lookups rely on. ReadFile maps a file
 * and hands the mapped bytes to Read, so the font must keep that mapping alive. Numbers are read
 * through CBytes, whose failure flag stays set, which is why one check can cover a run of reads.
 */
#include "SfntFont.h"

#include "SfntBytes.h"

#include <QFile>

#include <algorithm>

namespace neumora::sfnt {
namespace {

// Packs four letters in the order a big-endian U32 reads them, so "head" gives 0x68656164. The
// casts to uchar keep a byte of 0x80 or more from being sign-extended over the others.
constexpr quint32 Tag(const char t[5])
{
    return quint32(uchar(t[0])) << 24 | quint32(uchar(t[1])) << 16 | quint32(uchar(t[2])) << 8 | uchar(t[3]);
}

// Far more than any real face: a count beyond it is damage, not a font.
constexpr int kMaxTables = 256;
constexpr int kMaxFacesInCollection = 4096;
// Larger than any real font file; offsets are 32-bit.
constexpr qint64 kMaxFileSize = qint64(1) << 31;

// The result is false in every case, so a bool reader can report and leave in one statement. A
// null error pointer just drops the message.
bool Fail(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return false;
}

} // namespace

// The bytes are not copied: m_data shares them with the array passed in. If that array only wraps
// foreign memory, the caller has to keep the memory alive, as ReadFile does.
std::shared_ptr<const CSfntFont> CSfntFont::Read(const QByteArray& data, int faceIndex, QString* error)
{
    auto font = std::make_shared<CSfntFont>();
    font->m_data = data;
    font->m_faceIndex = faceIndex;
    if (!font->ReadTables(error) || !font->ReadCharacterMaps(error))
        return nullptr;
    // Text is laid out with them; a subset embedded for its outlines needs none (nor the OS/2
    // table that may have held them).
    if (font->m_ascent == 0 && font->m_descent == 0) {
        Fail(error, QStringLiteral("The font has no vertical metrics."));
        return nullptr;
    }
    // The result is ignored on purpose of the flow: a face without readable names is still
    // returned, and a caller that needs a family name has to test for an empty one.
    font->ReadNames();
    return font;
}

// No character map is chosen and zero vertical metrics are accepted, so a font from here is to be
// used by glyph number; GlyphForChar depends on the map that Read selects.
std::shared_ptr<const CSfntFont> CSfntFont::ReadOutlines(const QByteArray& data, int faceIndex, QString* error)
{
    auto font = std::make_shared<CSfntFont>();
    font->m_data = data;
    font->m_faceIndex = faceIndex;
    if (!font->ReadTables(error))
        return nullptr;
    font->ReadNames();
    return font;
}

std::shared_ptr<const CSfntFont> CSfntFont::ReadFile(const QString& path, int faceIndex, QString* error)
{
    auto file = std::make_shared<QFile>(path);
    if (!file->open(QIODevice::ReadOnly)) {
        Fail(error, QStringLiteral("The font file %1 cannot be read: %2.").arg(path, file->errorString()));
        return nullptr;
    }
    const qint64 size = file->size();
    if (size <= 0 || size > kMaxFileSize) {
        Fail(error, QStringLiteral("The font file %1 is empty or too large to be a font.").arg(path));
        return nullptr;
    }
    const uchar* bytes = file->map(0, size);
    if (!bytes) {
        Fail(error, QStringLiteral("The font file %1 cannot be read: %2.").arg(path, file->errorString()));
        return nullptr;
    }
    // fromRawData makes no copy, so the font's data points directly into the mapping.
    auto font = Read(QByteArray::fromRawData(reinterpret_cast<const char*>(bytes), qsizetype(size)), faceIndex, error);
    // Destroying the QFile would unmap the bytes, so the font shares its ownership. The const cast
    // is valid because Read creates the object as non-const. When reading fails, the file and its
    // mapping go away with the local pointer.
    if (font)
        std::const_pointer_cast<CSfntFont>(font)->m_mapping = file;
    return font;
}

// The first entry wins where a tag is listed twice. An absent tag gives an empty Table, and
// callers take a zero length as missing.
CSfntFont::Table CSfntFont::Find(const char tag[5]) const
{
    const quint32 wanted = Tag(tag);
    for (const auto& [t, table] : m_tables)
        if (t == wanted)
            return table;
    return {};
}

QByteArray CSfntFont::TableData(const char tag[5]) const
{
    const Table table = Find(tag);
    return m_data.mid(table.offset, table.length);
}

// Fields may be partly filled when this returns false; both callers then discard the font.
bool CSfntFont::ReadTables(QString* error)
{
    CBytes b(m_data);
    quint32 version = b.U32(0);
    // A collection lists 32-bit directory offsets from byte 12, so face 2 has its offset at 12 + 4
    // * 2 = 20. Table offsets inside that directory still count from the start of the file, not
    // from the directory.
    if (version == Tag("ttcf")) {
        const quint32 faces = b.U32(8);
        if (b.Failed() || faces == 0 || faces > quint32(kMaxFacesInCollection))
            return Fail(error, QStringLiteral("The font collection's header is damaged."));
        if (m_faceIndex < 0 || quint32(m_faceIndex) >= faces)
            return Fail(error, QStringLiteral("The font collection has no face %1.").arg(m_faceIndex));
        m_directory = b.U32(12 + 4 * quint64(m_faceIndex));
        version = b.U32(m_directory);
    } else if (m_faceIndex != 0) {
        return Fail(error, QStringLiteral("The font file has no face %1.").arg(m_faceIndex));
    }
    if (b.Failed())
        return Fail(error, QStringLiteral("The font file is too short for a font."));
    if (version == Tag("OTTO"))
        return Fail(error, QStringLiteral("The font has PostScript (CFF) outlines, which are not read here."));
    if (version != 0x00010000 && version != Tag("true"))
        return Fail(error, QStringLiteral("The file is not a TrueType font."));
    const int count = b.U16(m_directory + 4);
    if (b.Failed() || count > kMaxTables)
        return Fail(error, QStringLiteral("The font's table directory is damaged."));
    for (int i = 0; i < count; ++i) {
        // Entries of 16 bytes follow a 12-byte header, so entry 3 starts 60 bytes into the
        // directory. The checksum at entry + 4 is not read.
        const quint64 entry = m_directory + 12 + 16 * quint64(i);
        const quint32 tag = b.U32(entry);
        const Table table{b.U32(entry + 8), b.U32(entry + 12)};
        if (b.Failed() || !b.Has(table.offset, table.length))
            return Fail(error, QStringLiteral("A table of the font lies outside the file."));
        m_tables.append({tag, table});
    }

    const Table head = Find("head"), hhea = Find("hhea"), maxp = Find("maxp");
    m_hmtx = Find("hmtx");
    m_loca = Find("loca");
    m_glyf = Find("glyf");
    // The minimum lengths cover the fields read below: head up to byte 52, hhea up to 36, maxp up
    // to 6.
    if (head.length < 54 || hhea.length < 36 || maxp.length < 6 || !m_hmtx.length || !m_loca.length || !m_glyf.length)
        return Fail(error, QStringLiteral("The font lacks a table every TrueType font has."));
    m_unitsPerEm = b.U16(head.offset + 18);
    if (m_unitsPerEm < 16 || m_unitsPerEm > 16384)
        return Fail(error, QStringLiteral("The font's units per em (%1) are out of range.").arg(m_unitsPerEm));
    // The y axis of a font points up, so top() holds the lowest y. QRect counts both corners in,
    // so width() is one more than xMax - xMin.
    m_fontBox = QRect(QPoint(b.S16(head.offset + 36), b.S16(head.offset + 38)),
                      QPoint(b.S16(head.offset + 40), b.S16(head.offset + 42)));
    m_italic = b.U16(head.offset + 44) & 2;
    m_longLoca = b.S16(head.offset + 50) == 1;
    m_glyphCount = b.U16(maxp.offset + 4);
    m_metricCount = b.U16(hhea.offset + 34);
    // Full metrics take 4 bytes and the remaining glyphs 2 each: 3 metrics for 5 glyphs need 3 * 4
    // + 2 * 2 = 16 bytes. The count comparison must come first, or the unsigned subtraction could
    // wrap.
    if (m_glyphCount == 0 || m_metricCount == 0 || m_metricCount > m_glyphCount
        || quint64(m_metricCount) * 4 + (quint64(m_glyphCount) - m_metricCount) * 2 > m_hmtx.length)
        return Fail(error, QStringLiteral("The font's horizontal metrics are damaged."));
    // There is one location more than there are glyphs, since a glyph ends where the next begins:
    // 5 glyphs need 12 bytes in the short form and 24 in the long.
    if (quint64(m_glyphCount + 1) * (m_longLoca ? 4 : 2) > m_loca.length)
        return Fail(error, QStringLiteral("The font's glyph locations are damaged."));

    // The vertical metrics: what the OS/2 table says, typographic where it asks to be, else the
    // Windows ones; the horizontal header's where the table has none.
    m_ascent = b.S16(hhea.offset + 4);
    // Descent is kept positive below the baseline, so a stored -200 becomes 200. The Windows
    // descent further down is already positive and is not negated.
    m_descent = -b.S16(hhea.offset + 6);
    const Table os2 = Find("OS/2");
    if (os2.length >= 78) {
        const quint16 selection = b.U16(os2.offset + 62);
        const int typoAscent = b.S16(os2.offset + 68), typoDescent = b.S16(os2.offset + 70);
        const int winAscent = b.U16(os2.offset + 74), winDescent = b.U16(os2.offset + 76);
        // Bit 7 asks for the typographic metrics. If it is set but both are zero, the horizontal
        // header's values stay; the Windows ones are not tried.
        if (selection & 0x80) {
            if (typoAscent != 0 || typoDescent != 0) {
                m_ascent = typoAscent;
                m_descent = -typoDescent;
            }
        } else if (winAscent != 0 || winDescent != 0) {
            m_ascent = winAscent;
            m_descent = winDescent;
        }
        // Only the value 2 alone in the low four bits counts as restricted; 0x0006, which also has
        // another permission bit, stays embeddable.
        m_embeddable = (b.U16(os2.offset + 8) & 0x000F) != 0x0002;   // restricted licence
        // The high byte is the family class: 0x0502 gives 5 and counts as serif, 0x0801 gives 8
        // and does not.
        m_serif = (b.U16(os2.offset + 30) >> 8) >= 1 && (b.U16(os2.offset + 30) >> 8) <= 7;
        // The cap height exists from version 2 of the table on, at byte 88; without it the ascent
        // stands in.
        m_capHeight = os2.length >= 90 && b.U16(os2.offset) >= 2 ? b.S16(os2.offset + 88) : m_ascent;
    } else {
        m_capHeight = m_ascent;
    }
    const Table post = Find("post");
    if (post.length >= 16) {
        // A signed 16.16 number: 0xFFF40000 gives -12 degrees.
        m_italicAngle = qint32(b.U32(post.offset + 4)) / 65536.0;
        m_fixedPitch = b.U32(post.offset + 12) != 0;
    }
    if (b.Failed())
        return Fail(error, QStringLiteral("A table of the font is too short."));
    return true;
}

bool CSfntFont::ReadCharacterMaps(QString* error)
{
    const Table cmap = Find("cmap");
    CBytes b(m_data);
    const int count = b.U16(cmap.offset + 2);
    if (!cmap.length || b.Failed())
        return Fail(error, QStringLiteral("The font has no character map."));
    // The last Unicode map of the list is the one the font engine uses (the full-repertoire one
    // where there are two); a symbol map it would consult as well is not followed here. Where that
    // last one is of a format not read here, or damaged, an earlier one would not map as it does.
    int lastFormat = -1;
    for (int i = 0; i < count; ++i) {
        const quint64 entry = cmap.offset + 4 + 8 * quint64(i);
        const quint16 platform = b.U16(entry), encoding = b.U16(entry + 2);
        const quint32 offset = b.U32(entry + 4);
        if (b.Failed() || offset >= cmap.length)
            return Fail(error, QStringLiteral("The font's character map is damaged."));
        const quint32 at = cmap.offset + offset;
        // One symbol map refuses the whole font, even if a Unicode map stands beside it.
        if (platform == 3 && encoding == 0)
            return Fail(error, QStringLiteral("The font has a symbol character map, which is not read here."));
        const bool unicode = platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10));
        const quint16 format = b.U16(at);
        if (!unicode || b.Failed())
            continue;
        lastFormat = format;
        // Cleared for each Unicode entry, so a good map followed by an unusable Unicode one ends
        // as 0 and the font is refused.
        m_unicodeMap = 0;
        // Only maps whose every part lies inside the table are used.
        quint64 length = 0;
        if (format == 4)
            length = b.U16(at + 2);
        else if (format == 12)
            length = b.U32(at + 4);
        else
            continue;
        if (b.Failed() || length > cmap.length - offset)
            continue;
        if (format == 4) {
            // The field holds twice the segment count. Four 2-byte arrays plus 16 fixed bytes make
            // 40 segments need 336 bytes; a format 12 map needs 16 plus 12 per group.
            const quint64 segments = b.U16(at + 6) / 2;
            if (16 + segments * 8 > length)
                continue;
        } else if (16 + quint64(b.U32(at + 12)) * 12 > length) {
            continue;
        }
        m_unicodeMap = at;
    }
    if (!m_unicodeMap && lastFormat >= 0)
        return Fail(error, QStringLiteral("The font's Unicode character map (format %1) is damaged or not read here.").arg(lastFormat));
    if (!m_unicodeMap)
        return Fail(error, QStringLiteral("The font has no Unicode character map."));
    return true;
}

// Expects a map start accepted by ReadCharacterMaps, since whatever is not format 4 is read as
// format 12. Returns 0 for a character the map lacks.
quint32 CSfntFont::LookUp(quint32 at, char32_t ch) const
{
    CBytes b(m_data);
    quint32 glyph = 0;
    if (b.U16(at) == 4) {
        if (ch > 0xFFFF)
            return 0;
        const quint32 segments = b.U16(at + 6) / 2;
        const quint64 ends = at + 14, starts = ends + 2 * quint64(segments) + 2;
        const quint64 deltas = starts + 2 * quint64(segments), ranges = deltas + 2 * quint64(segments);
        // The ends are sorted: the first segment ending at or after the character.
        quint32 lo = 0, hi = segments;
        while (lo < hi) {
            const quint32 mid = (lo + hi) / 2;
            if (b.U16(ends + 2 * mid) < ch)
                lo = mid + 1;
            else
                hi = mid;
        }
        // The search looked at ends only, so the character may still lie in the gap before this
        // segment.
        if (lo >= segments || b.U16(starts + 2 * lo) > ch)
            return 0;
        const quint16 delta = b.U16(deltas + 2 * lo);
        const quint16 range = b.U16(ranges + 2 * lo);
        if (range == 0) {
            // The sum wraps at 16 bits, which lets a delta act as negative: 0x41 + 0xFFE3 =
            // 0x10024, giving glyph 0x24.
            glyph = (ch + delta) & 0xFFFF;
        } else {
            // The range counts from its own place in the array. For segment 2, range 8 and a
            // character 3 past the start, the glyph is read at ranges + 4 + 8 + 6.
            const quint64 where = ranges + 2 * quint64(lo) + range + 2 * (ch - b.U16(starts + 2 * lo));
            glyph = b.U16(where);
            // A stored 0 means no glyph and must stay 0, so the delta is added to other values
            // only.
            if (glyph != 0)
                glyph = (glyph + delta) & 0xFFFF;
        }
    } else {
        const quint32 groups = b.U32(at + 12);
        quint32 lo = 0, hi = groups;
        while (lo < hi) {
            const quint32 mid = (lo + hi) / 2;
            const quint64 group = at + 16 + 12 * quint64(mid);
            if (b.U32(group + 4) < ch)
                lo = mid + 1;
            else
                hi = mid;
        }
        if (lo >= groups)
            return 0;
        const quint64 group = at + 16 + 12 * quint64(lo);
        const quint32 start = b.U32(group);
        if (start > ch)
            return 0;
        // Glyphs run on with the characters: a group starting at 0x1F600 with glyph 500 gives 503
        // for 0x1F603.
        glyph = b.U32(group + 8) + (ch - start);
    }
    // A failed read or a number beyond the glyph count becomes 0, so callers get an index within
    // the font.
    return b.Failed() || glyph >= quint32(m_glyphCount) ? 0 : glyph;
}

// A no-break space or tab missing from the map borrows the glyph of the space; the result is still
// 0 if that is missing too.
quint32 CSfntFont::GlyphForChar(char32_t ch) const
{
    quint32 glyph = LookUp(m_unicodeMap, ch);
    if (glyph == 0 && (ch == 0xA0 || ch == 0x09))
        glyph = LookUp(m_unicodeMap, 0x20);
    return glyph;
}

int CSfntFont::AdvanceUnits(quint32 glyph) const
{
    CBytes b(m_data);
    // Glyphs past the last full metric share its advance: with 3 metrics, glyph 7 uses metric 2.
    // ReadTables refuses a count of 0, so the subtraction cannot wrap.
    const quint32 metric = std::min<quint32>(glyph, m_metricCount - 1);
    return b.U16(m_hmtx.offset + 4 * quint64(metric));
}

// False means no usable table header. A record list that breaks off still gives true, with the
// names found so far.
bool CSfntFont::ReadNames()
{
    const Table name = Find("name");
    CBytes b(m_data);
    const int count = b.U16(name.offset + 2);
    const quint64 strings = name.offset + b.U16(name.offset + 4);
    if (!name.length || b.Failed())
        return false;
    // Windows Unicode names first, the Macintosh Roman ones where a font has only those.
    int familyRank = 0, postScriptRank = 0;
    for (int i = 0; i < count; ++i) {
        const quint64 record = name.offset + 6 + 12 * quint64(i);
        const quint16 platform = b.U16(record), encoding = b.U16(record + 2), language = b.U16(record + 4);
        const quint16 id = b.U16(record + 6), length = b.U16(record + 8), offset = b.U16(record + 10);
        if (b.Failed())
            break;
        // The string is read below through a plain pointer without CBytes, so this bounds test has
        // to come before it.
        if (strings + offset + length > quint64(name.offset) + name.length)
            continue;
        if (id != 1 && id != 6 && id != 16)
            continue;
        const char* text = m_data.constData() + strings + offset;
        QString value;
        int rank = 0;
        if (platform == 3 && (encoding == 1 || encoding == 10)) {
            // Big-endian UTF-16, so the bytes 00 41 give "A"; an odd last byte is dropped.
            for (int k = 0; k + 1 < length; k += 2)
                value.append(QChar(char16_t(uchar(text[k]) << 8 | uchar(text[k + 1]))));
            // US English (0x409) is preferred over other Windows languages.
            rank = language == 0x409 ? 3 : 2;
        } else if (platform == 1 && encoding == 0) {
            value = QString::fromLatin1(text, length);
            rank = 1;
        } else {
            continue;
        }
        // The strict comparison keeps the first of equally ranked names.
        if (id == 6 && rank > postScriptRank) {
            m_postScriptName = value;
            postScriptRank = rank;
        }
        // The typographic family (16) names the family across its styles where the font has one.
        if (id != 6 && rank + (id == 16 ? 4 : 0) > familyRank) {
            // The extra 4 ranks typographic names 5 to 7, above plain family names at 1 to 3, so
            // even a Macintosh typographic name beats a Windows family name.
            m_familyName = value;
            familyRank = rank + (id == 16 ? 4 : 0);
        }
    }
    return true;
}

} // namespace neumora::sfnt
