#include "LinkedPicture.h"

#include "NMADoc.h"
#include "NMASrvrItem.h"
#include "PagePicture.h"
#include "Settings.h"

#include <QDir>
#include <QFileInfo>

namespace neumora {
namespace {

const char kPictureFormat[] = "Export/PictureOnSave";

} // namespace

ExportFormat LinkedPictureFormat()
{
    const QString name = CAppSettings().value(kPictureFormat).toString();
    return ExportFormatOf(QStringLiteral("picture.") + name);
}

void SetLinkedPictureFormat(ExportFormat format)
{
    CAppSettings settings;
    if (format == ExportFormat::Unknown)
        settings.remove(kPictureFormat);
    else
        settings.setValue(kPictureFormat, PictureSuffix(format));
}

QString LinkedPicturePath(const QString& chantPath, ExportFormat format)
{
    const QString suffix = PictureSuffix(format);
    if (suffix.isEmpty())
        return {};
    const QFileInfo chant(chantPath);
    return chant.dir().filePath(chant.completeBaseName() + u'.' + suffix);
}

ExportResult WriteLinkedPicture(CNMADoc& doc, const QString& chantPath, ExportFormat format)
{
    const QString path = LinkedPicturePath(chantPath, format);
    CNMASrvrItem* item = GetEmbeddedItem(doc);
    if (path.isEmpty() || !item->DrawingPage())
        return {true, {}};
    return WritePictureFile(PictureOf(*item, doc.m_notation.m_strTitle), format, path, kPicturePngDpi);
}

} // namespace neumora
