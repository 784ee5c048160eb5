// neumora_build_icon_pixels OUT-DIR NAME=FILE.svg@SIZE,SIZE... ...: draws each SVG file at each
// size into OUT-DIR/NAME-SIZE.argb, the image's pixels as QImage keeps them, for the resources.
#include "IconPixels.h"

#include <QFile>
#include <QGuiApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    // Drops the program's name, leaving OUT-DIR first and at least one icon after it.
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 2) {
        QTextStream(stderr) << "usage: neumora_build_icon_pixels OUT-DIR NAME=FILE.svg@SIZE,SIZE... ...\n";
        return 2;
    }
    for (const QString& arg : args.mid(1)) {
        // With open=art/open.svg@16,32 the name is open, the file art/open.svg and the sizes 16
        // and 32, which gives open-16.argb and open-32.argb.
        const QString name = arg.section(QLatin1Char('='), 0, 0);
        const QString svg = arg.section(QLatin1Char('='), 1).section(QLatin1Char('@'), 0, 0);
        for (const QString& sizeText : arg.section(QLatin1Char('@'), 1).split(QLatin1Char(','))) {
            // Text that is no number gives 0, for which RenderSvgIcon returns a null image, so a
            // mistyped size ends in the error below.
            const int size = sizeText.toInt();
            const QImage image = neumora::RenderSvgIcon(svg, QSize(size, size));
            const QString out = QStringLiteral("%1/%2-%3.argb").arg(args.first(), name).arg(size);
            QFile file(out);
            // Rows must follow each other without padding, because BuiltIcon copies the file's
            // bytes straight into an image. A short write counts as a failure too.
            if (image.isNull() || image.bytesPerLine() != size * 4 || !file.open(QIODevice::WriteOnly)
                || file.write(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()) != image.sizeInBytes()) {
                QTextStream(stderr) << "cannot draw " << svg << " into " << out << '\n';
                return 1;
            }
        }
    }
    return 0;
}
