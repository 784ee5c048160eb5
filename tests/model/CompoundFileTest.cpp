// The compound file container on its own: streams of every placement written and read back, and
// damaged tables and directories refused with a reason.
#include "CompoundFile.h"
#include "CompoundShapes.h"

#include <QtEndian>

#include <gtest/gtest.h>

using namespace neumora;
using neumora::test::Pattern;

namespace {

// Passed to each WriteCompoundFile call in these tests; none of them reads it back.
const QUuid kClass("{574F6E95-E520-4561-81DA-F7DE40448329}");

} // namespace

// A round trip per shape: the streams are packed into one file, then looked up by name and
// compared byte for byte. The ASSERT lines guard the dereferences after them, so a shape that
// cannot be written ends the whole test, not just its turn of the loop.
TEST(CompoundFile, EveryStreamReadsBackAsWritten)
{
    for (const test::CompoundShape& shape : test::CompoundShapes()) {
        SCOPED_TRACE(shape.what);
        const CompoundStreams streams = shape.Streams();
        QString why;
        const auto file = WriteCompoundFile(kClass, streams, &why);
        ASSERT_TRUE(file) << why.toStdString();
        EXPECT_TRUE(IsCompoundFile(*file));
        EXPECT_EQ(file->size() % 512, 0);
        for (const auto& [name, bytes] : streams) {
            SCOPED_TRACE(name);
            const auto read = ReadCompoundStream(*file, name, &why);
            ASSERT_TRUE(read) << why.toStdString();
            EXPECT_TRUE(*read == bytes);
        }
        // The file that just gave up its streams must still refuse an unknown name. The wording is
        // pinned here, so a changed message in the reader needs a change in this line too.
        EXPECT_FALSE(ReadCompoundStream(*file, "Missing", &why));
        EXPECT_EQ(why, "the file holds no \"Missing\" stream");
    }
}

// Files of other writers: 4096-byte sectors (version 4), and a version 3 size whose unused high half
// holds garbage, as some writers leave it.
TEST(CompoundFile, OtherWritersShapesAreRead)
{
    constexpr qsizetype kSector = 4096;
    constexpr quint32 kEnd = 0xFFFFFFFE, kFree = 0xFFFFFFFF, kNone = 0xFFFFFFFF;
    // One stream on either side of the 4096-byte cutoff: 5000 bytes take two whole sectors, 100
    // bytes take two 64-byte pieces of the mini stream.
    const QByteArray big = Pattern(5000, 0), small = Pattern(100, 1);
    // Header, then sectors: 0 FAT, 1 directory, 2 mini FAT, 3 mini stream, 4 and 5 the large stream.
    QByteArray v4(7 * kSector, '\0');
    const auto put16 = [&v4](qsizetype at, quint16 v) { qToLittleEndian(v, v4.data() + at); };
    const auto put32 = [&v4](qsizetype at, quint32 v) { qToLittleEndian(v, v4.data() + at); };
    // The header fills a whole 4096-byte sector, so sector 0 starts at 4096 and sector 1 at 8192.
    const auto sector = [](int n) { return (n + 1) * kSector; };
    v4.replace(0, 8, QByteArray::fromHex("D0CF11E0A1B11AE1"));
    // Sizes are stored as powers of two: 12 at offset 30 means 4096-byte sectors, 6 at offset 32
    // means 64-byte mini sectors.
    put16(24, 0x3E); put16(26, 4); put16(28, 0xFFFE); put16(30, 12); put16(32, 6);
    put32(40, 1); put32(44, 1); put32(48, 1); put32(56, 4096); put32(60, 2); put32(64, 1); put32(68, kEnd);
    for (int i = 0; i < 109; ++i)
        put32(76 + 4 * i, i == 0 ? 0 : kFree);
    // An entry names the next sector of its chain: 4 leads to 5 and 5 ends it. Sector 0 is marked
    // as belonging to the table itself.
    const quint32 fat[] = {0xFFFFFFFD, kEnd, kEnd, kEnd, 5, kEnd};
    for (qsizetype i = 0; i < kSector / 4; ++i)
        put32(sector(0) + 4 * i, i < 6 ? fat[i] : kFree);
    for (qsizetype i = 0; i < kSector / 4; ++i)
        put32(sector(2) + 4 * i, i == 0 ? 1 : i == 1 ? kEnd : kFree);
    v4.replace(sector(3), small.size(), small);
    v4.replace(sector(4), big.size(), big);
    // Fills one 128-byte directory entry. The left sibling is none in each, so the streams form a
    // list to the right: the root's child is 1, and 1 leads to 2.
    const auto entry = [&](int id, const QString& name, quint8 type, quint32 right, quint32 child, quint32 start,
                           quint64 size) {
        const qsizetype at = sector(1) + id * 128;
        for (qsizetype i = 0; i < name.size(); ++i)
            put16(at + 2 * i, name.at(i).unicode());
        // The length is in bytes and counts the closing zero: "Small" gives 2 * 6 = 12.
        put16(at + 64, quint16(2 * (name.size() + 1)));
        v4[at + 66] = char(type);
        put32(at + 68, kNone); put32(at + 72, right); put32(at + 76, child); put32(at + 116, start);
        qToLittleEndian(size, v4.data() + at + 120);
    };
    entry(0, "Root Entry", 5, kNone, 1, 3, 128);
    entry(1, "Contents", 2, 2, kNone, 4, big.size());
    // Start 0 counts mini sectors here, because 100 bytes lie under the cutoff.
    entry(2, "Small", 2, kNone, kNone, 0, small.size());
    // Unused entries get none as their links, since a zero would name the root entry.
    for (int id = 3; id < kSector / 128; ++id)
        entry(id, QString(), 0, kNone, kNone, 0, 0);
    QString why;
    EXPECT_EQ(ReadCompoundStream(v4, "Contents", &why), big) << why.toStdString();
    EXPECT_EQ(ReadCompoundStream(v4, "Small", &why), small) << why.toStdString();

    QByteArray v3 = *WriteCompoundFile(kClass, "Contents", small, &why);
    // The directory follows the 512-byte header and one FAT sector, hence 1024; 128 skips the root
    // entry.
    qToLittleEndian(quint32(0xDEADBEEF), v3.data() + 1024 + 128 + 124);   // the size's high half
    EXPECT_EQ(ReadCompoundStream(v3, "Contents", &why), small) << why.toStdString();
}

