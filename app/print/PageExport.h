#pragma once
// The chant's page as a picture for other documents: PDF, SVG or PNG, drawn by the same pass as
// printing. The file is written beside its destination and renamed into place, so a failed export
// leaves no broken file behind.
#include <QSize>
#include <QSizeF>
#include <QString>

#include <functional>

class CChantPage;
class QIODevice;
class QPainter;

namespace neumora {

enum class ExportFormat { Unknown, Pdf, Svg, Png };

// The format a file name asks for, by its extension (any case).
ExportFormat ExportFormatOf(const QString& path);

struct ExportResult {
    bool ok = false;
    QString message; // for the user, when not ok
};

// PDF and SVG are drawn at a fine fixed resolution; PNG at dpi pixels per inch.
constexpr int kVectorExportDpi = 1200;

// A picture of a page for WritePicture: its title, its physical size, its size in pixels on a device
// of a given resolution, and the routine that draws the whole picture into a rectangle of that size at
// the painter's origin.
struct PictureSource {
    QString title;
    QSizeF inches;
    std::function<QSize(int dpi)> pixels;
    std::function<void(QPainter& painter, QSize pixels)> paint;
};

// Writes the picture to out in format (PNG at dpi); on failure message says why, and out may hold
// part of it.
ExportResult WritePicture(const PictureSource& picture, ExportFormat format, QIODevice& out, int dpi);

// Writes a picture into a file, which is replaced only when the whole picture was written.
ExportResult WritePictureFile(const PictureSource& picture, ExportFormat format, const QString& out, int dpi);

// Draws a laid-out page into out in the format its extension names.
ExportResult ExportPage(CChantPage& page, const QString& out, int dpi);

} // namespace neumora
