// The window of one chant inside the main window: one view of one document.
#pragma once

#include <QMdiSubWindow>

#include <functional>

class CNMADoc;
class CNMAView;
class IViewHost;

namespace neumora {

class CChildFrame : public QMdiSubWindow {
    Q_OBJECT
public:
    // canClose is asked before the window closes (it asks about unsaved changes when this is
    // the document's last window) and may refuse. host is the main window the view is shown in.
    CChildFrame(CNMADoc* doc, std::function<bool(CChildFrame*)> canClose, IViewHost* host, QWidget* parent = nullptr);
    ~CChildFrame() override;

    CNMADoc* Document() const { return m_doc; }
    CNMAView* View() const;

    // Closes without asking: the caller has settled the document's unsaved changes.
    void CloseWithoutAsking();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    CNMADoc* m_doc;
    std::function<bool(CChildFrame*)> m_canClose;
    bool m_bAsk = true;
};

} // namespace neumora
