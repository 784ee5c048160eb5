// Writing compound files: version 3, the streams given in the root, each small one in the mini stream.
#include "CompoundFile.h"

#include "CompoundFormat.h"

#include <algorithm>
#include <limits>

namespace neumora {

namespace {

using namespace compound;

void Put16(QByteArray& b, qsizetype at, quint16 v) { qToLittleEndian(v, b.data() + at); }
void Put32(QByteArray& b, qsizetype at, quint32 v) { qToLittleEndian(v, b.data() + at); }

// The file stores a class identifier in the platform's GUID layout: the first three groups
// little-endian, the last eight bytes as written.
void PutGuid(QByteArray& b, qsizetype at, const QUuid& id)
{
    qToLittleEndian(id.data1, b.data() + at);
    qToLittleEndian(id.data2, b.data() + at + 4);
    qToLittleEndian(id.data3, b.data() + at + 6);
    std::copy(std::begin(id.data4), std::end(id.data4), b.data() + at + 8);
}

// Directory order: shorter names first, then by their upper case, as every reader expects.
bool NameLess(const QString& a, const QString& b)
{
    if (a.size() != b.size())
        return a.size() < b.size();
    return a.toUpper() < b.toUpper();
}

constexpr qsizetype kSector = 512;   // version 3 files: 512-byte sectors
constexpr quint32 kPerSector = kSector / 4;

qsizetype SectorsFor(qsizetype bytes, qsizetype unit) { return (bytes + unit - 1) / unit; }

// The sectors of a file laid out in this order: FAT, DIFAT, directory, mini FAT, mini stream, then
// each large stream. The FAT and DIFAT count themselves, so they are sized until they settle.
struct Layout {
    quint32 fat = 0, difat = 0, directory = 0, miniFat = 0, miniStream = 0;
    std::vector<quint32> large;   // sectors of each large stream, in the order of the streams

