#pragma once
// The Options command of the active chant view, for the main window's command router.
#include "ActiveViewCommands.h"
#include "ViewSwitches.h"

class CNMAView;
class QAction;
class QWidget;

namespace neumora {

class COptionsCommand : public CActiveViewCommands {
    Q_OBJECT
public:
    explicit COptionsCommand(QWidget* window);

    void OnOptions();

private:
    void OnUpdateOptions(QAction* action);
};

// Runs the Options sheet on the view's document and switches; on OK the view takes the new settings
// and lays its page out again. Answers whether OK was pressed.
bool OnOptions(CNMAView& view, QWidget* parent);

tagViewSwitches GetViewSwitches(const CNMAView& view);
void SetViewSwitches(CNMAView& view, const tagViewSwitches& switches);

} // namespace neumora
