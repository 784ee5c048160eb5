/*
 * Sends a laid-out chant to the application's printer or to a print preview. Both commands warn of
 * notes that do not fit, fetch the shared printer set up for the chant's paper, and end in
 * PrintPageOn, the one routine that draws. Printing lets the user adjust that printer, or name a
 * PDF file, before drawing starts; the preview calls the routine back whenever it needs its pages.
 */
#include "PagePrinter.h"

#include "AppPrinter.h"
#include "ChantPage.h"
#include "FilePlaces.h"
#include "MyPageSetup.h"
#include "NMADoc.h"
#include "PagePainting.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <algorithm>

namespace neumora {

namespace {

QPrinter& PrinterForPage(CChantPage& page)
{
    QPrinter& printer = AppPrinter();
    PreparePrinterForPage(printer, PaperOfDocument(*page.GetDocument()));
    return printer;
}

// Without a printer the page goes into a PDF file; false when the user chose none.
bool ChoosePdfFile(QPrinter& printer, const CChantPage& page, QWidget* parent, const IFilePlaces* places)
{
    const CNMADoc* doc = page.GetDocument();
    const QString file = QFileDialog::getSaveFileName(parent, QStringLiteral("Print to File"),
        places ? places->ProposedPath(doc, QStringLiteral("pdf")) : PdfFileNameFor(doc->m_notation.m_strTitle),
        QStringLiteral("PDF Files (*.pdf)"));
    if (file.isEmpty())
        return false;
    if (places)
        places->ChosenFile(file);
    // Qt switches to PDF by itself only for a name ending in .pdf, so the format is set here for a
    // name typed otherwise.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    return true;
}

void WarnOfNotesBeyondPage(const CChantPage& page, QWidget* parent)
{
    if (const QString cut = NotesBeyondPageMessage(page); !cut.isEmpty())
        QMessageBox::warning(parent, QStringLiteral("Neumora"), cut + u'.');
}

} // namespace

bool PrintPageOn(CChantPage& page, const tagRect* selection, QPrinter& printer)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // A printer that makes its own copies gets the pages once; otherwise 3 copies of 2 pages go
    // out as 1 2 1 2 1 2.
    const int copies = printer.supportsMultipleCopies() ? 1 : qMax(1, printer.copyCount());
    // The dialog's range counts from 1; 0 to 0 is every page.
    const int pages = page.PageCount();
    const bool range = printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0;
    const int first = range ? std::clamp(printer.fromPage(), 1, pages) - 1 : 0;
    // The end is held between the first page and the last: of 5 pages, 2 to 9 prints 2 to 5, and 4
    // to 2 prints page 4 alone. An end of 0 runs to the last page.
    const int last = range ? std::clamp(printer.toPage() > 0 ? printer.toPage() : pages, first + 1, pages) - 1 : pages - 1;
    bool started = false;
    for (int copy = 0; copy < copies; ++copy) {
        for (int p = first; p <= last; ++p) {
            // Starting the painter has already opened the first sheet, so a new one is asked for
            // before each later page, including the first page of a further copy.
            if (started && !printer.newPage())
                return false;
            started = true;
            PaintChantPage(page, painter, QPoint(), selection, p);
        }
    }
    return painter.end();
}

bool PrintPage(CChantPage& page, const tagRect* selection, QWidget* parent, const IFilePlaces* places)
{
    WarnOfNotesBeyondPage(page, parent);
    QPrinter& printer = PrinterForPage(page);
    if (HavePrinters()) {
        QPrintDialog dialog(&printer, parent);
        dialog.setMinMax(1, page.PageCount());
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, page.PageCount() > 1);
        dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
        dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
        if (dialog.exec() != QDialog::Accepted)
            return false;
    } else if (!ChoosePdfFile(printer, page, parent, places)) {
        return false;
    }
    // Taken before the file name is cleared below, so that the warning can still name the file.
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
    WarnOfNotesBeyondPage(page, parent);
    QPrintPreviewDialog preview(&PrinterForPage(page), parent);
    // May run several times while the preview is open; page and selection must stay valid until
    // exec returns.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested,
                     [&page, selection](QPrinter* printer) { PrintPageOn(page, selection, *printer); });
    preview.exec();
}

} // namespace neumora
