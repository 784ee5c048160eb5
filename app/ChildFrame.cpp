#include "ChildFrame.h"

#include "NMADoc.h"
#include "NMAView.h"
#include "ViewFactory.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>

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
    // Qt gives the window menu's Close the platform's close keys, Ctrl+W among them; that key is
    // File > Close, and a key claimed twice does nothing at all. The window keeps Ctrl+F4.
    if (QMenu* menu = systemMenu()) {
        const QKeySequence fileClose(Qt::CTRL | Qt::Key_W);
        for (QAction* action : menu->actions()) {
            QList<QKeySequence> keys = action->shortcuts();
            if (keys.removeAll(fileClose) > 0)
                action->setShortcuts(keys);
        }
    }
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
    // Lowered before close(), which runs closeEvent before it returns; set afterwards, it would
    // come too late to skip the question.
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
