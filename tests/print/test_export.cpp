// The --export command end to end: valid PDF, SVG and PNG files of the whole page, and the refusals
// for input that cannot be read and output that cannot be written.
#include "ChantFile.h"
#include "ChantPage.h"
#include "PageExport.h"
#include "PrintFixtures.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <algorithm>

using namespace neumora;
using neumora::test::FillSampleChant;

namespace {

struct RunResult {
    int exitCode = -1;
    QString err;
    QString out;
};

// The program's exit code, or -1 with the reason in err when it crashed or never finished (the
// sanitized build on a loaded machine can take minutes).
RunResult Neumora(const QStringList& args, const QString& program = QStringLiteral(NEUMORA_EXECUTABLE))
{
    QProcess p;
    p.start(program, args);
    const bool finished = p.waitForFinished(300000);
    if (!finished) {
        p.kill();
        p.waitForFinished();
    }
    RunResult run{p.exitCode(), QString::fromLocal8Bit(p.readAllStandardError()),
                  QString::fromLocal8Bit(p.readAllStandardOutput())};
    if (!finished || p.exitStatus() != QProcess::NormalExit) {
        run.err.prepend(finished ? QStringLiteral("ended by signal %1\n").arg(run.exitCode)
                                 : QStringLiteral("did not finish\n"));
        run.exitCode = -1;
    }
    return run;
}

// A file that cannot be opened reads as empty, so the checks on its first bytes fail.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The media box of every page object of a PDF, in points.
QStringList PdfPages(const QByteArray& pdf)
{
    // The page tree's own object, /Type /Pages, must not count as a page; the word boundary after
    // Page rules it out.
    static const QRegularExpression page(QStringLiteral(R"(/Type\s*/Page\b(?!s))"));
    static const QRegularExpression box(QStringLiteral(R"(/MediaBox\s*\[([^\]]*)\])"));
    QStringList boxes;
    // PDF objects end with endobj, so each piece holds at most one page. Latin-1 maps every byte
    // to one character, which lets compressed streams pass through the split unharmed.
    for (const QString& object : QString::fromLatin1(pdf).split(QStringLiteral("endobj"))) {
        if (!page.match(object).hasMatch())
            continue;
        QStringList numbers;
        // Going through double evens out the spelling: 612 and 612.00 both become "612".
        for (const QString& v : box.match(object).captured(1).split(u' ', Qt::SkipEmptyParts))
            numbers << QString::number(v.toDouble());
        boxes << numbers.join(u' ');
    }
    return boxes;
}

// Files left in the folder besides the given chant file (a failed export must leave none).
QStringList Leftovers(const QTemporaryDir& dir)
{
    // Hidden files are listed too, so a temporary file whose name starts with a dot is also
    // noticed.
    QStringList files = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    files.removeAll(QStringLiteral("chant.nma"));
    return files;
}

class Export : public testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here makes GoogleTest skip the test body, so no test runs without its
        // folder and chant.
        ASSERT_TRUE(m_dir.isValid());
        CNMADoc doc;
        FillSampleChant(doc);
        ASSERT_TRUE(WriteChantFile(Chant(), doc).ok);
    }
    QString Chant() const { return m_dir.filePath(QStringLiteral("chant.nma")); }
    QString Out(const QString& name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(Export, WritesAValidFileOfEachKind)
{
    ASSERT_EQ(Neumora({"--export", Chant(), Out("page.pdf")}).exitCode, 0);
    const QByteArray pdf = ReadAll(Out("page.pdf"));
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF"));
    // PDF points are 1/72 inch: 8.5 x 72 = 612 and 11 x 72 = 792.
    EXPECT_EQ(PdfPages(pdf), QStringList{"0 0 612 792"}) << "one page of 8.5 by 11 inches";

    ASSERT_EQ(Neumora({"--export", Chant(), Out("page.svg")}).exitCode, 0);
    QXmlStreamReader xml(ReadAll(Out("page.svg")));
    ASSERT_TRUE(xml.readNextStartElement());
    EXPECT_EQ(xml.name(), QLatin1String("svg"));
    // The reader reports errors only as far as it has read, so the whole file is read before
    // hasError is asked.
    while (!xml.atEnd())
        xml.readNext();
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();

    // The pixel size is inches times dpi: 8.5 x 150 = 1275 and 11 x 150 = 1650.
    for (const auto& [dpi, size] : {std::pair{150, QSize(1275, 1650)}, std::pair{72, QSize(612, 792)}}) {
        SCOPED_TRACE(dpi);
        // The capital ending checks that the format is chosen without regard to case.
        const QString png = Out(QStringLiteral("page%1.PNG").arg(dpi));
        ASSERT_EQ(Neumora({"--export", Chant(), png, "--dpi", QString::number(dpi)}).exitCode, 0);
        EXPECT_TRUE(ReadAll(png).startsWith("\x89PNG\r\n\x1a\n"));
        const QImage image(png);
        ASSERT_EQ(image.size(), size);
        // Something is drawn: the staff's ink is darker than the paper.
        int dark = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                dark += qGray(image.pixel(x, y)) < 128;
        EXPECT_GT(dark, 500);
    }
    // One PDF, one SVG and two PNG files; a fifth would be something the export left behind.
    EXPECT_TRUE(Leftovers(m_dir).size() == 4) << Leftovers(m_dir).join(' ').toStdString();
}

namespace {

// Pixels darker than light grey.
int Ink(const QImage& image)
{
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ink += qGray(image.pixel(x, y)) < 160;
    return ink;
}

} // namespace

// Every glyph is drawn at any resolution, by the headless program and by the editor (which runs the
// command itself when started directly): twice the dots per inch, about four times the ink.
TEST_F(Export, AHighResolutionPictureHasEveryNoteOfALowOne)
{
    for (const QString& program : {QStringLiteral(NEUMORA_EXECUTABLE), QStringLiteral(NEUMORA_EDITOR_EXECUTABLE)}) {
        SCOPED_TRACE(program.toStdString());
        for (const auto& [name, dpi] : {std::pair{"low.png", "150"}, std::pair{"high.png", "300"}}) {
            const RunResult run = Neumora({"--export", Chant(), Out(name), "--dpi", dpi}, program);
            ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        }
        const double ratio = double(Ink(QImage(Out("high.png")))) / std::max(Ink(QImage(Out("low.png"))), 1);
        EXPECT_GT(ratio, 3.0);
        EXPECT_LT(ratio, 5.0);
    }
}

TEST_F(Export, EveryPageOfALongChantIsWritten)
{
    CNMADoc doc;
    for (int i = 0; i < 400; ++i)
        doc.m_notation.AddNote(doc.m_notation.m_nCount, GLYPH_PUNCTUM, NF_DOT, i % 7 - 3);
    const QString path = Out(QStringLiteral("long.nma"));
    ASSERT_TRUE(WriteChantFile(path, doc).ok);
    CChantPage page(&doc);
    page.LayoutPage();
    ASSERT_EQ(page.PageCount(), 3);

    // One PDF of three pages of the chant's paper, reported as a success.
    const RunResult pdf = Neumora({"--export", path, Out("long.pdf")});
    EXPECT_EQ(pdf.exitCode, 0);
    EXPECT_EQ(pdf.err, QString());
    EXPECT_EQ(PdfPages(ReadAll(Out("long.pdf"))), QStringList(3, QStringLiteral("0 0 612 792")));

    // A PNG a page, each named on standard output; none under the name given.
    const RunResult png = Neumora({"--export", path, Out("long.png"), "--dpi", "50"});
    EXPECT_EQ(png.exitCode, 0) << png.err.toStdString();
    const QStringList names{Out("long-1.png"), Out("long-2.png"), Out("long-3.png")};
    EXPECT_EQ(png.out.split(u'\n', Qt::SkipEmptyParts), names);
    EXPECT_FALSE(QFile::exists(Out("long.png")));
    std::vector<QImage> pages;
    for (const QString& name : names) {
        pages.emplace_back(name);
        ASSERT_FALSE(pages.back().isNull()) << name.toStdString();
        EXPECT_EQ(pages.back().size(), QSize(425, 550));
    }
    // The last page holds less, and every page something.
    EXPECT_GT(Ink(pages[2]), 0);
    EXPECT_LT(Ink(pages[2]), Ink(pages[1]));
    EXPECT_NE(pages[0], pages[1]);

    // --page N writes that page alone under the name given, and knows the pages there are.
    const RunResult two = Neumora({"--export", path, Out("two.png"), "--dpi", "50", "--page", "2"});
    EXPECT_EQ(two.exitCode, 0);
    EXPECT_EQ(two.out, QString());
    EXPECT_EQ(QImage(Out("two.png")), pages[1]);
    EXPECT_EQ(Neumora({"--export", path, Out("two.pdf"), "--page", "2"}).exitCode, 0);
    EXPECT_EQ(PdfPages(ReadAll(Out("two.pdf"))).size(), 1);
    struct Refusal {
        QStringList args;
        const char* message;
    };
    const Refusal refusals[] = {
        {{"--export", path, Out("four.png"), "--page", "4"}, "There is no page 4 in %1: the chant has 3 pages"},
        {{"--export", path, Out("zero.png"), "--page", "0"}, "--page must be a page number from 1"},
        {{"--export", path, Out("one.gabc"), "--page", "1"}, "--page is for a .pdf, .svg or .png export"},
    };
    for (const Refusal& r : refusals) {
        const RunResult run = Neumora(r.args);
        EXPECT_EQ(run.exitCode, 2) << r.message;
        EXPECT_EQ(run.err.trimmed(), QString::fromLatin1(r.message).arg(path));
        EXPECT_FALSE(QFile::exists(r.args[2])) << r.message;
    }
}

TEST_F(Export, APageTooShortForOneStaffLineIsWrittenAndReported)
{
    CNMADoc doc;
    doc.m_settings.m_nPageHeight = 200;
    for (int i = 0; i < 40; ++i)
        doc.m_notation.AddNote(doc.m_notation.m_nCount, GLYPH_PUNCTUM, 0, i % 7 - 3);
    const QString path = Out(QStringLiteral("short.nma"));
    ASSERT_TRUE(WriteChantFile(path, doc).ok);

    const RunResult r = Neumora({"--export", path, Out("short.png")});
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_EQ(r.err.trimmed(), QStringLiteral("%1: 40 of 40 notes do not fit on the page").arg(path));
    const QImage image(Out("short.png"));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(Ink(image), 0);
}

TEST_F(Export, RefusesWhatItCannotReadOrWrite)
{
    const auto write = [&](const char* name, const QByteArray& bytes) {
        QFile f(Out(QLatin1String(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    CNMADoc doc;
    FillSampleChant(doc);
    write("cut.nma", WriteChantStream(doc).left(60));
    QByteArray version4 = WriteChantStream(doc);
    version4[0] = 4;
    write("version4.nma", version4);
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("folder.png")));

    struct Case {
        QStringList args;
        int exitCode;
        const char* message;
    };
    const Case cases[] = {
        {{"--export", Out("missing.nma"), Out("a.pdf")}, 1, "missing.nma"},
        {{"--export", Out("cut.nma"), Out("a.pdf")}, 1, "Unexpected file format."},
        // It would open as an empty chant in the editor; an export of nothing is refused.
        {{"--export", Out("version4.nma"), Out("a.pdf")}, 1, "Unsupported format."},
        {{"--export", Chant(), Out("no/such/folder/a.pdf")}, 1, "Cannot write"},
        {{"--export", Chant(), Out("folder.png")}, 1, "Cannot write"},
        {{"--export", Chant(), Out("a.jpg")}, 2, ".pdf, .svg, .png, .gabc, .mei, .musicxml or .mid"},
        {{"--export", Chant(), Out("a")}, 2, ".pdf, .svg, .png, .gabc, .mei, .musicxml or .mid"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const RunResult r = Neumora(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_TRUE(r.err.contains(QLatin1String(c.message))) << r.err.toStdString();
    }
    QStringList left = Leftovers(m_dir);
    left.removeAll(QStringLiteral("cut.nma"));
    left.removeAll(QStringLiteral("version4.nma"));
    EXPECT_TRUE(left.isEmpty()) << left.join(' ').toStdString();
}

TEST(ExportPage, PagesThatCannotBePicturedAreRefusedAndLeaveNoFile)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("page.png"));
    {
        QFile old(out);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old picture");
    }
    struct Case {
        int width, height, dpi;
        const char* message;
    };
    const Case cases[] = {
        {200000, 200000, 150, "too large"}, // 300,000 pixels square
        {850, 1100, 2400, "too large"},     // Letter at 2400 dpi: just over 2 GiB of pixels
        {9000000, 300, 12, "too large"},    // 1,080,000 pixels wide: longer than a PNG is written
        {0, 1100, 150, "empty"},
        {850, -5, 150, "empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        CNMADoc doc;
        FillSampleChant(doc);
        doc.SetPageSize(c.width, c.height);
        CChantPage page(&doc);
        page.LayoutPage();
        const ExportResult r = ExportPage(page, out, c.dpi);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.message.contains(QLatin1String(c.message))) << r.message.toStdString();
        EXPECT_EQ(ReadAll(out), "old picture");
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }
    // A chant whose note count is out of range is not pictured either.
    CNMADoc doc;
    FillSampleChant(doc);
    CChantPage page(&doc);
    page.LayoutPage();
    doc.m_notation.m_nCount = -1;
    const ExportResult r = ExportPage(page, out, 150);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.contains(QLatin1String("the chant is damaged"))) << r.message.toStdString();
    EXPECT_EQ(ReadAll(out), "old picture");
}
