// The texts reach an exported page: `neumora --export` draws the title and the lyrics where the
// layout puts them.
#include "ChantFile.h"
#include "DeviceContext.h"
#include "InfoDC.h"
#include "ViewTextFixture.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// Dark pixels of the image inside a layout rectangle, mapped as printing maps it.
// The layout rectangle on the printed image, mapped as printing maps it.
QRect PrintedArea(const QImage& image, const CNMAView& view, const tagRect& rc, int dpi)
{
    CInfoDC dc(dpi);
    view.OnPrepareDC(dc, true);
    view.Page().ApplyNoteFontScale(dc);
    return QRect(dc.LPtoDP(QPoint(rc.left, rc.top)), dc.LPtoDP(QPoint(rc.right, rc.bottom)))
        .normalized()
        .intersected(image.rect());
}

bool Dark(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 128; }

int InkIn(const QImage& image, const CNMAView& view, const tagRect& rc, int dpi)
{
    const QRect area = PrintedArea(image, view, rc, dpi);
    int nInk = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            nInk += Dark(image, x, y);
    return nInk;
}

// The box around the dark pixels of the area.
QRect InkBox(const QImage& image, const QRect& area)
{
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (Dark(image, x, y))
                box |= QRect(x, y, 1, 1);
    return box;
}

QImage Export(const QString& chant, const QString& png, int dpi)
{
    QProcess neumora;
    neumora.start(QStringLiteral(NEUMORA_EXECUTABLE), {"--export", chant, png, "--dpi", QString::number(dpi)});
    if (!neumora.waitForFinished(60000) || neumora.exitCode() != 0) {
        ADD_FAILURE() << neumora.readAllStandardError().toStdString();
        return {};
    }
    return QImage(png);
}

TEST_F(ViewTextTest, ExportedPageCarriesTheTexts)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString chant = dir.filePath("chant.nma"), png = dir.filePath("page.png");
    struct Case { QString title, lyrics; bool ink; };
    for (const Case& c : {Case{"Puer natus est nobis", "Pu-er na-tus\n", true}, Case{"", "\n", false}}) {
        SCOPED_TRACE(c.title.toStdString());
        doc.m_notation.m_strTitle = c.title;
        doc.m_notation.m_strLyrics = c.lyrics;
        ASSERT_TRUE(neumora::WriteChantFile(chant, doc).ok);

        const QImage image = Export(chant, png, 100);
        ASSERT_FALSE(image.isNull());

        Open();
        EXPECT_EQ(InkIn(image, *view, First().rcTitle, 100) > 20, c.ink);
        EXPECT_EQ(InkIn(image, *view, First().rcLyric, 100) > 20, c.ink);
    }
}

// The lyric face has no versicle or response sign: another face draws them, and the lyric line is
// measured with that face's widths, so the sign stands where the layout put it, followed by its word.
TEST_F(ViewTextTest, ExportedLyricDrawsASignItsFaceLacksFromAnotherFace)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString chant = dir.filePath("chant.nma"), png = dir.filePath("page.png");
    for (const QString& sign : {QStringLiteral("\u2123"), QStringLiteral("\u211F")}) {
        SCOPED_TRACE(sign.toStdString());
        doc.m_notation.m_strLyrics = sign + QStringLiteral("\n");
        ASSERT_TRUE(neumora::WriteChantFile(chant, doc).ok);
        const QImage image = Export(chant, png, 200);
        ASSERT_FALSE(image.isNull());
        Open();
        const QRect area = PrintedArea(image, *view, First().rcLyric, 200);
        const QRect ink = InkBox(image, area);
        ASSERT_FALSE(ink.isEmpty());

        CInfoDC dc(200);
        view->OnPrepareDC(dc, true);
        view->Page().ApplyNoteFontScale(dc);
        dc.SelectFont(view->Page().LayoutFont(TEXT_LYRIC));
        const int measured = dc.LPtoDP(dc.GetTextExtent(sign)).width();
        // Where the line starts, as wide as measured (side bearings aside).
        EXPECT_NEAR(ink.left(), area.left(), 0.25 * measured);
        EXPECT_LE(ink.width(), measured + 1);
        EXPECT_GE(ink.width(), measured / 2);
        // A missing glyph prints as an empty box: its top edge one dark run across the whole ink.
        // The sign's top is its two arms (the V) or a bowl beside a stem.
        int dark = 0;
        for (int x = ink.left(); x <= ink.right(); ++x)
            dark += Dark(image, x, ink.top()) || Dark(image, x, ink.top() + 1);
        EXPECT_LT(dark, ink.width() * 3 / 4);
    }
}

} // namespace
