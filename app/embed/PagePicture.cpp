#include "PagePicture.h"

#include "NMADoc.h"
#include "NMASrvrItem.h"
#include "MulDiv.h"
#include "PainterDC.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>

#include <memory>

namespace neumora {

QString PictureMimeType(ExportFormat format)
{
    switch (format) {
    case ExportFormat::Svg:
        return QStringLiteral("image/svg+xml");
    case ExportFormat::Png:
        return QStringLiteral("image/png");
    case ExportFormat::Pdf:
        return QStringLiteral("application/pdf");
    case ExportFormat::Unknown:
        break;
    }
    return {};
}

QString PictureSuffix(ExportFormat format)
{
    switch (format) {
    case ExportFormat::Svg:
        return QStringLiteral("svg");
    case ExportFormat::Png:
        return QStringLiteral("png");
    case ExportFormat::Pdf:
        return QStringLiteral("pdf");
    case ExportFormat::Unknown:
        break;
    }
    return {};
}

PictureSource PictureOf(IEmbeddedObject& object, const QString& title)
{
    QSize extent;
    object.OnGetExtent(DrawAspect::Content, extent);
    PictureSource picture;
    picture.title = title;
    picture.inches = QSizeF(extent.width() / 2540.0, extent.height() / 2540.0);
    picture.pixels = [extent](int dpi) {
        return QSize(MulDiv(extent.width(), dpi, 2540), MulDiv(extent.height(), dpi, 2540));
    };
    picture.paint = [&object](QPainter& painter, QSize pixels) {
        CPainterDC dc(painter, false);
        DrawEmbeddedObject(object, dc, QRect(QPoint(0, 0), pixels));
    };
    return picture;
}

QByteArray PictureBytes(IEmbeddedObject& object, const QString& title, ExportFormat format, QString* error)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const ExportResult result = WritePicture(PictureOf(object, title), format, buffer, kPicturePngDpi);
    if (!result.ok) {
        if (error)
            *error = result.message;
        return {};
    }
    return bytes;
}

QMimeData* PagePictureMimeData(CNMADoc& doc, QString* error)
{
    CNMASrvrItem* item = GetEmbeddedItem(doc);
    if (!item->DrawingPage()) {
        if (error)
            *error = QStringLiteral("no window shows the chant");
        return nullptr;
    }
    auto mime = std::make_unique<QMimeData>();
    for (const ExportFormat format : {ExportFormat::Svg, ExportFormat::Png, ExportFormat::Pdf}) {
        const QByteArray bytes = PictureBytes(*item, doc.m_notation.m_strTitle, format, error);
        if (bytes.isEmpty())
            return nullptr;
        mime->setData(PictureMimeType(format), bytes);
    }
    return mime.release();
}

} // namespace neumora

namespace neumora {

bool CopyPageToClipboard(CNMADoc& doc, QString* error)
{
    QMimeData* mime = PagePictureMimeData(doc, error);
    if (!mime)
        return false;
    QGuiApplication::clipboard()->setMimeData(mime);
    return true;
}

} // namespace neumora
