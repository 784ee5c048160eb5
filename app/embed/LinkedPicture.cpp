/*
 * Maps the saved picture choice to an export format and back, and writes a chant's page as a
 * picture next to the chant's file.
 */
#include "LinkedPicture.h"

#include "NMADoc.h"
#include "NMASrvrItem.h"
#include "PagePicture.h"
#include "PictureOnSave.h"

#include <QDir>
#include <QFileInfo>

namespace neumora {

ExportFormat LinkedPictureFormat()
{
    const QString suffix = PictureOnSave();
    // ExportFormatOf is given a file name, so the bare suffix gets a made-up base name.
    return suffix.isEmpty() ? ExportFormat::Unknown : ExportFormatOf(QStringLiteral("picture.") + suffix);
}

void SetLinkedPictureFormat(ExportFormat format)
{
    SetPictureOnSave(PictureSuffix(format));
}

QString LinkedPicturePath(const QString& chantPath, ExportFormat format)
{
    const QString suffix = PictureSuffix(format);
    if (suffix.isEmpty())
        return {};
    const QFileInfo chant(chantPath);
    // Just the last suffix is dropped: "mass.kyrie.nma" gives "mass.kyrie.svg".
    return chant.dir().filePath(chant.completeBaseName() + u'.' + suffix);
}

ExportResult WriteLinkedPicture(CNMADoc& doc, const QString& chantPath, ExportFormat format)
{
    const QString path = LinkedPicturePath(chantPath, format);
    CNMASrvrItem* item = GetEmbeddedItem(doc);
    // No format, or no view to draw from, counts as success, so a caller sees a failure just when
    // the writing fails.
    if (path.isEmpty() || !item->DrawingPage())
        return {true, {}};
    return WritePictureFile(PictureOf(*item, doc.m_notation.m_strTitle), format, path, kPicturePngDpi);
}

} // namespace neumora