TEST(CompoundFile, StreamNamesAreCheckedBeforeWriting)
{
    // The last name has 34 characters; an entry's 64 bytes hold 31 and a closing zero.
    for (const char* name : {"", "a/b", "with:colon", "0123456789012345678901234567890123"}) {
        SCOPED_TRACE(name);
        QString why;
        EXPECT_FALSE(WriteCompoundFile(kClass, name, QByteArray("x"), &why));
        EXPECT_FALSE(why.isEmpty());
    }
    QString why;
    // Names that differ only in case count as the same stream.
    EXPECT_FALSE(WriteCompoundFile(kClass, {{"Contents", "a"}, {"CONTENTS", "b"}}, &why));
}

TEST(CompoundFile, DamagedTablesAndDirectoriesAreRefused)
{
    // Header, FAT, directory, mini FAT, mini stream: sectors 0 to 3 after the header.
    QString why;
    const QByteArray good = *WriteCompoundFile(kClass, {{"Contents", Pattern(700, 1)}, {"Big", Pattern(5000, 2)}}, &why);
    const auto with32 = [&](qsizetype at, quint32 value) {
        QByteArray b = good;
        qToLittleEndian(value, b.data() + at);
        return b;
    };
    constexpr qsizetype fat = 512, dir = 1024;
    const qsizetype contents = dir + 128, big = dir + 256;
    // Read from the directory, so the cases need not know where the writer put the stream.
    const quint32 bigStart = qFromLittleEndian<quint32>(good.constData() + big + 116);
    // Each case damages its own copy of the good file. For "longer than its chain", 5000 bytes
    // take ten 512-byte sectors, or 5120 bytes, so a claimed 6000 runs out of chain.
    struct { const char* what; QByteArray bytes; const char* stream; } cases[] = {
        {"a FAT that claims more sectors than the file has", with32(44, 1000), "Contents"},
        {"a FAT sector past the end", with32(76, 500), "Contents"},
        {"a directory past the end", with32(48, 77), "Contents"},
        {"a chain that loops", with32(fat + 4 * qsizetype(bigStart), bigStart), "Big"},
        {"a chain that leaves the table", with32(fat + 4 * qsizetype(bigStart), 0x7FFFFFFF), "Big"},
        {"a mini FAT that loops and claims four billion sectors", [&] {
             QByteArray b = with32(64, 0xFFFFFFFF);
             // FAT entry 2, the mini FAT's own sector, now points to itself, so following the
             // chain would never reach an end.
             qToLittleEndian(quint32(2), b.data() + fat + 4 * 2);
             return b;
         }(), "Contents"},
        {"a mini chain past the mini stream", with32(contents + 116, 90), "Contents"},
        {"a stream larger than the file", with32(contents + 120, 1 << 20), "Contents"},
        {"a stream longer than its chain", with32(big + 120, 6000), "Big"},
        {"siblings that point back", with32(contents + 68, 1), "Missing"},
        {"a root of the wrong kind", [&] { QByteArray b = good; b[dir + 66] = 1; return b; }(), "Contents"},
        {"an unknown sector size", with32(30, 10), "Contents"},
        {"the last sector cut off", good.left(good.size() - 512), "Big"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QString reason;
        EXPECT_FALSE(ReadCompoundStream(c.bytes, c.stream, &reason));
        EXPECT_FALSE(reason.isEmpty());
    }
}
