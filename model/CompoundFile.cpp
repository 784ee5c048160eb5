#include "CompoundFile.h"

#include <QtEndian>

#include <algorithm>
#include <array>
#include <limits>
#include <set>

namespace neumora {

namespace {

constexpr std::array<unsigned char, 8> kSignature = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

// Sector numbers with a meaning of their own, and the directory's "no entry".
constexpr quint32 kMaxRegularSector = 0xFFFFFFFA;
constexpr quint32 kDifatSector = 0xFFFFFFFC;
constexpr quint32 kFatSector = 0xFFFFFFFD;
constexpr quint32 kEndOfChain = 0xFFFFFFFE;
constexpr quint32 kFreeSector = 0xFFFFFFFF;
constexpr quint32 kNoEntry = 0xFFFFFFFF;

constexpr int kHeaderFatSlots = 109;   // FAT sector numbers held by the header itself
constexpr int kEntrySize = 128;
constexpr int kMiniSectorSize = 64;
constexpr quint32 kMiniStreamCutoff = 4096;   // smaller streams live in the mini stream

enum EntryType : quint8 { kEmpty = 0, kStorage = 1, kStream = 2, kRoot = 5 };

quint16 U16(const char* p) { return qFromLittleEndian<quint16>(p); }
quint32 U32(const char* p) { return qFromLittleEndian<quint32>(p); }
quint64 U64(const char* p) { return qFromLittleEndian<quint64>(p); }

// ---- Reading ----

struct Entry {
    QString name;
    quint8 type = kEmpty;
    quint32 left = kNoEntry, right = kNoEntry, child = kNoEntry;
    quint32 start = kEndOfChain;
    quint64 size = 0;
};

// A compound file held whole in memory; every number it gives is checked against what is there, so
// a damaged file is refused with a reason and never read past its end or around a loop.
class Reader {
public:
    explicit Reader(const QByteArray& file) : m_file(file) {}

    bool Open(QString* error);
    std::optional<QByteArray> Stream(const char* name, QString* error);

private:
    bool Fail(QString* error, const QString& why)
    {
        *error = why;
        return false;
    }
    const char* SectorData(quint32 sector) const
    {
        return m_file.constData() + m_sectorSize + qsizetype(sector) * m_sectorSize;
    }
    // The sectors of the chain from start in table, at most limit of them; nothing when it leaves the
    // table, runs past the limit (a loop) or ends on a number that is not a sector's.
    std::optional<std::vector<quint32>> Chain(quint32 start, const std::vector<quint32>& table, quint32 count,
                                              size_t limit) const;
    std::optional<QByteArray> Bytes(const std::vector<quint32>& sectors, quint64 size) const;
    std::optional<QByteArray> MiniBytes(const std::vector<quint32>& sectors, quint64 size) const;
    bool ReadFat(QString* error);
    bool ReadDirectory(QString* error);

