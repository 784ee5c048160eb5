// --export OUT.pdf on Qt Core alone: the pages drawn by the program's own PDF writer with the faces
// of its own font source, handed over to the program with Qt Gui, before anything is written, where
// those faces would not come out as Qt's (a face or fallback the source refused) or cannot be
// embedded.
#include "HeadlessCommands.h"

#include "ChantPdf.h"
#include "PdfDocument.h"

namespace neumora {

int ExportPdfOnQtCore(const QString& path, const QString& out, int /*dpi*/, int onePage)
{
    if (ExportFormatOf(out) != ExportFormat::Pdf)
        return kHandOverToRender;
    return RunPictureExport(path, onePage, [&](CChantPage& page, QStringList* files) -> std::optional<ExportResult> {
        if (FontsDiffer())
            return std::nullopt;
        if (const ExportResult check = CheckPagesExport(page, out); !check.ok)
            return check;
        CPdfDocument pdf;
        QString why;
        // Drawing looks up characters the layout did not measure (none so far), so the fonts are
        // asked again.
        if (!DrawChantPdf(page, pdf, onePage, QStringLiteral("Neumora " NEUMORA_VERSION), &why) || FontsDiffer())
            return std::nullopt;
        const ExportResult written = WriteExportFile(out, [&pdf](QIODevice& file) {
            return ExportResult{pdf.Write(file), {}};
        });
        if (written.ok)
            files->append(out);
        return written;
    });
}

} // namespace neumora
