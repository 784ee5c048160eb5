#pragma once
// The picture formats a chant's pages export to, and their resolutions: plain Qt Core, so the
// command line tells a picture export from another without linking the pictures' writers.
#include <QFileInfo>
#include <QString>

namespace neumora {

enum class ExportFormat { Unknown, Pdf, Svg, Png };

// The format a file name asks for, by its extension (any case).
inline ExportFormat ExportFormatOf(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("pdf"))
        return ExportFormat::Pdf;
    if (suffix == QLatin1String("svg"))
        return ExportFormat::Svg;
    if (suffix == QLatin1String("png"))
        return ExportFormat::Png;
    return ExportFormat::Unknown;
}

// PDF and SVG are drawn at a fine fixed resolution; PNG at dpi pixels per inch.
constexpr int kVectorExportDpi = 1200;
// A PNG export's resolution unless one is asked for.
constexpr int kExportPngDpi = 150;

// Every page, for WritePicture.
inline constexpr int kAllPictures = -1;

} // namespace neumora
