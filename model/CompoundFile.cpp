// Reading compound files held in memory: a stream of the root found by name and gathered from its
// sectors, every number the file gives checked against what the file holds.
#include "CompoundFile.h"

#include "CompoundFormat.h"

#include <algorithm>
#include <set>

namespace neumora {

namespace {

using namespace compound;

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

// The first size bytes of the sectors given, each unit bytes long at base + sector * unit; nothing
// when the sectors hold fewer.
std::optional<QByteArray> Gather(const char* base, qsizetype unit, const std::vector<quint32>& sectors,
                                 quint64 size)
{
    if (quint64(sectors.size()) * quint64(unit) < size)
        return std::nullopt;
    QByteArray bytes(qsizetype(size), Qt::Uninitialized);
    for (size_t i = 0; qint64(i) * unit < qint64(size); ++i) {
        const qsizetype at = qsizetype(i) * unit;
        std::copy_n(base + qsizetype(sectors[i]) * unit, std::min<qsizetype>(unit, bytes.size() - at), bytes.data() + at);
    }
    return bytes;
}

std::optional<QByteArray> Reader::Bytes(const std::vector<quint32>& sectors, quint64 size) const
{
    return Gather(m_file.constData() + m_sectorSize, m_sectorSize, sectors, size);
}

std::optional<QByteArray> Reader::MiniBytes(const std::vector<quint32>& sectors, quint64 size) const
{
    return Gather(m_miniStream.constData(), kMiniSectorSize, sectors, size);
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

} // namespace neumora