    const QByteArray& m_file;
    qsizetype m_sectorSize = 512;
    quint32 m_sectors = 0;      // whole sectors after the header
    quint32 m_cutoff = kMiniStreamCutoff;
    bool m_version3 = true;
    std::vector<quint32> m_fat, m_miniFat;
    std::vector<Entry> m_entries;
    QByteArray m_miniStream;
};

std::optional<std::vector<quint32>> Reader::Chain(quint32 start, const std::vector<quint32>& table, quint32 count,
                                                  size_t limit) const
{
    std::vector<quint32> sectors;
    for (quint32 s = start; s != kEndOfChain; s = table[s]) {
        if (s >= count || s >= table.size() || sectors.size() >= limit)
            return std::nullopt;
        sectors.push_back(s);
    }
    return sectors;
}

std::optional<QByteArray> Reader::Bytes(const std::vector<quint32>& sectors, quint64 size) const
{
    if (quint64(sectors.size()) * quint64(m_sectorSize) < size)
        return std::nullopt;
    QByteArray bytes(qsizetype(size), Qt::Uninitialized);
    for (size_t i = 0; qint64(i) * m_sectorSize < qint64(size); ++i) {
        const qsizetype at = qsizetype(i) * m_sectorSize;
        std::copy_n(SectorData(sectors[i]), std::min<qsizetype>(m_sectorSize, bytes.size() - at), bytes.data() + at);
    }
    return bytes;
}

std::optional<QByteArray> Reader::MiniBytes(const std::vector<quint32>& sectors, quint64 size) const
{
    if (quint64(sectors.size()) * kMiniSectorSize < size)
        return std::nullopt;
    QByteArray bytes(qsizetype(size), Qt::Uninitialized);
    for (size_t i = 0; qint64(i) * kMiniSectorSize < qint64(size); ++i) {
        const qsizetype at = qsizetype(i) * kMiniSectorSize;
        std::copy_n(m_miniStream.constData() + qsizetype(sectors[i]) * kMiniSectorSize,
                    std::min<qsizetype>(kMiniSectorSize, bytes.size() - at), bytes.data() + at);
    }
    return bytes;
}

bool Reader::Open(QString* error)
{
    if (m_file.size() < 512 || !IsCompoundFile(m_file))
        return Fail(error, QStringLiteral("not a compound file"));
    const char* h = m_file.constData();
    const quint16 major = U16(h + 26), shift = U16(h + 30), miniShift = U16(h + 32);
    if (!((major == 3 && shift == 9) || (major == 4 && shift == 12)) || miniShift != 6 || U16(h + 28) != 0xFFFE)
        return Fail(error, QStringLiteral("the compound file's header is damaged"));
    m_version3 = major == 3;
    m_sectorSize = qsizetype(1) << shift;
    if (m_file.size() < m_sectorSize)
        return Fail(error, QStringLiteral("the compound file is cut short"));
    m_sectors = quint32(std::min<qint64>((m_file.size() - m_sectorSize) / m_sectorSize, kMaxRegularSector));
    m_cutoff = U32(h + 56);
    return ReadFat(error) && ReadDirectory(error);
}

bool Reader::ReadFat(QString* error)
{
    const char* h = m_file.constData();
    const quint32 fatSectors = U32(h + 44), difatSectors = U32(h + 72);
    // Each FAT sector is a sector of the file: more of them than the file has is damage.
    if (fatSectors > m_sectors || difatSectors > m_sectors)
        return Fail(error, QStringLiteral("the compound file's sector table is damaged"));
    std::vector<quint32> fatList;
    for (int i = 0; i < kHeaderFatSlots && fatList.size() < fatSectors; ++i)
        fatList.push_back(U32(h + 76 + 4 * i));
    const qsizetype perSector = m_sectorSize / 4;
    quint32 difat = U32(h + 68);
    for (quint32 n = 0; fatList.size() < fatSectors; ++n) {
        if (difat >= m_sectors || n >= difatSectors)
            return Fail(error, QStringLiteral("the compound file's sector table is damaged"));
        const char* d = SectorData(difat);
        for (qsizetype i = 0; i < perSector - 1 && fatList.size() < fatSectors; ++i)
            fatList.push_back(U32(d + 4 * i));
        difat = U32(d + 4 * (perSector - 1));
    }
    m_fat.reserve(size_t(fatSectors) * size_t(perSector));
    for (const quint32 s : fatList) {
        if (s >= m_sectors)
            return Fail(error, QStringLiteral("the compound file's sector table is damaged"));
        const char* d = SectorData(s);
        for (qsizetype i = 0; i < perSector; ++i)
            m_fat.push_back(U32(d + 4 * i));
    }
    return true;
}

bool Reader::ReadDirectory(QString* error)
{
    const char* h = m_file.constData();
    const auto dir = Chain(U32(h + 48), m_fat, m_sectors, m_sectors);
    if (!dir || dir->empty())
        return Fail(error, QStringLiteral("the compound file's directory is damaged"));
    const qsizetype perSector = m_sectorSize / kEntrySize;
    for (const quint32 s : *dir) {
        for (qsizetype i = 0; i < perSector; ++i) {
            const char* e = SectorData(s) + i * kEntrySize;
            Entry entry;
            const int nameChars = std::clamp<int>(U16(e + 64) / 2, 1, 32) - 1;
            for (int c = 0; c < nameChars; ++c)
                entry.name += QChar(U16(e + 2 * c));
            entry.type = quint8(e[66]);
            entry.left = U32(e + 68);
            entry.right = U32(e + 72);
            entry.child = U32(e + 76);
            entry.start = U32(e + 116);
            // Version 3 files keep only 32 bits of a size; the other half may hold anything.
            entry.size = m_version3 ? U32(e + 120) : U64(e + 120);
            m_entries.push_back(entry);
        }
    }
    const Entry& root = m_entries.front();
    if (root.type != kRoot)
        return Fail(error, QStringLiteral("the compound file's directory is damaged"));
    return true;
}

std::optional<QByteArray> Reader::Stream(const char* name, QString* error)
{
    const QString wanted = QString::fromUtf8(name);
    // The root's children form a tree through their siblings; the walk visits each entry once, so a
    // damaged tree cannot loop.
    const Entry* found = nullptr;
    std::vector<quint32> pending{m_entries.front().child};
    std::set<quint32> seen;
    while (!pending.empty() && !found) {
        const quint32 id = pending.back();
        pending.pop_back();
        if (id >= m_entries.size() || !seen.insert(id).second)
            continue;
        const Entry& e = m_entries[id];
        if (e.type == kStream && e.name.compare(wanted, Qt::CaseInsensitive) == 0)
            found = &e;
        pending.push_back(e.left);
        pending.push_back(e.right);
    }
    if (!found) {
        *error = QStringLiteral("the file holds no \"%1\" stream").arg(wanted);
        return std::nullopt;
    }
    // A stream cannot be larger than the file holding it; a damaged directory may claim so.
    if (found->size > quint64(m_file.size())) {
        *error = QStringLiteral("the \"%1\" stream has an impossible size").arg(wanted);
        return std::nullopt;
    }
    std::optional<QByteArray> bytes;
    if (found->size == 0) {
        bytes = QByteArray();
    } else if (found->size < m_cutoff) {
        // The small streams live in the mini stream, the root's own chain of sectors, in 64-byte
        // sectors chained by the mini FAT.
        const Entry& root = m_entries.front();
        const char* h = m_file.constData();
        // The header's count of mini FAT sectors bounds the chain only as far as the file has sectors:
        // a damaged count with a looping chain would otherwise be followed four billion times.
        const auto miniFat = Chain(U32(h + 60), m_fat, m_sectors, std::min(U32(h + 64), m_sectors));
        const auto miniSectors = Chain(root.start, m_fat, m_sectors, m_sectors);
        std::optional<QByteArray> mini;
        if (miniFat && miniSectors && root.size <= quint64(m_file.size()))
            mini = Bytes(*miniSectors, root.size);
        if (mini) {
            m_miniStream = *mini;
            for (const quint32 s : *miniFat)
                for (qsizetype i = 0; i < m_sectorSize / 4; ++i)
                    m_miniFat.push_back(U32(SectorData(s) + 4 * i));
            const quint32 miniCount = quint32(m_miniStream.size() / kMiniSectorSize);
            if (const auto chain = Chain(found->start, m_miniFat, miniCount, miniCount))
                bytes = MiniBytes(*chain, found->size);
        }
    } else if (const auto chain = Chain(found->start, m_fat, m_sectors, m_sectors)) {
        bytes = Bytes(*chain, found->size);
    }
    if (!bytes)
        *error = QStringLiteral("the \"%1\" stream cannot be read").arg(wanted);
    return bytes;
}

// ---- Writing ----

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

bool IsCompoundFile(QByteArrayView bytes)
{
    return bytes.size() >= qsizetype(kSignature.size())
        && std::equal(kSignature.begin(), kSignature.end(),
                      reinterpret_cast<const unsigned char*>(bytes.data()));
}

std::optional<QByteArray> ReadCompoundStream(const QByteArray& file, const char* name,
                                             QString* error)
{
    Reader reader(file);
    if (!reader.Open(error))
        return std::nullopt;
    return reader.Stream(name, error);
}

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
