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
int InkIn(const QImage& image, const CNMAView& view, const tagRect& rc, int dpi)
{
    // The dpi has to be the one the page was exported with, or the rectangle falls on other
    // pixels.
    CInfoDC dc(dpi);
    view.OnPrepareDC(dc, true);
    view.Page().ApplyNoteFontScale(dc);
    // Mapping can turn the rectangle upside down, so it is normalized; clipping to the image keeps
    // pixel() in range. With no overlap the loops don't run and the count is 0.
    const QRect area = QRect(dc.LPtoDP(QPoint(rc.left, rc.top)), dc.LPtoDP(QPoint(rc.right, rc.bottom)))
                           .normalized()
                           .intersected(image.rect());
    int nInk = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            nInk += qGray(image.pixel(x, y)) < 128;
    return nInk;
}

TEST_F(ViewTextTest, ExportedPageCarriesTheTexts)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString chant = dir.filePath("chant.nma"), png = dir.filePath("page.png");
    struct Case { QString title, lyrics; bool ink; };
    // The blank case shows that the ink counted in the first comes from the texts, not from staff
    // or notes.
    for (const Case& c : {Case{"Puer natus est nobis", "Pu-er na-tus\n", true}, Case{"", "\n", false}}) {
        SCOPED_TRACE(c.title.toStdString());
        doc.m_notation.m_strTitle = c.title;
        doc.m_notation.m_strLyrics = c.lyrics;
        ASSERT_TRUE(neumora::WriteChantFile(chant, doc).ok);

        QProcess neumora;
        // The exporter is a separate process that reads the chant from disk, hence the save before
        // it.
        neumora.start(QStringLiteral(NEUMORA_EXECUTABLE), {"--export", chant, png, "--dpi", "100"});
        ASSERT_TRUE(neumora.waitForFinished(60000));
        ASSERT_EQ(neumora.exitCode(), 0) << neumora.readAllStandardError().toStdString();
        const QImage image(png);
        ASSERT_FALSE(image.isNull());

        Open();
        // Up to 20 dark pixels still count as blank, so a few stray ones don't fail the empty
        // case.
        EXPECT_EQ(InkIn(image, *view, First().rcTitle, 100) > 20, c.ink);
        EXPECT_EQ(InkIn(image, *view, First().rcLyric, 100) > 20, c.ink);
    }
}

} // namespace
