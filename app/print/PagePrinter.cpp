#include "PagePrinter.h"

#include "AppPrinter.h"
#include "ChantPage.h"
#include "MyPageSetup.h"
#include "NMADoc.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace neumora {

namespace {

QPrinter& PrinterForPage(CChantPage& page)
{
    QPrinter& printer = AppPrinter();
    PreparePrinterForPage(printer, PaperOfDocument(*page.GetDocument()));
    return printer;
}

// Without a printer the page goes into a PDF file; false when the user chose none.
bool ChoosePdfFile(QPrinter& printer, const CChantPage& page, QWidget* parent)
{
    QString name = page.GetDocument()->m_notation.m_strTitle.trimmed();
    if (name.isEmpty())
        name = QStringLiteral("Chant");
    const QString file = QFileDialog::getSaveFileName(parent, QStringLiteral("Print to File"),
                                                      name + QStringLiteral(".pdf"),
                                                      QStringLiteral("PDF Files (*.pdf)"));
    if (file.isEmpty())
        return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    return true;
}

} // namespace

bool PrintPageOn(CChantPage& page, const tagRect* selection, QPrinter& printer)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const int copies = printer.supportsMultipleCopies() ? 1 : qMax(1, printer.copyCount());
    for (int copy = 0; copy < copies; ++copy) {
        if (copy > 0)
            printer.newPage();
        page.PaintOn(painter, QPoint(), selection);
    }
    return painter.end();
}

bool PrintPage(CChantPage& page, const tagRect* selection, QWidget* parent)
{
    QPrinter& printer = PrinterForPage(page);
    if (HavePrinters()) {
        QPrintDialog dialog(&printer, parent);
        // A chant is one page: there is no range to choose.
        dialog.setMinMax(1, 1);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
        dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
        dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
        if (dialog.exec() != QDialog::Accepted)
            return false;
    } else if (!ChoosePdfFile(printer, page, parent)) {
        return false;
    }
    const QString target = printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
    const bool printed = PrintPageOn(page, selection, printer);
    // The next print asks for its file again.
    if (!HavePrinters())
        printer.setOutputFileName(QString());
    if (!printed)
        QMessageBox::warning(parent, QStringLiteral("Print"), QStringLiteral("The page could not be printed on %1.").arg(target));
    return printed;
}

void PreviewPage(CChantPage& page, const tagRect* selection, QWidget* parent)
{
    QPrintPreviewDialog preview(&PrinterForPage(page), parent);
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested,
                     [&page, selection](QPrinter* printer) { PrintPageOn(page, selection, *printer); });
    preview.exec();
}

} // namespace neumora
