// Chant files on disk: the compound container, bare streams, damaged containers, and saves that
// fail without touching the previous file.
#include "ChantFile.h"
#include "CompoundFile.h"
#include "NMADoc.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <pwd.h>
#include <sys/resource.h>
#include <unistd.h>
#include <utility>

using namespace neumora;

namespace {

// A file that cannot be opened reads as empty, so comparing with non-empty expected bytes also
// catches a file that has vanished.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The assertions return from this helper alone; the calling test carries on after a failure here.
void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// The title holds a character outside Latin-1 and the positions run from −4 to 4, so wide text and
// negative values both pass through the file.
std::unique_ptr<CNMADoc> SampleDoc()
{
    auto d = std::make_unique<CNMADoc>();
    d->m_notation.m_strTitle = QString::fromUtf8("Salve Ῥ");
    for (int i = 0; i < 40; ++i)
        d->m_notation.AddNote(i, GLYPH_PUNCTUM, NF_DOT, i % 9 - 4);
    return d;
}

// What the code under test writes to standard error while it lives.
class StderrCapture
{
public:
    StderrCapture()
    {
        // Text already buffered must go to the real stderr before the descriptor is switched.
        // Redirecting the descriptor, not the stream, also catches output from libraries that
        // write to it directly.
        std::fflush(stderr);
        m_saved = dup(STDERR_FILENO);
        m_file = std::tmpfile();
        dup2(fileno(m_file), STDERR_FILENO);
    }
    ~StderrCapture() { Restore(); }
    QByteArray Text()
    {
        // Restoring first flushes the remaining output into the temporary file. Both descriptors
        // share one file position, which now stands at the end, hence the rewind before reading.
        Restore();
        std::rewind(m_file);
        QByteArray text;
        char buf[512];
        for (size_t n; (n = std::fread(buf, 1, sizeof buf, m_file)) > 0;)
            text.append(buf, qsizetype(n));
        return text;
    }

private:
    void Restore()
    {
        // Text() and the destructor both come here; −1 marks the work as done, so the saved
        // descriptor is not closed twice.
        if (m_saved < 0)
            return;
        std::fflush(stderr);
        dup2(m_saved, STDERR_FILENO);
        close(m_saved);
        m_saved = -1;
    }
    int m_saved = -1;
    std::FILE* m_file = nullptr;
};

class ChantFile : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString Path(const QString& name) const { return m_dir.filePath(name); }
    // Everything in the folder, hidden files included: a half-written save would show here.
    QStringList Entries() const
    {
        // entryList sorts by name by default, so expected lists must be written in that order.
        return QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }
    QTemporaryDir m_dir;
};

TEST_F(ChantFile, WrittenFileIsACompoundFileAndReadsBack)
{
    const auto doc = SampleDoc();
    const QString path = Path("salve.nma");
    const ChantFileResult w = WriteChantFile(path, *doc);
    ASSERT_TRUE(w.ok) << w.message.toStdString();
    const QByteArray file = ReadAll(path);
    EXPECT_TRUE(IsCompoundFile(file));

    QString why;
    const auto contents = ReadCompoundStream(file, "Contents", &why);
    ASSERT_TRUE(contents) << why.toStdString();
    EXPECT_EQ(*contents, WriteChantStream(*doc));

    CNMADoc read;
    const ChantFileResult r = ReadChantFile(path, read);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    // Documents are compared through their streams, which covers whatever is written. The title is
    // checked directly as well, since a loss in the writer itself could leave both streams equal.
    EXPECT_EQ(WriteChantStream(read), WriteChantStream(*doc));
    EXPECT_EQ(read.m_notation.m_strTitle, doc->m_notation.m_strTitle);
}

TEST_F(ChantFile, BareStreamOpens)
{
    const QString path = Path("bare.nma");
    WriteAll(path, WriteChantStream(*SampleDoc()));
    CNMADoc read;
    ASSERT_TRUE(ReadChantFile(path, read).ok);
    EXPECT_EQ(read.m_notation.m_nCount, 40);
}

