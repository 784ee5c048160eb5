#pragma once
// The chant's page as a picture for other documents: PDF, SVG or PNG, drawn by the same pass as
// printing. The file is written beside its destination and renamed into place, so a failed export
// leaves no broken file behind.
#include <QString>

class CChantPage;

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

// Draws a laid-out page into out in the format its extension names.
ExportResult ExportPage(CChantPage& page, const QString& out, int dpi);

} // namespace neumora
