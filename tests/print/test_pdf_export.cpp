// The chant's pages written by the PDF writer of Qt Core alone, against what the Qt path writes for
// the same chant: the pages drawn alike, every page or the one asked for, the fonts embedded as
// subsets and the lyrics read back out.
#include "ChantPage.h"
#include "ChantPdf.h"
#include "GabcDocument.h"
#include "NMADoc.h"
#include "PageExport.h"
#include "PdfTools.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace neumora;

namespace {

class PdfExport : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString Out(const QString& name) const { return dir.filePath(name); }

    // The chant of the GABC file, laid out on pages of half a letter page (so that it takes more).
    void Load(const char* gabc)
    {
        const GabcFileResult read = ImportGabcFile(QStringLiteral(NEUMORA_TEST_DATA "/gabc/") + gabc, doc);
        ASSERT_TRUE(read.ok) << read.message.toStdString();
        doc.m_settings.m_nPageHeight = 550;
        page = std::make_unique<CChantPage>(&doc);
        page->LayoutPage();
    }
    QString WriteCore(const QString& name, int onePage = -1)
    {
        QFile f(Out(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        QString error;
        EXPECT_TRUE(WriteChantPdf(*page, f, onePage, QStringLiteral("test"), &error)) << error.toStdString();
        return f.fileName();
    }
    // The page rendered in grey at 100 dpi.
    QImage Render(const QString& pdf, int pageNumber)
    {
        const QString base = Out(QStringLiteral("render"));
        const QString n = QString::number(pageNumber);
        const ToolRun run = RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-gray"), QStringLiteral("-r"),
                                                                 QStringLiteral("100"), QStringLiteral("-f"), n,
                                                                 QStringLiteral("-l"), n, QStringLiteral("-singlefile"),
                                                                 pdf, base});
        EXPECT_EQ(run.status, 0) << run.out.toStdString();
        return QImage(base + QStringLiteral(".pgm")).convertToFormat(QImage::Format_Grayscale8);
    }

    QTemporaryDir dir;
    CNMADoc doc;
    std::unique_ptr<CChantPage> page;
};

// Anti-aliasing and the writers' rounding of glyph places may move an edge by a pixel, no more: a
// pixel differs by much only beside ink of the other page, and the ink of each is the same amount.
TEST_F(PdfExport, EveryPageDrawsAsTheQtWriterDrawsIt)
{
    Load("domine-jesu.gabc");
    ASSERT_GE(page->PageCount(), 2);
    const QString qt = Out(QStringLiteral("qt.pdf"));
    ASSERT_TRUE(ExportPage(*page, qt, 0).ok);
    const QString core = WriteCore(QStringLiteral("core.pdf"));
    for (int p = 1; p <= page->PageCount(); ++p) {
        SCOPED_TRACE(p);
        const QImage a = Render(qt, p), b = Render(core, p);
        ASSERT_EQ(a.size(), b.size());
        qint64 inkA = 0, inkB = 0, apart = 0;
        for (int y = 0; y < a.height(); ++y) {
            const uchar* ra = a.constScanLine(y);
            const uchar* rb = b.constScanLine(y);
            for (int x = 0; x < a.width(); ++x) {
                inkA += 255 - ra[x];
                inkB += 255 - rb[x];
                if (std::abs(ra[x] - rb[x]) <= 96)
                    continue;
                // Far apart: the other page must have ink of that strength within a pixel.
                const QImage& other = ra[x] < rb[x] ? b : a;
                const int dark = std::min(ra[x], rb[x]);
                bool near = false;
                for (int dy = -1; dy <= 1 && !near; ++dy)
                    for (int dx = -1; dx <= 1 && !near; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        near = nx >= 0 && ny >= 0 && nx < a.width() && ny < a.height()
                            && other.constScanLine(ny)[nx] <= dark + 96;
                    }
                apart += !near;
            }
        }
        EXPECT_GT(inkA, 0);
        EXPECT_NEAR(double(inkB) / double(inkA), 1.0, 0.02);
        EXPECT_EQ(apart, 0);
    }
}

TEST_F(PdfExport, EveryPageOrTheOneAskedForIsWritten)
{
    Load("domine-jesu.gabc");
    const int pages = page->PageCount();
    ASSERT_GE(pages, 2);
    const auto count = [](const QString& pdf) {
        const ToolRun info = RunTool(QStringLiteral("pdfinfo"), {pdf});
        return info.out.section(QStringLiteral("Pages:"), 1).section(u'\n', 0, 0).trimmed().toInt();
    };
    EXPECT_EQ(count(WriteCore(QStringLiteral("all.pdf"))), pages);
    const QString second = WriteCore(QStringLiteral("second.pdf"), 1);
    EXPECT_EQ(count(second), 1);
    // The second page's own lyrics.
    const QString all = RunTool(QStringLiteral("pdftotext"), {Out(QStringLiteral("all.pdf")), QStringLiteral("-")}).out;
    const QString one = RunTool(QStringLiteral("pdftotext"), {second, QStringLiteral("-")}).out;
    EXPECT_FALSE(one.trimmed().isEmpty());
    EXPECT_TRUE(all.contains(one.trimmed().left(20))) << one.toStdString();
    EXPECT_FALSE(one.contains(QStringLiteral("Do - mi - ne"))) << "the first page's first words";
}

TEST_F(PdfExport, FontsAreSubsetsAndTheLyricsComeBackOut)
{
    Load("domine-jesu.gabc");
    const QString pdf = WriteCore(QStringLiteral("chant.pdf"));
    const ToolRun check = RunTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf});
    EXPECT_EQ(check.status, 0) << check.out.toStdString();
    const ToolRun fonts = RunTool(QStringLiteral("pdffonts"), {pdf});
    const QStringList lines = fonts.out.split(u'\n', Qt::SkipEmptyParts).mid(2);
    EXPECT_GE(lines.size(), 2) << fonts.out.toStdString();
    for (const QString& line : lines)
        EXPECT_TRUE(line.simplified().contains(QStringLiteral(" CID TrueType Identity-H yes yes yes ")))
            << line.toStdString();
    const QString text = RunTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).out;
    for (const char* words : {"Domine Jesu Christe", "gló", "℣"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(words))) << words << "\n" << text.toStdString();
}

TEST_F(PdfExport, AnEmptyChantIsOneBlankPage)
{
    page = std::make_unique<CChantPage>(&doc);
    page->LayoutPage();
    const QString pdf = WriteCore(QStringLiteral("empty.pdf"));
    EXPECT_EQ(RunTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf}).status, 0);
    const ToolRun info = RunTool(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_TRUE(info.out.contains(QStringLiteral("Pages:           1"))) << info.out.toStdString();
}

} // namespace
