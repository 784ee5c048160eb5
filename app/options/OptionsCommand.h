#pragma once
// The Options command of the active chant view, for the main window's command router.
#include "CommandTable.h"
#include "ViewSwitches.h"

#include <QObject>
#include <QPointer>

class CNMAView;
class QAction;
class QWidget;

namespace neumora {

class COptionsCommand : public QObject, public ICommandTarget {
    Q_OBJECT
public:
    explicit COptionsCommand(QWidget* window);

    // The view of the window just activated, or none.
    void SetActive(QWidget* view);

    CCommandTable& CommandTable() override { return m_commandTable; }

    void OnOptions();

private:
    void OnUpdateOptions(QAction* action);
    CNMAView* ActiveView() const;

    QWidget* m_window;
    CCommandTable m_commandTable;
    QPointer<QWidget> m_view;
};

// Runs the Options sheet on the view's document and switches; on OK the view takes the new settings
// and lays its page out again. Answers whether OK was pressed.
bool OnOptions(CNMAView& view, QWidget* parent);

tagViewSwitches GetViewSwitches(const CNMAView& view);
void SetViewSwitches(CNMAView& view, const tagViewSwitches& switches);

} // namespace neumora
