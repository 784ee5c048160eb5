#include "ChildFrame.h"

#include "NMADoc.h"
#include "NMAView.h"
#include "ViewFactory.h"

#include <QCloseEvent>

namespace neumora {

CChildFrame::CChildFrame(CNMADoc* doc, std::function<bool(CChildFrame*)> canClose, IViewHost* host, QWidget* parent)
    : QMdiSubWindow(parent)
    , m_doc(doc)
    , m_canClose(std::move(canClose))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWidget(CreateChantView(doc, this, host));
    setWindowModified(doc->IsModified());
    connect(doc, &CNMADoc::modifiedChanged, this, &QWidget::setWindowModified);
}

CChildFrame::~CChildFrame()
{
    // The view goes first, while its document surely still exists.
    delete widget();
}

CNMAView* CChildFrame::View() const
{
    return qobject_cast<CNMAView*>(widget());
}

void CChildFrame::CloseWithoutAsking()
{
    m_bAsk = false;
    close();
}

void CChildFrame::closeEvent(QCloseEvent* event)
{
    if (m_bAsk && m_canClose && !m_canClose(this)) {
        event->ignore();
        return;
    }
    QMdiSubWindow::closeEvent(event);
}

} // namespace neumora
