/*
 * Keeps the one shared QPrinter and fits printers to a chant's paper. UpdatePrinterDefaults alters
 * size and orientation within the shared printer's current layout, while PreparePrinterForPage
 * gives the printer it is handed a whole new layout.
 */
#include "AppPrinter.h"

#include <QPrinter>
#include <QPrinterInfo>

#include <memory>

namespace neumora {

QPrinter& AppPrinter()
{
    // Runs once, on the first call, so a printer installed later does not change the output format
    // chosen here.
    static const std::unique_ptr<QPrinter> printer = [] {
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        if (!HavePrinters())
            p->setOutputFormat(QPrinter::PdfFormat);
        return p;
    }();
    return *printer;
}

bool HavePrinters()
{
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

void UpdatePrinterDefaults(const PagePaper& paper)
{
    QPrinter& printer = AppPrinter();
    QPageLayout layout = printer.pageLayout();
    layout.setPageSize(PageSizeOfPaper(paper));
    layout.setOrientation(OrientationFromCode(paper.orientation));
    printer.setPageLayout(layout);
}

void PreparePrinterForPage(QPrinter& printer, const PagePaper& paper)
{
    // The layout goes in before setFullPage, because the full-page mode is part of the layout and
    // a later setPageLayout could undo it.
    printer.setPageLayout(PageLayoutForPaper(paper));
    // The drawing pass places the page itself, from the paper's top-left corner.
    printer.setFullPage(true);
    printer.setFromTo(1, 1);
}

} // namespace neumora
