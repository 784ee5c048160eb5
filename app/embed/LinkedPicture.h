// The picture kept beside a chant file for documents that link it: after every successful save the
// chosen format is drawn again next to the chant ("chant.nma" gives "chant.svg"), so a booklet that
// links the picture shows the latest chant once it updates its links.
#pragma once

#include "PageExport.h"

#include <QString>

class CNMADoc;

namespace neumora {

// The user's choice from the Options sheet's Export page; Unknown when no picture is written.
ExportFormat LinkedPictureFormat();
void SetLinkedPictureFormat(ExportFormat format);

// Where the picture of the chant file goes.
QString LinkedPicturePath(const QString& chantPath, ExportFormat format);

// Writes the picture of the document beside chantPath, replacing the old one only when the new one
// is whole. Nothing is written when no window shows the document.
ExportResult WriteLinkedPicture(CNMADoc& doc, const QString& chantPath, ExportFormat format);

} // namespace neumora