    quint32 DataSectors() const
    {
        quint32 n = directory + miniFat + miniStream;
        for (const quint32 l : large)
            n += l;
        return n;
    }
    void SizeTables()
    {
        for (;;) {
            const quint32 total = fat + difat + DataSectors();
            const quint32 needFat = quint32(SectorsFor(total, kPerSector));
            const quint32 needDifat = needFat > kHeaderFatSlots
                ? quint32(SectorsFor(needFat - kHeaderFatSlots, kPerSector - 1)) : 0;
            if (needFat == fat && needDifat == difat)
                return;
            fat = needFat;
            difat = needDifat;
        }
    }
};

// Marks count sectors from first as one chain in the table; the first sector, or the end for none.
quint32 MarkChain(std::vector<quint32>& table, quint32 first, quint32 count)
{
    for (quint32 i = 0; i < count; ++i)
        table[first + i] = i + 1 < count ? first + i + 1 : kEndOfChain;
    return count ? first : kEndOfChain;
}

void PutFreeEntry(QByteArray& dir, quint32 id)
{
    const qsizetype at = qsizetype(id) * kEntrySize;
    for (const qsizetype link : {68, 72, 76})
        Put32(dir, at + link, kNoEntry);
}

void PutEntry(QByteArray& dir, quint32 id, const QString& name, quint8 type, quint32 left, quint32 right,
              quint32 child, quint32 start, quint32 size)
{
    const qsizetype at = qsizetype(id) * kEntrySize;
    for (qsizetype i = 0; i < name.size(); ++i)
        Put16(dir, at + 2 * i, name.at(i).unicode());
    Put16(dir, at + 64, quint16(2 * (name.size() + 1)));
    dir[at + 66] = char(type);
    dir[at + 67] = 1;   // black: an all-black tree is a valid one
    Put32(dir, at + 68, left);
    Put32(dir, at + 72, right);
    Put32(dir, at + 76, child);
    Put32(dir, at + 116, start);
    Put32(dir, at + 120, size);
}

} // namespace

std::optional<QByteArray> WriteCompoundFile(const QUuid& classId, const char* name,
                                            const QByteArray& stream, QString* error)
{
    return WriteCompoundFile(classId, {{name, stream}}, error);
}

std::optional<QByteArray> WriteCompoundFile(const QUuid& classId, const CompoundStreams& streams,
                                            QString* error)
{
    const auto cannot = [error](const QString& why) {
        *error = QStringLiteral("the compound file could not be built: %1").arg(why);
        return std::nullopt;
    };
    // Entry 0 is the root; the streams follow in the order given.
    std::vector<QString> names;
    for (const auto& [name, bytes] : streams) {
        const QString n = QString::fromUtf8(name);
        if (n.isEmpty() || n.size() > 31
            || std::any_of(n.begin(), n.end(), [](QChar c) { return QStringView(u"/\\:!").contains(c); }))
            return cannot(QStringLiteral("\"%1\" cannot name a stream").arg(n));
        if (std::any_of(names.begin(), names.end(), [&](const QString& o) { return o.compare(n, Qt::CaseInsensitive) == 0; }))
            return cannot(QStringLiteral("two streams are called \"%1\"").arg(n));
        if (bytes.size() > qsizetype(0xFFFFFFFFu - kSector))
            return cannot(QStringLiteral("the \"%1\" stream is too large").arg(n));
        names.push_back(n);
    }

    Layout layout;
    const quint32 entries = quint32(streams.size()) + 1;
    layout.directory = quint32(SectorsFor(qsizetype(entries) * kEntrySize, kSector));
    qsizetype miniBytes = 0;
    for (const auto& s : streams) {
        if (s.second.size() > 0 && s.second.size() < qsizetype(kMiniStreamCutoff))
            miniBytes += SectorsFor(s.second.size(), kMiniSectorSize) * kMiniSectorSize;
        else if (s.second.size() > 0)
            layout.large.push_back(quint32(SectorsFor(s.second.size(), kSector)));
    }
    layout.miniStream = quint32(SectorsFor(miniBytes, kSector));
    layout.miniFat = quint32(SectorsFor(miniBytes / kMiniSectorSize * 4, kSector));
    layout.SizeTables();
    const quint32 total = layout.fat + layout.difat + layout.DataSectors();
    if (qint64(total + 1) * kSector > qint64(std::numeric_limits<qsizetype>::max() / 2))
        return cannot(QStringLiteral("the streams are too large"));

    QByteArray file((qsizetype(total) + 1) * kSector, '\0');
    std::vector<quint32> fat(size_t(layout.fat) * kPerSector, kFreeSector);
    const quint32 difatFirst = layout.fat, dirFirst = difatFirst + layout.difat;
    for (quint32 i = 0; i < layout.fat; ++i)
        fat[i] = kFatSector;
    for (quint32 i = 0; i < layout.difat; ++i)
        fat[difatFirst + i] = kDifatSector;
    MarkChain(fat, dirFirst, layout.directory);
    const quint32 miniFatFirst = MarkChain(fat, dirFirst + layout.directory, layout.miniFat);
    const quint32 miniStreamFirst = MarkChain(fat, dirFirst + layout.directory + layout.miniFat, layout.miniStream);
    const auto sectorAt = [](quint32 s) { return (qsizetype(s) + 1) * kSector; };

    // The streams' bytes, small ones into the mini stream with their chains in the mini FAT.
    std::vector<quint32> miniFat(size_t(layout.miniFat) * kPerSector, kFreeSector);
    std::vector<quint32> starts;
    quint32 nextMini = 0, nextLarge = dirFirst + layout.directory + layout.miniFat + layout.miniStream;
    size_t largeIndex = 0;
    for (const auto& [name, bytes] : streams) {
        if (bytes.isEmpty()) {
            starts.push_back(kEndOfChain);
        } else if (bytes.size() < qsizetype(kMiniStreamCutoff)) {
            const quint32 count = quint32(SectorsFor(bytes.size(), kMiniSectorSize));
            starts.push_back(MarkChain(miniFat, nextMini, count));
            std::copy(bytes.begin(), bytes.end(), file.begin() + sectorAt(miniStreamFirst) + qsizetype(nextMini) * kMiniSectorSize);
            nextMini += count;
        } else {
            const quint32 count = layout.large[largeIndex++];
            starts.push_back(MarkChain(fat, nextLarge, count));
            std::copy(bytes.begin(), bytes.end(), file.begin() + sectorAt(nextLarge));
            nextLarge += count;
        }
    }
    for (size_t i = 0; i < miniFat.size(); ++i)
        Put32(file, sectorAt(miniFatFirst) + qsizetype(i) * 4, miniFat[i]);

    // The directory: the root, then the streams as a balanced tree in directory order.
    QByteArray dir(qsizetype(layout.directory) * kSector, '\0');
    for (quint32 id = 0; id < layout.directory * (kSector / kEntrySize); ++id)
        PutFreeEntry(dir, id);
    std::vector<quint32> order(streams.size());
    for (quint32 i = 0; i < order.size(); ++i)
        order[i] = i + 1;
    std::sort(order.begin(), order.end(), [&](quint32 a, quint32 b) { return NameLess(names[a - 1], names[b - 1]); });
    const auto tree = [&](auto&& self, qsizetype lo, qsizetype hi) -> quint32 {
        if (lo >= hi)
            return kNoEntry;
        const qsizetype mid = (lo + hi) / 2;
        const quint32 id = order[size_t(mid)];
        const QByteArray& bytes = streams[id - 1].second;
        PutEntry(dir, id, names[id - 1], kStream, self(self, lo, mid), self(self, mid + 1, hi), kNoEntry,
                 starts[id - 1], quint32(bytes.size()));
        return id;
    };
    const quint32 top = tree(tree, 0, qsizetype(order.size()));
    PutEntry(dir, 0, QStringLiteral("Root Entry"), kRoot, kNoEntry, kNoEntry, top, miniStreamFirst,
             quint32(miniBytes));
    PutGuid(dir, 80, classId);
    std::copy(dir.begin(), dir.end(), file.begin() + sectorAt(dirFirst));

    // The FAT, and the numbers of its sectors: the first 109 in the header, the rest in DIFAT sectors.
    for (size_t i = 0; i < fat.size(); ++i)
        Put32(file, sectorAt(0) + qsizetype(i) * 4, fat[i]);
    for (int i = 0; i < kHeaderFatSlots; ++i)
        Put32(file, 76 + 4 * i, quint32(i) < layout.fat ? quint32(i) : kFreeSector);
    for (quint32 d = 0; d < layout.difat; ++d) {
        const qsizetype at = sectorAt(difatFirst + d);
        for (quint32 i = 0; i < kPerSector - 1; ++i) {
            const quint32 fatSector = kHeaderFatSlots + d * (kPerSector - 1) + i;
            Put32(file, at + qsizetype(i) * 4, fatSector < layout.fat ? fatSector : kFreeSector);
        }
        Put32(file, at + (kPerSector - 1) * 4, d + 1 < layout.difat ? difatFirst + d + 1 : kEndOfChain);
    }

    std::copy(kSignature.begin(), kSignature.end(), file.begin());
    Put16(file, 24, 0x003E);   // minor version
    Put16(file, 26, 3);        // major version: 512-byte sectors
    Put16(file, 28, 0xFFFE);   // little-endian
    Put16(file, 30, 9);        // sector shift
    Put16(file, 32, 6);        // mini sector shift
    Put32(file, 44, layout.fat);
    Put32(file, 48, dirFirst);
    Put32(file, 56, kMiniStreamCutoff);
    Put32(file, 60, miniFatFirst);
    Put32(file, 64, layout.miniFat);
    Put32(file, 68, layout.difat ? difatFirst : kEndOfChain);
    Put32(file, 72, layout.difat);
    return file;
}

} // namespace neumora
