// The printing module's entry: the program loads it, and Qt's print support with the system's
// printing libraries, at the first Print, Print Preview or Page Setup.
#include "AppPrinter.h"
#include "MyPageSetup.h"
#include "PagePrinter.h"
#include "Printing.h"
#include "RawFontSource.h"

#include <QtGlobal>

#include <memory>

namespace {

class CPrinting : public neumora::IPrinting {
public:
    bool Print(CChantPage& page, const tagRect* selection, QWidget* parent, const neumora::IFilePlaces* places) override
    {
        return neumora::PrintPage(page, selection, parent, places);
    }
    void Preview(CChantPage& page, const tagRect* selection, QWidget* parent) override
    {
        neumora::PreviewPage(page, selection, parent);
    }
    bool PageSetup(CNMADoc& doc, QWidget* parent, const std::function<void()>& accepted) override
    {
        return neumora::RunPageSetup(doc, parent, accepted);
    }
    void FollowPaper(const neumora::PagePaper& paper) override { neumora::UpdatePrinterDefaults(paper); }
    QPrinter& Printer() override { return neumora::AppPrinter(); }
};

} // namespace

extern "C" Q_DECL_EXPORT neumora::IPrinting* NeumoraPrinting()
{
    // The module has a copy of the layout of its own, hidden from the program's: it draws its pages
    // with fonts of its own, from the source the editor installs too.
    static const bool fonts = [] {
        CFontSource::Install(std::make_unique<CRawFontSource>());
        return true;
    }();
    Q_UNUSED(fonts);
    static CPrinting printing;
    return &printing;
}
