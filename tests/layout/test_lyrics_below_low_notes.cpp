// Notes below the staff take their staff line's words down, just clear of their ink, and the lines
// after them with it; a line whose ink stays within the staff band lays out as it always did.
#include "ChantFile.h"
#include "ChantPage.h"
#include "GabcDocument.h"
#include "InfoDC.h"
#include "NMADoc.h"
#include "PagePainting.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <memory>

using namespace neumora;

namespace {

std::unique_ptr<CNMADoc> Import(const QByteArray& body)
{
    auto doc = std::make_unique<CNMADoc>();
    EXPECT_TRUE(ImportGabc("name: t;\n%%\n" + body, *doc).ok);
    return doc;
}

// The lines the page lays out without regard to the notes' ink: the layout of pages before the
// words made room for low notes.
std::vector<tagLineDef> LinesRegardlessOfInk(CNMADoc& doc, const CChantPage& page)
{
    CInfoDC plain(page.m_nLayoutDpiX, page.m_nLayoutDpiY);
    CPageLayout layout(&doc);
    layout.m_fNoteUnit = page.m_fNoteUnit;
    layout.ComputeMetrics(page.MeasureText(plain));
    layout.UpdateLineCount();
    return {layout.m_lines.begin(), layout.m_lines.begin() + layout.m_nLines};
}

void ExpectSameLine(const tagLineDef& a, const tagLineDef& b)
{
    for (auto r : {&tagLineDef::rcTitle, &tagLineDef::rcLine, &tagLineDef::rcInitial, &tagLineDef::rcMode,
                   &tagLineDef::rcLyric, &tagLineDef::rcStaff, &tagLineDef::rcNotes, &tagLineDef::rcCustos})
        EXPECT_EQ(a.*r, b.*r);
    EXPECT_EQ(a.nPage, b.nPage);
    EXPECT_EQ(a.nFirstNote, b.nFirstNote);
    EXPECT_EQ(a.nEndNote, b.nEndNote);
}

// The page as printed at 300 dpi, dark pixels true.
std::vector<bool> Ink(CChantPage& page, QSize& size)
{
    size = page.PageSizeOnDevice(300, 300);
    QImage image(size, QImage::Format_Grayscale8);
    image.setDotsPerMeterX(11811);
    image.setDotsPerMeterY(11811);
    image.fill(255);
    {
        QPainter painter(&image);
        PaintChantPage(page, painter);
    }
    std::vector<bool> dark(size_t(size.width()) * size.height());
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            dark[size_t(y) * size.width() + x] = image.constScanLine(y)[x] < 160;
    return dark;
}

// Pixels of the words (ink of the page that the page without its words lacks) next to or on a pixel
// of the notes.
int WordPixelsTouchingNotes(CNMADoc& doc)
{
    CChantPage page(&doc);
    page.LayoutPage();
    QSize size;
    const std::vector<bool> all = Ink(page, size);
    // Empty lines, not none: a line without its lyric line shows a placeholder.
    const QString lyrics = std::exchange(doc.m_notation.m_strLyrics, QString(page.m_nLines, u'\n'));
    const std::vector<bool> notes = Ink(page, size);
    doc.m_notation.m_strLyrics = lyrics;
    const int w = size.width(), h = size.height();
    int touching = 0;
    for (int y = 1; y + 1 < h; ++y)
        for (int x = 1; x + 1 < w; ++x) {
            if (!all[size_t(y) * w + x] || notes[size_t(y) * w + x])
                continue;
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx)
                    near = notes[size_t(y + dy) * w + x + dx];
            touching += near;
        }
    return touching;
}

