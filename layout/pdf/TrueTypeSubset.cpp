#include "TrueTypeSubset.h"

#include <QtEndian>

#include <algorithm>
#include <array>

namespace {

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

using neumora::sfnt::CSfntFont;

std::vector<quint32> GlyphClosure(const CSfntFont& face, const std::vector<quint32>& glyphs)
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
        for (const quint32 component : face.Components(g))
            pending.push_back(component);
    }
    std::sort(out.begin(), out.end());
    return out;
}

QByteArray SubsetTrueType(const CSfntFont& face, const std::vector<quint32>& glyphs)
{
    const std::vector<quint32> kept = GlyphClosure(face, glyphs);
    const quint32 count = kept.back() + 1;

    QByteArray glyf, loca, hmtx;
    size_t next = 0;
    for (quint32 g = 0; g < count; ++g) {
        Put32(loca, quint32(glyf.size()));
        // A glyph left out has no metrics either: runs of zeros compress to nothing.
        const bool keep = next < kept.size() && kept[next] == g;
        Put16(hmtx, keep ? quint16(face.AdvanceUnits(g)) : 0);
        Put16(hmtx, keep ? quint16(face.LeftBearingUnits(g)) : 0);
        if (keep) {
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

    QByteArray head = face.TableData("head");
    Set16(head, 50, 1);  // long glyph locations
    QByteArray hhea = face.TableData("hhea");
    Set16(hhea, 34, quint16(count));
    QByteArray maxp = face.TableData("maxp");
    Set16(maxp, 4, quint16(count));

    QList<QPair<quint32, QByteArray>> tables{{SfntTag("glyf"), glyf}, {SfntTag("head"), head}, {SfntTag("hhea"), hhea},
                                             {SfntTag("hmtx"), hmtx}, {SfntTag("loca"), loca}, {SfntTag("maxp"), maxp}};
    for (const char* tag : {"cvt ", "fpgm", "prep"})
        if (QByteArray bytes = face.TableData(tag); !bytes.isEmpty())
            tables.append({SfntTag({tag[0], tag[1], tag[2], tag[3], 0}), bytes});
    return AssembleSfnt(std::move(tables));
}

QByteArray AssembleSfnt(QList<QPair<quint32, QByteArray>> tables)
{
    // The whole file's checksum adjustment in the head is counted as 0, and set at the end.
    for (auto& [tag, bytes] : tables)
        if (tag == SfntTag("head"))
            Set32(bytes, 8, 0);
    // In tag order, as the directory must be.
    std::sort(tables.begin(), tables.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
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
    qsizetype headAt = -1;
    for (const auto& [tag, bytes] : tables) {
        Put32(file, tag);
        Put32(file, CheckSum(bytes));
        Put32(file, offset);
        Put32(file, quint32(bytes.size()));
        if (tag == SfntTag("head"))
            headAt = offset;
        offset += (quint32(bytes.size()) + 3) & ~3u;
    }
    for (const auto& [tag, bytes] : tables) {
        file.append(bytes);
        file.append((4 - bytes.size() % 4) % 4, '\0');
    }
    if (headAt >= 0)
        Set32(file, headAt + 8, 0xB1B0AFBAu - CheckSum(file));
    return file;
}
