#include "TrueTypeSubset.h"

#include <QtEndian>

#include <algorithm>
#include <array>

namespace {

// The component glyphs a composite glyph names (none for a simple one).
void AddComponents(QByteArrayView glyph, std::vector<quint32>& out)
{
    const CBigEndian g(glyph);
    if (g.S16(0) >= 0)
        return;
    enum : quint16 { kWords = 0x0001, kScale = 0x0008, kMore = 0x0020, kXYScale = 0x0040, kTwoByTwo = 0x0080 };
    qsizetype at = 10;
    quint16 flags = kMore;
    while ((flags & kMore) && !g.Failed()) {
        flags = g.U16(at);
        const quint16 component = g.U16(at + 2);
        if (g.Failed())
            break;
        out.push_back(component);
        at += 4 + ((flags & kWords) ? 4 : 2);
        if (flags & kScale)
            at += 2;
        else if (flags & kXYScale)
            at += 4;
        else if (flags & kTwoByTwo)
            at += 8;
    }
}

void Put16(QByteArray& b, quint16 v)
{
    const char c[2] = {char(v >> 8), char(v)};
    b.append(c, 2);
}

void Put32(QByteArray& b, quint32 v)
{
    const char c[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    b.append(c, 4);
}

void Set16(QByteArray& b, qsizetype at, quint16 v)
{
    if (at + 2 <= b.size())
        qToBigEndian(v, b.data() + at);
}

void Set32(QByteArray& b, qsizetype at, quint32 v)
{
    if (at + 4 <= b.size())
        qToBigEndian(v, b.data() + at);
}

quint32 CheckSum(QByteArrayView bytes)
{
    quint32 sum = 0;
    for (qsizetype i = 0; i < bytes.size(); i += 4) {
        quint32 word = 0;
        for (qsizetype j = 0; j < 4; ++j)
            word = word << 8 | (i + j < bytes.size() ? quint8(bytes[i + j]) : 0);
        sum += word;
    }
    return sum;
}

} // namespace

std::vector<quint32> GlyphClosure(const CSfntFile& face, const std::vector<quint32>& glyphs)
{
    std::vector<quint32> out{0};
    std::vector<quint32> pending(glyphs);
    std::vector<bool> seen(size_t(face.GlyphCount()), false);
    seen[0] = true;
    while (!pending.empty()) {
        const quint32 g = pending.back();
        pending.pop_back();
        if (g >= seen.size() || seen[g])
            continue;
        seen[g] = true;
        out.push_back(g);
        // A cycle of components ends here, as each glyph is taken once.
        AddComponents(face.GlyphData(g), pending);
    }
    std::sort(out.begin(), out.end());
    return out;
}

QByteArray SubsetTrueType(const CSfntFile& face, const std::vector<quint32>& glyphs)
{
    const std::vector<quint32> kept = GlyphClosure(face, glyphs);
    const quint32 count = kept.back() + 1;

    QByteArray glyf, loca, hmtx;
    size_t next = 0;
    for (quint32 g = 0; g < count; ++g) {
        Put32(loca, quint32(glyf.size()));
        Put16(hmtx, quint16(face.Advance(g)));
        Put16(hmtx, quint16(face.LeftSideBearing(g)));
        if (next < kept.size() && kept[next] == g) {
            ++next;
            glyf.append(face.GlyphData(g));
            // Each glyph on a four-byte boundary, as long offsets do not need but readers like.
            glyf.append((4 - glyf.size() % 4) % 4, '\0');
        }
    }
    Put32(loca, quint32(glyf.size()));
    // Never an empty table, which some readers take for a missing one, though only blanks are kept.
    if (glyf.isEmpty())
        glyf.append(4, '\0');

    QByteArray head(face.Table(SfntTag("head")).toByteArray());
    Set32(head, 8, 0);   // the whole file's checksum adjustment, set below
    Set16(head, 50, 1);  // long glyph locations
    QByteArray hhea(face.Table(SfntTag("hhea")).toByteArray());
    Set16(hhea, 34, quint16(count));
    QByteArray maxp(face.Table(SfntTag("maxp")).toByteArray());
    Set16(maxp, 4, quint16(count));

    struct Out {
        quint32 tag;
        QByteArray bytes;
    };
    // In tag order, as the directory must be.
    std::vector<Out> tables{{SfntTag("glyf"), glyf}, {SfntTag("head"), head}, {SfntTag("hhea"), hhea},
                            {SfntTag("hmtx"), hmtx}, {SfntTag("loca"), loca}, {SfntTag("maxp"), maxp}};
    for (const quint32 tag : {SfntTag("cvt "), SfntTag("fpgm"), SfntTag("prep")})
        if (face.Has(tag))
            tables.push_back({tag, face.Table(tag).toByteArray()});
    std::sort(tables.begin(), tables.end(), [](const Out& a, const Out& b) { return a.tag < b.tag; });

    const quint16 n = quint16(tables.size());
    quint16 power = 1, log2 = 0;
    while (power * 2 <= n) {
        power *= 2;
        ++log2;
    }
    QByteArray file;
    Put32(file, 0x00010000);
    Put16(file, n);
    Put16(file, quint16(power * 16));
    Put16(file, log2);
    Put16(file, quint16(n * 16 - power * 16));
    quint32 offset = 12 + 16 * quint32(n);
    qsizetype headAt = 0;
    for (const Out& t : tables) {
        Put32(file, t.tag);
        Put32(file, CheckSum(t.bytes));
        Put32(file, offset);
        Put32(file, quint32(t.bytes.size()));
        if (t.tag == SfntTag("head"))
            headAt = offset;
        offset += (quint32(t.bytes.size()) + 3) & ~3u;
    }
    for (const Out& t : tables) {
        file.append(t.bytes);
        file.append((4 - t.bytes.size() % 4) % 4, '\0');
    }
    Set32(file, headAt + 8, 0xB1B0AFBAu - CheckSum(file));
    return file;
}
