// The chant's whole page as a picture for other programs, drawn by its embedded item: SVG, PNG at
// 300 dpi and PDF, for the clipboard, a drag, or a file kept beside the chant.
#pragma once

#include "PageExport.h"

#include <QByteArray>
#include <QString>

class CNMADoc;
class QMimeData;

namespace neumora {

class IEmbeddedObject;

constexpr int kPicturePngDpi = 300;

QString PictureMimeType(ExportFormat format);
// "svg", "png" or "pdf"; empty for Unknown.
QString PictureSuffix(ExportFormat format);

// The picture of the object in one format; the size comes from its extent.
PictureSource PictureOf(IEmbeddedObject& object, const QString& title);
// The picture's bytes in one format; empty with *error set when it cannot be drawn.
QByteArray PictureBytes(IEmbeddedObject& object, const QString& title, ExportFormat format, QString* error = nullptr);

// All three formats, for the clipboard or a drag; nullptr when the page cannot be drawn (error says
// why). The caller owns the result.
QMimeData* PagePictureMimeData(CNMADoc& doc, QString* error = nullptr);
// Puts the three formats on the clipboard; false with the reason in *error.
bool CopyPageToClipboard(CNMADoc& doc, QString* error = nullptr);

} // namespace neumora