TEST(LyricsBelowLowNotes, TheWordsStayClearOfTheInkOfNotesBelowTheStaff)
{
    const struct {
        const char* name;
        const char* body;
    } cases[] = {
        {"puncta on and under the lower ledger", "(c4) Lú(a)ce(b)ná(a)ri(ba)um(a) (::)"},
        {"virgas with their stems", "(c4) Lú(av)ce(bv)ná(av)ri(cv)um(a) (::)"},
        {"a pes and a clivis", "(c4) Lú(ab)ce(ba)ná(abc)ri(cba)um(a.) (::)"},
        {"a fa clef's low notes", "(f3) Lú(b)ce(av)ná(ab)ri(a)um(b) (::)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto doc = Import(c.body);
        EXPECT_EQ(WordPixelsTouchingNotes(*doc), 0);
        CChantPage page(doc.get());
        page.LayoutPage();
        const std::vector<tagLineDef> before = LinesRegardlessOfInk(*doc, page);
        ASSERT_EQ(before.size(), size_t(page.m_nLines));
        // Down as far as the ink needs, no further: a staff space is more than any of these need.
        const int drop = before[0].rcLyric.top - page.m_lines[0].rcLyric.top;
        EXPECT_GT(drop, 0);
        EXPECT_LT(drop, 20);
        EXPECT_EQ(page.m_lines[0].rcLyric.bottom, before[0].rcLyric.bottom - drop);
        EXPECT_EQ(page.m_lines[0].rcLine.bottom, before[0].rcLine.bottom - drop);
    }
}

// A chant of three staff lines with low notes on the second only: the first is laid out as without
// them, the second's words go down, and the third follows it down by as much.
TEST(LyricsBelowLowNotes, OnlyTheLineWithLowNotesTakesItsWordsDownAndTheLinesAfterFollow)
{
    QByteArray body = "(c4) ";
    for (int i = 0; i < 100; ++i)
        body += i >= 30 && i < 36 ? "la(av) " : "la(h) ";
    body += "(::)";
    auto doc = Import(body);
    CChantPage page(doc.get());
    page.LayoutPage();
    ASSERT_GE(page.m_nLines, 3);
    const std::vector<tagLineDef> before = LinesRegardlessOfInk(*doc, page);
    ASSERT_EQ(before.size(), size_t(page.m_nLines));
    int low = -1;
    for (int line = 0; line < page.m_nLines && low < 0; ++line)
        if (page.m_lines[line].rcLyric.top != before[size_t(line)].rcLyric.top)
            low = line;
    ASSERT_GT(low, 0) << "the line with the low notes";
    for (int line = 0; line < low; ++line)
        ExpectSameLine(page.m_lines[line], before[size_t(line)]);
    const int drop = before[size_t(low)].rcLyric.top - page.m_lines[low].rcLyric.top;
    EXPECT_EQ(page.m_lines[low].rcStaff, before[size_t(low)].rcStaff);
    for (int line = low + 1; line < page.m_nLines; ++line) {
        EXPECT_EQ(page.m_lines[line].rcStaff.top, before[size_t(line)].rcStaff.top - drop) << line;
        EXPECT_EQ(page.m_lines[line].rcLyric.top, before[size_t(line)].rcLyric.top - drop) << line;
    }
    EXPECT_EQ(WordPixelsTouchingNotes(*doc), 0);
}

// The examples have no notes below their staffs: every line is where it always was.
TEST(LyricsBelowLowNotes, PagesWithoutLowNotesLayOutAsBefore)
{
    const QStringList names = QDir(QStringLiteral(NEUMORA_EXAMPLES_DIR)).entryList({QStringLiteral("*.nma")});
    ASSERT_FALSE(names.isEmpty());
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        CNMADoc doc;
        ASSERT_TRUE(ReadChantFile(QStringLiteral(NEUMORA_EXAMPLES_DIR "/") + name, doc).ok);
        CChantPage page(&doc);
        page.LayoutPage();
        const std::vector<tagLineDef> before = LinesRegardlessOfInk(doc, page);
        ASSERT_EQ(before.size(), size_t(page.m_nLines));
        for (int line = 0; line < page.m_nLines; ++line)
            ExpectSameLine(page.m_lines[line], before[size_t(line)]);
    }
}

} // namespace
