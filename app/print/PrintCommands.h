#pragma once
// The print commands of the active chant window, Print, Print Preview, Page Setup, Fit Chant on One
// Page and the export of its pages as PDF or pictures, for the main window's command router. Activating a chant window also makes the application's printer follow
// that chant's paper.
#include "ActiveViewCommands.h"
#include "PaperSizes.h"

#include <optional>

namespace neumora {

class IFilePlaces;
class IPrinting;

class CPrintCommands : public CActiveViewCommands {
    Q_OBJECT
public:
    // places, when given, say where a PDF printed without a printer is proposed.
    explicit CPrintCommands(QWidget* window, const IFilePlaces* places = nullptr);

    void SetActive(CNMAView* view, CNMADoc* doc) override;

    void OnFilePrint();
    void OnFilePrintPreview();
    void OnFilePrintSetup();
    // Every page into a PDF file, or as PNG or SVG pictures of a file a page, as --export writes them.
    void OnExportPdf();
    void OnExportPicture();
    // The chant's sizes scaled to the largest note size at which it stands on one page, as one
    // undo step; the user is told when no size from 8 points up will do.
    void OnFitOnOnePage();

private:
    template <class Action> void WithPage(Action action);
    void ExportPages(const QString& title, const QStringList& filters);
    // The printing module, loaded at the first command that needs it; null (the user told) when it
    // is missing.
    IPrinting* LoadPrinting();

    const IFilePlaces* m_pPlaces;
    // The paper of the chant activated last, while the printing module is not loaded yet.
    std::optional<PagePaper> m_pendingPaper;
};

} // namespace neumora
