#pragma once
// Page setup for one chant: the platform's page-setup dialog opened on the document's paper,
// orientation and margins, and their way back into the document once the dialog is confirmed.
#include "PaperSizes.h"
#include "Printing.h"

#include <QPageSetupDialog>
#include <QPrinter>

#include <functional>

class CNMADoc;

namespace neumora {

// Holds the dialog's printer, which must exist before the dialog is built on it.
struct CMyPageSetupPrinter {
    explicit CMyPageSetupPrinter(const PagePaper& info);
    QPrinter m_printer;
};

class CMyPageSetup : private CMyPageSetupPrinter, public QPageSetupDialog {
public:
    // Opens on the default printer with the chant's paper size and orientation, and its margins
    // as thousandths of an inch.
    explicit CMyPageSetup(const PagePaper& info, QWidget* parent = nullptr);

    // After the dialog was confirmed: writes the paper size code, orientation and margins into info
    // and returns the paper's width and height, all in hundredths of an inch.
    QSize GetPageInfo(PagePaper& info) const;

    QPrinter& DialogPrinter() { return m_printer; }
    const QPrinter& DialogPrinter() const { return m_printer; }

private:
    void ShowCustomPaper();
};

// What a confirmed page setup does: the application's printer becomes the dialog's, the document
// takes the paper, orientation, margins and page size, and is marked modified. The caller then
// rebuilds the document's active view.
void ApplyPageSetup(CNMADoc& doc, const CMyPageSetup& dialog);

// The Page Setup command for doc: shows the dialog modally; true when it was confirmed and applied,
// false (nothing changed) when it was cancelled. accepted runs once the dialog has closed with OK,
// before the page changes: where the caller opens its undo step.
bool RunPageSetup(CNMADoc& doc, QWidget* parent, const std::function<void()>& accepted = {});

} // namespace neumora
