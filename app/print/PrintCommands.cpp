#include "PrintCommands.h"


#include "AppPrinter.h"
#include "CommandIds.h"
#include "ChantPage.h"
#include "MyPageSetup.h"
#include "NMADoc.h"
#include "NMAView.h"
#include "PageFit.h"
#include "PagePrinter.h"

#include <QAction>
#include <QMessageBox>
#include <QScopeGuard>
#include <QWidget>

namespace neumora {

CPrintCommands::CPrintCommands(QWidget* window, const IFilePlaces* places)
    : CActiveViewCommands(window)
    , m_pPlaces(places)
{
    CCommandTable& t = m_commandTable;
    t.Add(ID_FILE_PRINT, this, &CPrintCommands::OnFilePrint, &CPrintCommands::OnUpdateWithDocument);
    t.Add(ID_FILE_PRINT_PREVIEW, this, &CPrintCommands::OnFilePrintPreview, &CPrintCommands::OnUpdateWithDocument);
    t.Add(ID_FILE_PRINT_SETUP, this, &CPrintCommands::OnFilePrintSetup, &CPrintCommands::OnUpdateWithDocument);
    t.Add(ID_VIEW_FIT_ON_ONE_PAGE, this, &CPrintCommands::OnFitOnOnePage, &CPrintCommands::OnUpdateWithDocument);
}

void CPrintCommands::SetActive(CNMAView* view, CNMADoc* doc)
{
    CActiveViewCommands::SetActive(view, doc);
    if (doc)
        UpdatePrinterDefaults(PaperOfDocument(*doc));
}

// Prints what the view shows, with its own staff lines and selection; without a chant view the
// page is laid out for the occasion, as a screen would lay it out.
template <class Action> void CPrintCommands::WithPage(Action action)
{
    if (!ActiveDocument())
        return;
    if (CNMAView* view = ActiveView()) {
        action(view->Page(), view->SelectionBand());
        return;
    }
    CChantPage page(ActiveDocument());
    page.LayoutPage();
    action(page, nullptr);
}

void CPrintCommands::OnFilePrint()
{
    WithPage([this](CChantPage& page, const tagRect* selection) { PrintPage(page, selection, Window(), m_pPlaces); });
}

void CPrintCommands::OnFilePrintPreview()
{
    WithPage([this](CChantPage& page, const tagRect* selection) { PreviewPage(page, selection, Window()); });
}

void CPrintCommands::OnFilePrintSetup()
{
    if (!ActiveDocument())
        return;
    CNMAView* view = ActiveView();
    // One undo step for the new page, made by the view that shows it, opened only once the dialog
    // is accepted, so that nothing done while it ran is taken into it.
    CEditScope* scope = nullptr;
    const auto end = qScopeGuard([&] {
        if (scope)
            view->Editor().EndEdit(scope);
    });
    const auto accepted = [&] {
        if (view)
            scope = view->Editor().BeginEdit(QStringLiteral("Page Setup"));
    };
    if (!RunPageSetup(*ActiveDocument(), Window(), accepted))
        return;
    // The view rebuilds its whole layout for the new page.
    if (view)
        view->ApplySettings();
}

void CPrintCommands::OnFitOnOnePage()
{
    CNMADoc* doc = ActiveDocument();
    CNMAView* view = ActiveView();
    if (!doc || !view)
        return;
    const int size = LargestNoteSizeOnOnePage(*doc);
    if (size == 0) {
        QMessageBox::information(Window(), QStringLiteral("Fit Chant on One Page"),
                                 QStringLiteral("The chant does not fit on one page at any note size from 8 points up."));
        return;
    }
    CEditScope* scope = view->Editor().BeginEdit(QStringLiteral("Fit Chant on One Page"));
    ScaleToNoteSize(*doc, size);
    view->ApplySettings();
    view->Editor().EndEdit(scope);
}

} // namespace neumora
