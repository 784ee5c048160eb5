// The PDF writer checked by the tools a user would read its files with: the file's structure, the
// fonts embedded as subsets, the text that comes back out, and the pages as drawn.
#include "PdfDC.h"
#include "PdfDocument.h"
#include "PdfObjects.h"
#include "PdfTools.h"
#include "TrueTypeSubset.h"

#include <QBuffer>
#include <QFile>
#include <QRegularExpression>
#include <QTimeZone>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using neumora::sfnt::CSfntFont;

namespace {

// Both are absolute paths, so the tests need these faces installed at exactly these places.
const QString kSans = QStringLiteral("/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf");
const QString kDejaVu = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");

std::shared_ptr<const CSfntFont> Face(const QString& path)
{
    return CSfntFont::ReadFile(path, 0, nullptr);
}

// Draws the text from x on the baseline at y with the face's own advances.
void Text(CPdfContent& page, CPdfFont& font, const CSfntFont& face, const QString& text, double size, QPointF at,
          CDcColor color = {})
{
    // The loop takes one glyph per UTF-16 unit, without kerning or ligatures. A character outside
    // the basic plane would be looked up as two surrogate halves, so the texts given here must
    // stay within it.
    QList<quint32> glyphs;
    QList<QPointF> places;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const quint32 g = face.GlyphForChar(text[i].unicode());
        glyphs << g;
        // The place is stored before the pen moves, so the first glyph stands exactly at the point
        // given.
        places << at;
        // Use returns the advance in thousandths of the em: at size 200 an advance of 500 moves
        // the pen 500 * 200 / 1000 = 100 units. It is also the one call that hands the writer the
        // character behind the glyph, since Glyphs below gets glyph numbers only.
        at.rx() += font.Use(g, text.mid(i, 1)) * size / 1000.0;
    }
    page.Glyphs(font, size, color, glyphs.constData(), places.constData(), glyphs.size());
}

class PdfWriter : public ::testing::Test {
protected:
    void SetUp() override
    {
        sans = Face(kSans);
        dejavu = Face(kDejaVu);
        // A fatal failure in SetUp skips the test body, so the tests may dereference both faces
        // without checking them.
        ASSERT_TRUE(sans && dejavu) << "the test faces are installed by scripts/install-deps.sh";
        ASSERT_TRUE(dir.isValid());
    }
    // The file is closed when f goes out of scope, so its bytes are on disk before the caller
    // starts a tool on the path. The checks are EXPECT because ASSERT cannot be used in a function
    // that returns a value; the path is returned even after a failure. The name is fixed, so a
    // second call in one test overwrites the first file.
    QString Write(const CPdfDocument& doc)
    {
        const QString path = dir.filePath(QStringLiteral("out.pdf"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        EXPECT_TRUE(doc.Write(f));
        return path;
    }
    // Two pages of two sizes in points, drawn in pixels of 1200 per inch with y down as the pages are.
    CPdfDocument TwoPages()
    {
        CPdfDocument doc;
        doc.SetInfo({QStringLiteral("Pópulus Sion"), QStringLiteral("Neumora"), QStringLiteral("Neumora test"),
                     QDateTime(QDate(2026, 5, 4), QTime(3, 2, 1), Qt::UTC)});
        // The fonts belong to the document, not to a page: f1 is used on both pages, and the font
        // test counts two fonts, not three.
        CPdfFont& f1 = doc.Font(QStringLiteral("sans"), sans);
        CPdfFont& f2 = doc.Font(QStringLiteral("dejavu"), dejavu);
        {
            CPdfContent page;
            // 72 / 1200 = 0.06 points a unit, with y flipped about the page height: (1200, 1200)
            // lands at x = 72, y = 792 - 72 = 720 in PDF space, which is 72 points below the top
            // edge.
            page.Transform(0.06, 0, 0, -0.06, 0, 792);
            Text(page, f1, *sans, QStringLiteral("Pópulus Sion, ecce"), 200, {1200, 1200});
            Text(page, f2, *dejavu, QStringLiteral("℣ ℟"), 200, {1200, 1600});
            page.Line({1200, 2000}, {9000, 2000}, 0, {});
            page.Line({1200, 2200}, {9000, 2200}, 60, {200, 0, 0});
            page.FillRect(QRectF(1200, 3000, 2400, 1200), {0, 0, 255});
            const QPointF triangle[] = {{6000, 3000}, {8400, 3000}, {7200, 4200}};
            page.FillPolygon(triangle, 3, {0, 128, 0});
            doc.AddPage(QSizeF(612, 792), page);
        }
        {
            CPdfContent page;
            // The last value must be this page's own height, or the flipped drawing would be
            // shifted off its place.
            page.Transform(0.06, 0, 0, -0.06, 0, 420);
            Text(page, f1, *sans, QStringLiteral("Allelúia."), 240, {600, 1200});
            doc.AddPage(QSizeF(297.5, 420), page);
        }
        return doc;
    }

    std::shared_ptr<const CSfntFont> sans, dejavu;
    // Removed with all its files when the fixture is destroyed; each test has a fixture, and so a
    // directory, of its own.
    QTemporaryDir dir;
};

TEST_F(PdfWriter, ItsStructureChecksAndItsInformationIsRead)
{
    const QString path = Write(TwoPages());
    // qpdf exits with a non-zero status for warnings as well as for errors, so zero is the strict
    // result.
    const ToolRun check = RunTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), path});
    EXPECT_EQ(check.status, 0) << check.out.toStdString();
    EXPECT_TRUE(check.out.contains(QStringLiteral("No syntax or stream encoding errors"))) << check.out.toStdString();

    // With a page range pdfinfo prints a size line for each page; without one it gives only the
    // first page's size.
    const ToolRun info = RunTool(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"),
                                                             QStringLiteral("-l"), QStringLiteral("2"), path});
    ASSERT_EQ(info.status, 0) << info.out.toStdString();
    // The lines are compared with the tool's own column padding, and the date line matches only
    // when pdfinfo formats the time in UTC.
    for (const char* line : {"Title:           Pópulus Sion", "Creator:         Neumora", "Producer:        Neumora test",
                             "Pages:           2", "Page    1 size:  612 x 792 pts", "Page    2 size:  297.5 x 420 pts",
                             "CreationDate:    Mon May  4 03:02:01 2026 UTC"})
        EXPECT_TRUE(info.out.contains(QString::fromUtf8(line))) << line << "\n" << info.out.toStdString();
}

