#pragma once
// The print commands of the active chant window, Print, Print Preview and Page Setup, as slots the
// main window's command router finds by name. Activating a chant window also makes the
// application's printer follow that chant's paper.
#include <QObject>
#include <QPointer>

class CNMADoc;
class QWidget;

namespace neumora {

class CPrintCommands : public QObject {
    Q_OBJECT
public:
    explicit CPrintCommands(QWidget* window);

    // The view and document of the window just activated, or none.
    void SetActive(QWidget* view, CNMADoc* doc);

public slots:
    void OnFilePrint();
    void OnFilePrintPreview();
    void OnFilePrintSetup();

private:
    template <class Action> void WithPage(Action action);

    QWidget* m_window;
    QPointer<QWidget> m_view;
    QPointer<CNMADoc> m_doc;
};

} // namespace neumora
