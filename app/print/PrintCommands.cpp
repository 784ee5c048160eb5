#include "PrintCommands.h"

#include "AppPrinter.h"
#include "CommandIds.h"
#include "ChantPage.h"
#include "MyPageSetup.h"
#include "NMADoc.h"
#include "NMAView.h"
#include "PagePrinter.h"

#include <QAction>
#include <QScopeGuard>
#include <QWidget>

namespace neumora {

CPrintCommands::CPrintCommands(QWidget* window)
    : QObject(window)
    , m_window(window)
{
    CCommandTable& t = m_commandTable;
    t.Add(ID_FILE_PRINT, this, &CPrintCommands::OnFilePrint, &CPrintCommands::OnUpdateWithDocument);
    t.Add(ID_FILE_PRINT_PREVIEW, this, &CPrintCommands::OnFilePrintPreview, &CPrintCommands::OnUpdateWithDocument);
    t.Add(ID_FILE_PRINT_SETUP, this, &CPrintCommands::OnFilePrintSetup, &CPrintCommands::OnUpdateWithDocument);
}

void CPrintCommands::OnUpdateWithDocument(QAction* action)
{
    action->setEnabled(m_doc != nullptr);
}

void CPrintCommands::SetActive(QWidget* view, CNMADoc* doc)
{
    m_view = view;
    m_doc = doc;
    if (doc)
        UpdatePrinterDefaults(PaperOfDocument(*doc));
}

// Prints what the view shows, with its own staff lines and selection; without a chant view the
// page is laid out for the occasion, as a screen would lay it out.
template <class Action> void CPrintCommands::WithPage(Action action)
{
    if (!m_doc)
        return;
    if (auto* view = qobject_cast<CNMAView*>(m_view.data())) {
        action(view->Page(), view->SelectionBand());
        return;
    }
    CChantPage page(m_doc);
    page.LayoutPage();
    action(page, nullptr);
}

void CPrintCommands::OnFilePrint()
{
    WithPage([this](CChantPage& page, const tagRect* selection) { PrintPage(page, selection, m_window); });
}

void CPrintCommands::OnFilePrintPreview()
{
    WithPage([this](CChantPage& page, const tagRect* selection) { PreviewPage(page, selection, m_window); });
}

void CPrintCommands::OnFilePrintSetup()
{
    if (!m_doc)
        return;
    auto* view = qobject_cast<CNMAView*>(m_view.data());
    // One undo step for the new page, made by the view that shows it.
    CEditScope* scope = view ? view->Editor().BeginEdit(QStringLiteral("Page Setup")) : nullptr;
    const auto end = qScopeGuard([&] {
        if (scope)
            view->Editor().EndEdit(scope);
    });
    if (!RunPageSetup(*m_doc, m_window))
        return;
    // The view rebuilds its whole layout for the new page.
    if (view)
        view->ApplySettings();
}

} // namespace neumora
