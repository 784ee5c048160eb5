#pragma once
// The print commands of the active chant window, Print, Print Preview and Page Setup, for the main
// window's command router. Activating a chant window also makes the application's printer follow
// that chant's paper.
#include "ActiveViewCommands.h"

namespace neumora {

class CPrintCommands : public CActiveViewCommands {
    Q_OBJECT
public:
    explicit CPrintCommands(QWidget* window);

    void SetActive(CNMAView* view, CNMADoc* doc) override;

    void OnFilePrint();
    void OnFilePrintPreview();
    void OnFilePrintSetup();

private:
    template <class Action> void WithPage(Action action);
};

} // namespace neumora
