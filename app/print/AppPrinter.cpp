#include "AppPrinter.h"

#include <QPrinter>
#include <QPrinterInfo>

#include <memory>
#include <utility>
#include <optional>

namespace neumora {
namespace {

// Made at the first print, preview or page setup: a printer loads the system's printing
// libraries, which a start that prints nothing should not wait for.
std::unique_ptr<QPrinter>& ThePrinter()
{
    static std::unique_ptr<QPrinter> printer;
    return printer;
}

// The paper of the chant activated last while there was no printer yet.
std::optional<PagePaper>& PendingPaper()
{
    static std::optional<PagePaper> paper;
    return paper;
}

void ApplyPaper(QPrinter& printer, const PagePaper& paper)
{
    QPageLayout layout = printer.pageLayout();
    layout.setPageSize(PageSizeOfPaper(paper));
    layout.setOrientation(OrientationFromCode(paper.orientation));
    printer.setPageLayout(layout);
}

} // namespace

QPrinter& AppPrinter()
{
    std::unique_ptr<QPrinter>& printer = ThePrinter();
    if (!printer) {
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        if (!HavePrinters())
            printer->setOutputFormat(QPrinter::PdfFormat);
        if (const std::optional<PagePaper> paper = std::exchange(PendingPaper(), std::nullopt))
            ApplyPaper(*printer, *paper);
    }
    return *printer;
}

bool HavePrinters()
{
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

void UpdatePrinterDefaults(const PagePaper& paper)
{
    if (ThePrinter())
        ApplyPaper(*ThePrinter(), paper);
    else
        PendingPaper() = paper;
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
