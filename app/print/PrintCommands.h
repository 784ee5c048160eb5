#pragma once
// The print commands of the active chant window, Print, Print Preview and Page Setup, for the main
// window's command router. Activating a chant window also makes the application's printer follow
// that chant's paper.
#include "CommandTable.h"

#include <QObject>
#include <QPointer>

class CNMADoc;
class QAction;
class QWidget;

namespace neumora {

class CPrintCommands : public QObject, public ICommandTarget {
    Q_OBJECT
public:
    explicit CPrintCommands(QWidget* window);

    // The view and document of the window just activated, or none.
    void SetActive(QWidget* view, CNMADoc* doc);

    CCommandTable& CommandTable() override { return m_commandTable; }

    void OnFilePrint();
    void OnFilePrintPreview();
    void OnFilePrintSetup();

private:
    void OnUpdateWithDocument(QAction* action);
    template <class Action> void WithPage(Action action);

    QWidget* m_window;
    CCommandTable m_commandTable;
    QPointer<QWidget> m_view;
    QPointer<CNMADoc> m_doc;
};

} // namespace neumora