TEST_F(PdfWriter, FontsAreEmbeddedAsIdentityEncodedSubsets)
{
    const QString path = Write(TwoPages());
    const ToolRun fonts = RunTool(QStringLiteral("pdffonts"), {path});
    ASSERT_EQ(fonts.status, 0) << fonts.out.toStdString();
    // Drops the column titles and the dashed rule beneath them, leaving one line per font.
    const QStringList lines = fonts.out.split(u'\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_EQ(lines.size(), 2) << fonts.out.toStdString();
    for (const QString& line : lines) {
        // Collapses the column padding, so the fields can be counted: name, two words of type,
        // encoding, three flags and two numbers of the object ID make nine.
        const QStringList f = line.simplified().split(u' ');
        ASSERT_GE(f.size(), 9) << line.toStdString();
        // name, type (two words), encoding, emb, sub, uni
        EXPECT_TRUE(f[0].contains(QRegularExpression(QStringLiteral("^[A-Z]{6}\\+(LiberationSans|DejaVuSans)$"))))
            << line.toStdString();
        EXPECT_EQ(f.mid(1, 6).join(u' '), QStringLiteral("CID TrueType Identity-H yes yes yes")) << line.toStdString();
    }
}

TEST_F(PdfWriter, TheTextComesBackOutWithItsAccentsAndSigns)
{
    const QString path = Write(TwoPages());
    // Identity-H codes are glyph numbers, so the characters can come back only through a
    // glyph-to-character map in the file. The dash sends the text to standard output.
    const ToolRun text = RunTool(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    ASSERT_EQ(text.status, 0) << text.out.toStdString();
    EXPECT_TRUE(text.out.contains(QStringLiteral("Pópulus Sion, ecce"))) << text.out.toStdString();
    EXPECT_TRUE(text.out.contains(QStringLiteral("℣")) && text.out.contains(QStringLiteral("℟"))) << text.out.toStdString();
    EXPECT_TRUE(text.out.contains(QStringLiteral("Allelúia."))) << text.out.toStdString();
}

TEST_F(PdfWriter, ShapesAreDrawnWhereAndInTheColourGiven)
{
    const QString path = Write(TwoPages());
    // 72 dpi: one pixel a point; the first page's drawing at 1200 per inch is 0.06 points a unit.
    const ToolRun render = RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("72"),
                                                                QStringLiteral("-f"), QStringLiteral("1"),
                                                                QStringLiteral("-singlefile"), path,
                                                                dir.filePath(QStringLiteral("page"))});
    ASSERT_EQ(render.status, 0) << render.out.toStdString();
    QFile ppm(dir.filePath(QStringLiteral("page.ppm")));
    ASSERT_TRUE(ppm.open(QIODevice::ReadOnly));
    const QByteArray data = ppm.readAll();
    // "P6\n612 792\n255\n" then rows of RGB.
    const qsizetype start = data.indexOf("255\n") + 4;
    // Three bytes a pixel, rows from the top: (108, 216) is at (216 * 612 + 108) * 3 = 396900
    // bytes past the header.
    const auto pixel = [&](int x, int y) {
        const qsizetype at = start + (qsizetype(y) * 612 + x) * 3;
        return CDcColor{quint8(data[at]), quint8(data[at + 1]), quint8(data[at + 2])};
    };
    EXPECT_EQ(pixel(108, 216), (CDcColor{0, 0, 255}));     // inside the rectangle (72..216, 180..252)
    EXPECT_EQ(pixel(60, 216), (CDcColor{255, 255, 255}));  // left of it
    EXPECT_EQ(pixel(432, 190), (CDcColor{0, 128, 0}));     // inside the triangle
    // The left side runs from (360, 180) to (432, 252), so at y = 240 it has reached x = 420; this
    // point is within the bounding box but outside the shape.
    EXPECT_EQ(pixel(370, 240), (CDcColor{255, 255, 255})); // beside its slanted edge
    // The line covers 130.2 to 133.8, so row 131 lies wholly inside it and no smoothing blends its
    // colour.
    EXPECT_EQ(pixel(300, 131), (CDcColor{200, 0, 0}));     // the thick line, 3.6 points wide about y = 132
}