TEST_F(ChantFile, DamagedContainersAreRefused)
{
    const QByteArray good = WriteChantFileData(*SampleDoc());
    QString why;
    const auto other = WriteCompoundFile(ChantClassId(), "Other", WriteChantStream(*SampleDoc()), &why);
    const auto empty = WriteCompoundFile(ChantClassId(), "Contents", QByteArray(), &why);
    ASSERT_TRUE(other && empty);
    // The cut and garbled cases keep the first eight bytes, the compound file signature, so the
    // damage lies in what follows it.
    struct { const char* what; QByteArray bytes; } cases[] = {
        {"no Contents stream", *other},
        {"empty Contents stream", *empty},
        {"signature only", good.left(8)},
        {"cut header", good.left(300)},
        {"cut after the header", good.left(1024)},
        {"cut inside the sectors", good.left(1536)},
        {"header garbage", good.left(8) + QByteArray(good.size() - 8, '\xAB')},
    };
    // A damaged file is the user's, not a program fault: nothing reaches stderr.
    StderrCapture err;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The target already holds 40 notes, so a failed read that cleared or partly filled it
        // would show in the count.
        auto doc = SampleDoc();
        const ChantFileResult r = ReadChantFileData(c.bytes, *doc);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, "Unexpected file format.");
        EXPECT_EQ(doc->m_notation.m_nCount, 40);
    }
    EXPECT_EQ(err.Text(), QByteArray());
}

// The root has no siblings; a file whose root names one (here its own Contents stream) still
// opens, and its streams are found from the root's child alone.
TEST_F(ChantFile, SiblingsOfTheRootAreNotFollowed)
{
    const QByteArray good = WriteChantFileData(*SampleDoc());
    ASSERT_GE(good.size(), 512);
    const quint16 shift = qFromLittleEndian<quint16>(good.constData() + 0x1E);
    const qsizetype root = (qFromLittleEndian<quint32>(good.constData() + 0x30) + 1) << shift;
    const quint32 contents = 1, none = 0xFFFFFFFF;
    for (const auto& [left, right] : {std::pair{contents, none}, {none, contents}, {contents, contents}}) {
        SCOPED_TRACE(testing::Message() << left << " " << right);
        QByteArray bytes = good;
        qToLittleEndian(left, bytes.data() + root + 0x44);
        qToLittleEndian(right, bytes.data() + root + 0x48);
        CNMADoc read;
        const ChantFileResult r = ReadChantFileData(bytes, read);
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        EXPECT_EQ(read.m_notation.m_nCount, 40);
    }
}

TEST_F(ChantFile, FilesThatCannotBeOpened)
{
    for (const QString& path : {Path("missing.nma"), m_dir.path()}) {
        CNMADoc doc;
        const ChantFileResult r = ReadChantFile(path, doc);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.message.startsWith("Failed to open document.\n")) << r.message.toStdString();
        // The fixed first line is 25 characters with its newline, so this asks for a reason of at
        // least two characters after it.
        EXPECT_GT(r.message.size(), 26);
    }
}

// A failed save gives the system's reason, keeps the previous file byte for byte and leaves no
// half-written file behind.
class FailedSave : public ChantFile
{
protected:
    void SetUp() override
    {
        ChantFile::SetUp();
        // The old file holds an empty document, unlike the sample that the tests try to save, so
        // an overwrite cannot go unnoticed.
        m_old = WriteChantFileData(CNMADoc());
        WriteAll(Path("chant.nma"), m_old);
    }
    // The target may be another path, but the checks look at chant.nma and the whole folder. Set
    // m_expectedEntries beforehand if the test adds entries.
    void ExpectFailureKeepingOldFile(const QString& target)
    {
        const ChantFileResult r = WriteChantFile(target, *SampleDoc());
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.message.isEmpty());
        EXPECT_EQ(ReadAll(Path("chant.nma")), m_old);
        EXPECT_EQ(Entries(), m_expectedEntries);
    }
    QByteArray m_old;
    QStringList m_expectedEntries{"chant.nma"};
};

TEST_F(FailedSave, TargetIsADirectory)
{
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("folder.nma"));
    m_expectedEntries = QStringList{"chant.nma", "folder.nma"};
    ExpectFailureKeepingOldFile(Path("folder.nma"));
    EXPECT_TRUE(QFileInfo(Path("folder.nma")).isDir());
}

TEST_F(FailedSave, FolderVanished)
{
    ExpectFailureKeepingOldFile(Path("gone/chant.nma"));
}

TEST_F(FailedSave, DiskFullWhileWriting)
{
    // A file-size limit makes the write itself fail part way, as a full disk does, even as root.
    struct rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // By default SIGXFSZ ends the process; ignored, it lets the write return EFBIG instead. The
    // handler must therefore change before the limit is set.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // Lowering just the soft limit allows it to be raised again afterwards. 700 bytes is less than
    // the container needs, so the write starts and then fails.
    small.rlim_cur = 700;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const ChantFileResult r = WriteChantFile(Path("chant.nma"), *SampleDoc());
    // The limit covers the whole process, so it is lifted before the checks, which could
    // themselves write output to a file.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, QString::fromLocal8Bit(strerror(EFBIG)));
    EXPECT_EQ(ReadAll(Path("chant.nma")), m_old);
    EXPECT_EQ(Entries(), m_expectedEntries);
}

