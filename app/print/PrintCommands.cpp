#include "PrintCommands.h"

#include "ChantPage.h"
#include "CommandIds.h"
#include "FilePlaces.h"
#include "NMADoc.h"
#include "NMAView.h"
#include "PageExport.h"
#include "PageFit.h"
#include "Printing.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QMainWindow>
#include <QMessageBox>
#include <QScopeGuard>
#include <utility>
#include <QStatusBar>
#include <QWidget>

#include <algorithm>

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
    t.Add(ID_FILE_EXPORT_PDF, this, &CPrintCommands::OnExportPdf, &CPrintCommands::OnUpdateWithDocument);
    t.Add(ID_FILE_EXPORT_PICTURE, this, &CPrintCommands::OnExportPicture, &CPrintCommands::OnUpdateWithDocument);
}

void CPrintCommands::SetActive(CNMAView* view, CNMADoc* doc)
{
    CActiveViewCommands::SetActive(view, doc);
    if (!doc)
        return;
    if (PrintingLoaded())
        Printing()->FollowPaper(PaperOfDocument(*doc));
    else
        m_pendingPaper = PaperOfDocument(*doc);
}

IPrinting* CPrintCommands::LoadPrinting()
{
    QString error;
    IPrinting* printing = Printing(&error);
    if (!printing) {
        QMessageBox::warning(Window(), QStringLiteral("Print"), error);
        return nullptr;
    }
    // The printer is made with the paper of the chant activated last.
    if (const std::optional<PagePaper> paper = std::exchange(m_pendingPaper, std::nullopt))
        printing->FollowPaper(*paper);
    return printing;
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
    IPrinting* printing = LoadPrinting();
    if (!printing)
        return;
    WithPage([this, printing](CChantPage& page, const tagRect* selection) { printing->Print(page, selection, Window(), m_pPlaces); });
}

void CPrintCommands::OnFilePrintPreview()
{
    IPrinting* printing = LoadPrinting();
    if (!printing)
        return;
    WithPage([this, printing](CChantPage& page, const tagRect* selection) { printing->Preview(page, selection, Window()); });
}

void CPrintCommands::OnFilePrintSetup()
{
    if (!ActiveDocument())
        return;
    IPrinting* printing = LoadPrinting();
    if (!printing)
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
    if (!printing->PageSetup(*ActiveDocument(), Window(), accepted))
        return;
    // The view rebuilds its whole layout for the new page.
    if (view)
        view->ApplySettings();
}

void CPrintCommands::OnExportPdf()
{
    ExportPages(QStringLiteral("Export PDF"), {QStringLiteral("PDF Files (*.pdf)")});
}

void CPrintCommands::OnExportPicture()
{
    ExportPages(QStringLiteral("Export Picture"), {QStringLiteral("PNG Pictures (*.png)"), QStringLiteral("SVG Pictures (*.svg)")});
}

void CPrintCommands::ExportPages(const QString& title, const QStringList& filters)
{
    CNMADoc* doc = ActiveDocument();
    if (!doc)
        return;
    // A filter's suffix, "png" of "PNG Pictures (*.png)": a name typed without one gets the suffix of
    // the type chosen.
    const auto suffixOf = [](const QString& filter) { return filter.section(QStringLiteral("*."), 1).chopped(1); };
    const QString suffix = suffixOf(filters.first());
    QFileDialog dialog(Window(), title,
        m_pPlaces ? m_pPlaces->ProposedPath(doc, suffix) : PdfFileNameFor(doc->m_notation.m_strTitle).chopped(3) + suffix,
        filters.join(QStringLiteral(";;")));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(suffix);
    // The name shown takes the type chosen too, where it still has another type's suffix.
    connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& filter) {
        const QString chosen = suffixOf(filter);
        dialog.setDefaultSuffix(chosen);
        const QFileInfo shown(dialog.selectedFiles().value(0));
        if (shown.suffix() != chosen && std::any_of(filters.begin(), filters.end(), [&](const QString& f) { return suffixOf(f) == shown.suffix(); }))
            dialog.selectFile(shown.completeBaseName() + u'.' + chosen);
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().first();
    if (m_pPlaces)
        m_pPlaces->ChosenFile(path);
    WithPage([&](CChantPage& page, const tagRect*) {
        QStringList files;
        const ExportResult result = ExportPage(page, path, kExportPngDpi, kAllPictures, &files);
        if (!result.ok) {
            QMessageBox::warning(Window(), title, result.message.endsWith(u'.') ? result.message : result.message + u'.');
            return;
        }
        if (const QString cut = NotesBeyondPageMessage(page); !cut.isEmpty())
            QMessageBox::warning(Window(), title, cut + u'.');
        // A picture a page: the files are named, as the user chose only the first part of their names.
        if (auto* main = qobject_cast<QMainWindow*>(Window()); main && files.size() > 1) {
            QStringList names;
            for (const QString& file : files)
                names << QFileInfo(file).fileName();
            main->statusBar()->showMessage(QStringLiteral("Wrote %1").arg(names.join(QStringLiteral(", "))));
        }
    });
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
