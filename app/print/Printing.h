#pragma once
// Printing, print preview and page setup from the printing module (libneumora_printing.so), which
// brings Qt's print support and the system's printing libraries: loaded at the first of these
// commands, so that a start which prints nothing loads none of them.
#include "PaperSizes.h"

#include <QString>

#include <functional>

class CChantPage;
class CNMADoc;
struct tagRect;
class QPrinter;
class QWidget;

namespace neumora {

class IFilePlaces;

// The document's page information, as page setup and printing read it.
PagePaper PaperOfDocument(const CNMADoc& doc);

// What the module does: PrintPage and PreviewPage (PagePrinter.h), RunPageSetup (MyPageSetup.h) and
// UpdatePrinterDefaults (AppPrinter.h) on the application's printer.
class IPrinting {
public:
    virtual ~IPrinting() = default;
    virtual bool Print(CChantPage& page, const tagRect* selection, QWidget* parent, const IFilePlaces* places) = 0;
    virtual void Preview(CChantPage& page, const tagRect* selection, QWidget* parent) = 0;
    virtual bool PageSetup(CNMADoc& doc, QWidget* parent, const std::function<void()>& accepted) = 0;
    virtual void FollowPaper(const PagePaper& paper) = 0;
    // The application's printer, for the tests of the commands.
    virtual QPrinter& Printer() = 0;
};

// The module, loaded at the first call; null with the reason in *error when it is missing.
IPrinting* Printing(QString* error = nullptr);
// Whether the module has been loaded in this process.
bool PrintingLoaded();

} // namespace neumora
