// The compound file container on its own: streams of every placement written and read back, and
// damaged tables and directories refused with a reason.
#include "CompoundFile.h"
#include "CompoundShapes.h"

#include <QtEndian>

#include <gtest/gtest.h>

using namespace neumora;
using neumora::test::Pattern;

namespace {

const QUuid kClass("{574F6E95-E520-4561-81DA-F7DE40448329}");

} // namespace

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
        EXPECT_FALSE(ReadCompoundStream(*file, "Missing", &why));
        EXPECT_EQ(why, "the file holds no \"Missing\" stream");
    }
}

TEST(CompoundFile, StreamNamesAreCheckedBeforeWriting)
{
    for (const char* name : {"", "a/b", "with:colon", "0123456789012345678901234567890123"}) {
        SCOPED_TRACE(name);
        QString why;
        EXPECT_FALSE(WriteCompoundFile(kClass, name, QByteArray("x"), &why));
        EXPECT_FALSE(why.isEmpty());
    }
    QString why;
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
    const quint32 bigStart = qFromLittleEndian<quint32>(good.constData() + big + 116);
    struct { const char* what; QByteArray bytes; const char* stream; } cases[] = {
        {"a FAT that claims more sectors than the file has", with32(44, 1000), "Contents"},
        {"a FAT sector past the end", with32(76, 500), "Contents"},
        {"a directory past the end", with32(48, 77), "Contents"},
        {"a chain that loops", with32(fat + 4 * qsizetype(bigStart), bigStart), "Big"},
        {"a chain that leaves the table", with32(fat + 4 * qsizetype(bigStart), 0x7FFFFFFF), "Big"},
        {"a mini FAT that loops and claims four billion sectors", [&] {
             QByteArray b = with32(64, 0xFFFFFFFF);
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
