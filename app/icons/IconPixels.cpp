/*
 * Gives an icon's image either by drawing its SVG file or by copying stored pixels. Both ways use
 * the same premultiplied format, so their images are interchangeable, and both answer with a null
 * image on failure.
 */
#include "IconPixels.h"

#include <QPainter>
#include <QResource>
#include <QSvgRenderer>

#include <cstring>

namespace neumora {

QImage RenderSvgIcon(const QString& file, QSize size)
{
    QSvgRenderer svg(file);
    if (!svg.isValid() || size.isEmpty())
        return QImage();
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // A 32 by 16 picture in a 24 by 24 image is drawn 24 by 12, with 6 transparent rows above and
    // below.
    const QSizeF drawn = svg.defaultSize().toSizeF().scaled(QSizeF(size), Qt::KeepAspectRatio);
    svg.render(&painter, QRectF(QPointF((size.width() - drawn.width()) / 2, (size.height() - drawn.height()) / 2), drawn));
    painter.end();
    return image;
}

QString BuiltIconResource(const QString& name, int size)
{
    return QStringLiteral(":/icons/pixels/%1-%2.argb").arg(name).arg(size);
}

QImage BuiltIcon(const QString& name, QSize size)
{
    if (size.width() != size.height() || size.isEmpty())
        return QImage();
    const QResource resource(BuiltIconResource(name, size.width()));
    const QByteArray pixels = resource.isValid() ? resource.uncompressedData() : QByteArray();
    // A 16 by 16 icon needs exactly 1024 bytes. A resource that does not exist gives an empty
    // array and stops here, before the copy could read past its end.
    if (pixels.size() != qsizetype(size.width()) * size.height() * 4)
        return QImage();
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    std::memcpy(image.bits(), pixels.constData(), size_t(pixels.size()));
    return image;
}

} // namespace neumora
