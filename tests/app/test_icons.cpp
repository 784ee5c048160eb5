// The command icons: the pixels drawn when the program was built are the SVG file's at those
// sizes, and every other size is drawn from the file.
#include "IconPixels.h"
#include "SvgIcon.h"

#include <QApplication>
#include <QPixmap>
#include <gtest/gtest.h>

using namespace neumora;

TEST(Icons, BuiltPixelsAreTheSvgFilesAndOtherSizesAreDrawn)
{
    // The SVG files, which the main window registers as it is made.
    Q_INIT_RESOURCE(app);
    for (const char* name : {"document-new", "edit-paste", "media-playback-start", "page-picture", "neumora"}) {
        const QIcon icon = SvgIcon(QString::fromLatin1(name));
        const QString svg = QStringLiteral(":/icons/%1.svg").arg(QLatin1String(name));
        for (const int size : {16, 24, 32}) {
            const QSize square(size, size);
            EXPECT_EQ(BuiltIcon(QString::fromLatin1(name), square).isNull(), size == 24) << name << ' ' << size;
            const QImage shown = icon.pixmap(square).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
            EXPECT_EQ(shown, RenderSvgIcon(svg, square)) << name << ' ' << size;
        }
    }
    // A picture not among the program's is drawn from nothing, and none was built for it.
    EXPECT_TRUE(BuiltIcon(QStringLiteral("no-such-icon"), QSize(16, 16)).isNull());
    EXPECT_TRUE(SvgIcon(QStringLiteral("no-such-icon")).pixmap(16, 16).isNull());
}
