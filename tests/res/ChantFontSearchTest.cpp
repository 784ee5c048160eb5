// Finding and refusing chant font files. This program has no font beside it.
#include "ChantFont.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace neumora;

namespace {

bool ChantFamilyKnown()
{
    return QFontDatabase::families().contains(QString::fromLatin1(kChantFontFamily));
}

// A refusal names the file and the reason, and leaves the family unknown.
TEST(ChantFontSearch, RefusesFilesThatAreNotTheChantFont)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString junk = dir.filePath("junk.ttf");
    const QString empty = dir.filePath("empty.ttf");
    const QString huge = dir.filePath("huge.ttf");
    {
        QFile f(junk);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("this is not a font\n");
        QFile e(empty);
        ASSERT_TRUE(e.open(QIODevice::WriteOnly));
        QFile h(huge);
        ASSERT_TRUE(h.open(QIODevice::WriteOnly));
        ASSERT_TRUE(h.resize(qint64(64) << 20));  // sparse: costs no disk
    }
    const QString otherFamily = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";
    const struct { QString path; const char* reason; } cases[] = {
        {dir.filePath("missing.ttf"), "does not exist"},
        {dir.path(), "is not a file"},
        {junk, "is not a usable font"},
        {empty, "is not a usable font"},
        {huge, "is too large to be a font"},
        {otherFamily, "does not hold the font \"QX Chant\""},
    };
    for (const auto& c : cases) {
        if (!QFileInfo::exists(c.path) && QString(c.reason) != "does not exist")
            continue;  // the other family's font is not installed here
        SCOPED_TRACE(c.path.toStdString());
        QString error;
        EXPECT_FALSE(LoadChantFontFile(c.path, &error));
        EXPECT_TRUE(error.contains(c.reason)) << error.toStdString();
        EXPECT_TRUE(error.contains(QDir::toNativeSeparators(c.path))) << error.toStdString();
    }
    EXPECT_FALSE(ChantFamilyKnown());
}

// A font file planted in the current directory is never loaded.
TEST(ChantFontSearch, IgnoresTheCurrentDirectory)
{
    for (const QString& candidate : ChantFontCandidates()) {
        if (QFileInfo::exists(candidate))
            GTEST_SKIP() << "the chant font is installed at " << candidate.toStdString();
    }
    ASSERT_FALSE(ChantFamilyKnown());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QFile::copy(NEUMORA_BUILD_FONT_FILE, dir.filePath(kChantFontFileName)));
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));

    QString error;
    const bool loaded = LoadChantFont(&error);
    QDir::setCurrent(before);

    EXPECT_FALSE(loaded);
    EXPECT_FALSE(ChantFamilyKnown());
    EXPECT_TRUE(error.contains("was not found in")) << error.toStdString();
    EXPECT_TRUE(error.contains(QDir::toNativeSeparators(QCoreApplication::applicationDirPath())))
        << error.toStdString();
}

// A damaged font file of ours does not end start-up while the system has the family.
TEST(ChantFontSearch, ADamagedFileGivesWayToTheInstalledFamily)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString damaged = dir.filePath(kChantFontFileName);
    {
        QFile f(damaged);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, '\x5A'));
    }
    ASSERT_FALSE(ChantFamilyKnown());
    QString error;
    EXPECT_FALSE(LoadChantFontFrom({damaged}, &error));
    EXPECT_TRUE(error.contains("is not a usable font")) << error.toStdString();

    // The family installed on the system, as the font database sees it.
    const int installed = QFontDatabase::addApplicationFont(NEUMORA_BUILD_FONT_FILE);
    ASSERT_GE(installed, 0);
    error.clear();
    EXPECT_TRUE(LoadChantFontFrom({damaged}, &error)) << error.toStdString();
    QFontDatabase::removeApplicationFont(installed);
}

} // namespace
