// `neumora --export OUT.pdf` end to end: written on Qt Core alone by the program's own PDF writer
// where its own fonts lay the chant out as Qt's do, else by the program with Qt Gui; a face that
// does not exist replaced as Qt replaces it; a failed write leaving the file that was there.
#include "ChantFile.h"
#include "NMADoc.h"
#include "PdfTools.h"
#include "PrintFixtures.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace neumora;

namespace {

class HeadlessPdf : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString Out(const QString& name) const { return dir.filePath(name); }

    // The sample chant with accented lyrics and the versicle's sign, its texts in the face given.
    QString Chant(const QString& face)
    {
        CNMADoc doc;
        test::FillSampleChant(doc);
        doc.m_notation.m_strLyrics = QStringLiteral("Pó pu lus \u2123 Si ón\n");
        auto& s = doc.m_settings;
        s.m_strTitleFace = s.m_strLyricsFace = s.m_strInitialFace = s.m_strModeFace = face;
        const QString path = Out(face + QStringLiteral(".nma"));
        EXPECT_TRUE(WriteChantFile(path, doc).ok);
        return path;
    }
    static ToolRun Export(const QString& program, const QStringList& args)
    {
        return RunTool(program, QStringList{QStringLiteral("--export")} + args);
    }
    static QString Producer(const QString& pdf)
    {
        return RunTool(QStringLiteral("pdfinfo"), {pdf}).out.section(QStringLiteral("Producer:"), 1).section(u'\n', 0, 0).trimmed();
    }
    // The fonts' names without the tags of subsets, sorted.
    static QStringList Fonts(const QString& pdf)
    {
        QStringList names;
        for (const QString& line : RunTool(QStringLiteral("pdffonts"), {pdf}).out.split(u'\n', Qt::SkipEmptyParts).mid(2))
            names << line.section(u' ', 0, 0).remove(QRegularExpression(QStringLiteral("^[A-Z]{6}\\+")));
        names.sort();
        return names;
    }

    QTemporaryDir dir;
};

TEST_F(HeadlessPdf, FacesItReadsAreWrittenByItsOwnWriter)
{
    const QString pdf = Out(QStringLiteral("own.pdf"));
    const ToolRun run = Export(QStringLiteral(NEUMORA_EXECUTABLE), {Chant(QStringLiteral("Arial")), pdf});
    ASSERT_EQ(run.status, 0) << run.out.toStdString();
    EXPECT_TRUE(Producer(pdf).startsWith(QStringLiteral("Neumora"))) << Producer(pdf).toStdString();
    EXPECT_EQ(RunTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf}).status, 0);
    const QString text = RunTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).out;
    for (const char* words : {"Sample", "Pó", "ón", "\u2123"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(words))) << words << "\n" << text.toStdString();
    // The same faces as the Qt writer embeds, a subset each.
    const QString qt = Out(QStringLiteral("qt.pdf"));
    ASSERT_EQ(Export(QStringLiteral(NEUMORA_RENDER_EXECUTABLE), {Chant(QStringLiteral("Arial")), qt}).status, 0);
    EXPECT_EQ(Fonts(pdf), Fonts(qt));
}

// Outlines of another kind than TrueType's (this face's): the program with Qt Gui writes the file.
TEST_F(HeadlessPdf, AFaceItCannotReadIsHandedToTheQtWriter)
{
    const QString pdf = Out(QStringLiteral("handed.pdf"));
    const ToolRun run = Export(QStringLiteral(NEUMORA_EXECUTABLE), {Chant(QStringLiteral("Nimbus Sans")), pdf});
    ASSERT_EQ(run.status, 0) << run.out.toStdString();
    EXPECT_TRUE(Producer(pdf).startsWith(QStringLiteral("Qt"))) << Producer(pdf).toStdString();
    EXPECT_TRUE(Fonts(pdf).join(u' ').contains(QStringLiteral("NimbusSans"))) << Fonts(pdf).join(u' ').toStdString();
}

TEST_F(HeadlessPdf, AFaceThatDoesNotExistIsReplacedAsQtReplacesIt)
{
    const QString chant = Chant(QStringLiteral("No Such Face"));
    const QString own = Out(QStringLiteral("own.pdf")), qt = Out(QStringLiteral("qt.pdf"));
    ASSERT_EQ(Export(QStringLiteral(NEUMORA_EXECUTABLE), {chant, own}).status, 0);
    ASSERT_EQ(Export(QStringLiteral(NEUMORA_RENDER_EXECUTABLE), {chant, qt}).status, 0);
    EXPECT_TRUE(Producer(own).startsWith(QStringLiteral("Neumora"))) << Producer(own).toStdString();
    EXPECT_EQ(Fonts(own), Fonts(qt));
}

// The file may grow to a kilobyte only: the write fails part-way, and the file that was there stays.
TEST_F(HeadlessPdf, AFailedWriteLeavesTheFileThatWasThere)
{
    const QString pdf = Out(QStringLiteral("kept.pdf"));
    {
        QFile old(pdf);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("the PDF of yesterday");
    }
    const QString command = QStringLiteral("trap '' XFSZ; ulimit -f 1; exec \"$0\" --export \"$1\" \"$2\"");
    const ToolRun run = RunTool(QStringLiteral("/bin/bash"), {QStringLiteral("-c"), command,
                                                             QStringLiteral(NEUMORA_EXECUTABLE),
                                                             Chant(QStringLiteral("Arial")), pdf});
    EXPECT_EQ(run.status, 1) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("Cannot write"))) << run.out.toStdString();
    QFile kept(pdf);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("the PDF of yesterday"));
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("kept.pdf*")}, QDir::Files | QDir::Hidden).size(), 1);
}

} // namespace