// Permission bits do not stop root, so under root the caller runs with an ordinary user's rights
// for as long as this lives.
class OrdinaryUser
{
public:
    OrdinaryUser()
    {
        const passwd* nobody = geteuid() == 0 ? getpwnam("nobody") : nullptr;
        // The group must change first, because after seteuid the process no longer has the right
        // to change it. Only the effective ids change, so root can be regained.
        m_switched = nobody && setegid(nobody->pw_gid) == 0 && seteuid(nobody->pw_uid) == 0;
    }
    ~OrdinaryUser()
    {
        // The order is reversed here: root's user id comes back first, and with it the right to
        // reset the group. Going on with the wrong rights would distort later tests, so failure
        // aborts.
        if (m_switched && (seteuid(0) != 0 || setegid(0) != 0))
            std::abort();
    }
    OrdinaryUser(const OrdinaryUser&) = delete;
    OrdinaryUser& operator=(const OrdinaryUser&) = delete;
    bool Active() const { return geteuid() != 0; }

private:
    bool m_switched = false;
};

TEST_F(FailedSave, ReadOnlyFolder)
{
    const auto readExe = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther
        | QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
    const auto write = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    // Only the folder stands in the way: the old file itself may be written by anyone.
    ASSERT_TRUE(QFile::setPermissions(Path("chant.nma"), QFileDevice::ReadOwner | QFileDevice::ReadGroup
                                                             | QFileDevice::ReadOther | write));
    // Declared before the user below, this guard runs after that user is gone, so the folder's
    // permissions are reset with the original rights and the folder can be deleted.
    const auto restore = qScopeGuard([&] { QFile::setPermissions(m_dir.path(), readExe | write); });
    // The user must be able to save here while the folder allows it, or the failure below would
    // prove nothing.
    ASSERT_TRUE(QFile::setPermissions(m_dir.path(), readExe | write));
    {
        // The inner scope gives the rights back before the folder is made read-only, since
        // changing its permissions takes its owner or root.
        const OrdinaryUser user;
        if (!user.Active() || !WriteChantFile(Path("probe.nma"), CNMADoc()).ok)
            GTEST_SKIP() << "no ordinary user who may save in the test folder";
        // The probe must go, or the later check of the folder's entries would find it beside
        // chant.nma.
        ASSERT_TRUE(QFile::remove(Path("probe.nma")));
    }
    ASSERT_TRUE(QFile::setPermissions(m_dir.path(), readExe));
    const OrdinaryUser user;
    ExpectFailureKeepingOldFile(Path("chant.nma"));
}

// A chant whose count the reader would refuse is not written: the old file stays, nothing is left
// beside it, and the message says why.
TEST_F(FailedSave, ADamagedChantIsRefusedWithTheOldFileKept)
{
    for (const int count : {-1, MAX_NOTES + 1, INT_MIN}) {
        SCOPED_TRACE(count);
        const auto doc = SampleDoc();
        doc->m_notation.m_nCount = count;
        const ChantFileResult r = WriteChantFile(Path("chant.nma"), *doc);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.message.startsWith(QStringLiteral("Cannot save ") + Path("chant.nma") + ": the chant is damaged"))
            << r.message.toStdString();
        EXPECT_TRUE(r.message.contains(QString::number(count)));
        EXPECT_EQ(ReadAll(Path("chant.nma")), m_old);
        EXPECT_EQ(Entries(), m_expectedEntries);
        QString why;
        EXPECT_TRUE(WriteChantFileData(*doc, &why).isEmpty());
        EXPECT_FALSE(why.isEmpty());
    }
    EXPECT_EQ(ChantDefect(*SampleDoc()), QString());
}

TEST_F(FailedSave, SuccessfulSaveReplacesTheFile)
{
    const auto doc = SampleDoc();
    ASSERT_TRUE(WriteChantFile(Path("chant.nma"), *doc).ok);
    EXPECT_EQ(ReadAll(Path("chant.nma")), WriteChantFileData(*doc));
    EXPECT_EQ(Entries(), m_expectedEntries);
}

} // namespace