// A band inverted on a page that cannot invert what is drawn: black under it turns white, white black,
// and what lies outside it keeps its colour.
TEST_F(PdfWriter, AnInvertedBandTurnsEachColourIntoItsInverse)
{
    CPdfDocument doc;
    {
        // 72 pixels an inch: a pixel a point.
        CPdfDC dc(doc, 72, QSizeF(100, 100));
        dc.FillSolidRect(0, 0, 50, 100, kDcBlack);
        dc.FillSolidRect(50, 0, 50, 100, CDcColor{255, 0, 0});
        // CDcRect holds edges where FillSolidRect takes a width and height: the band is x 25 to
        // 75, y 40 to 60, and crosses the border between black and red at x = 50. It must follow
        // the fills, as it inverts what is already drawn.
        dc.InvertRect(CDcRect{25, 40, 75, 60});
        dc.EndPage();
    }
    const QString path = Write(doc);
    EXPECT_EQ(RunTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), path}).status, 0);
    const ToolRun render = RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("72"),
                                                                QStringLiteral("-singlefile"), path,
                                                                dir.filePath(QStringLiteral("band"))});
    ASSERT_EQ(render.status, 0) << render.out.toStdString();
    QFile ppm(dir.filePath(QStringLiteral("band.ppm")));
    ASSERT_TRUE(ppm.open(QIODevice::ReadOnly));
    const QByteArray data = ppm.readAll();
    const qsizetype start = data.indexOf("255\n") + 4;
    const auto pixel = [&](int x, int y) {
        // The row length is this page's 100 pixels.
        const qsizetype at = start + (qsizetype(y) * 100 + x) * 3;
        return CDcColor{quint8(data[at]), quint8(data[at + 1]), quint8(data[at + 2])};
    };
    EXPECT_EQ(pixel(30, 50), kDcWhite);
    // Each channel is subtracted from 255, so red (255, 0, 0) becomes cyan.
    EXPECT_EQ(pixel(60, 50), (CDcColor{0, 255, 255}));
    EXPECT_EQ(pixel(30, 20), kDcBlack);
    EXPECT_EQ(pixel(60, 80), (CDcColor{255, 0, 0}));
    // In the band's rows but left of its edge at 25, so still black.
    EXPECT_EQ(pixel(10, 50), kDcBlack);
}

// A device that stops taking bytes part-way: the writer says so rather than report a file written.
TEST_F(PdfWriter, AWriteThatFailsIsReported)
{
    QByteArray small;
    class Full : public QBuffer {
    public:
        using QBuffer::QBuffer;
        // Accepts bytes until the total would pass 2000, then returns -1 as a failing device does:
        // with 1900 held, 100 more fit and 101 fail. The test relies on the two-page document
        // being longer than that.
        qint64 writeData(const char* d, qint64 n) override { return size() + n > 2000 ? -1 : QBuffer::writeData(d, n); }
    } device(&small);
    ASSERT_TRUE(device.open(QIODevice::WriteOnly));
    EXPECT_FALSE(TwoPages().Write(device));
}

} // namespace

namespace {

TEST(PdfNumbers, AreWrittenWithoutExponentOrTrailingZeros)
{
    // Values are rounded to three decimals, so 1234.5678 gives 1234.568 and -0.0001 gives 0
    // without a sign. PDF syntax has no exponent form, so 1e12 is written out in full, and
    // infinity and NaN, which it cannot express, become 0.
    const std::pair<double, const char*> cases[] = {
        {0, "0"}, {-0.0001, "0"}, {1, "1"}, {-1, "-1"}, {0.5, "0.5"}, {-0.25, "-0.25"}, {0.06, "0.06"},
        {1234.5678, "1234.568"}, {1e-7, "0"}, {0.0005, "0.001"}, {-0.0005, "-0.001"}, {12000.1, "12000.1"},
        {1e12, "1000000000000"}, {std::numeric_limits<double>::infinity(), "0"}, {std::nan(""), "0"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(pdf::Number(value), QByteArray(text)) << value;
}

} // namespace
