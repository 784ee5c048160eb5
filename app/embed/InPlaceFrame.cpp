#include "InPlaceFrame.h"

#include "CommandRouter.h"
#include "Commands.h"
#include "ContextHelp.h"
#include "DocManager.h"
#include "DocumentEdits.h"
#include "ForeignWindow.h"
#include "FrameCommands.h"
#include "InPlaceGeometry.h"
#include "InputBarFactory.h"
#include "MidiInput.h"
#include "Menus.h"
#include "NMADoc.h"
#include "NMASrvrItem.h"
#include "NMAView.h"
#include "OptionsCommand.h"
#include "ResizeBar.h"
#include "ViewFactory.h"

#include <QAction>
#include <QCloseEvent>
#include <QDockWidget>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QToolBar>
#include <QUndoStack>

namespace neumora {

CInPlaceFrame::CInPlaceFrame(CDocManager& docs, CNMADoc* doc, const QString& path, std::function<void(int)> ended)
    : m_docs(docs)
    , m_pDoc(doc)
    , m_strPath(path)
    , m_ended(std::move(ended))
{
    setWindowTitle(m_docs.Title(doc) + QStringLiteral(" - Neumora"));
    m_commands = new CCommands(this, AcceleratorTable::InPlace);
    m_contextHelp = new CContextHelp(this);
    ConnectCommands();
    m_router = new CCommandRouter(*m_commands, this);
    m_options = new COptionsCommand(this);
    for (QMenu* menu : BuildInPlaceMenus(*m_commands, this)) {
        menuBar()->addMenu(menu);
        connect(menu, &QMenu::aboutToShow, m_router, &CCommandRouter::UpdateCommands);
    }
}

CInPlaceFrame::~CInPlaceFrame()
{
    disconnect(m_pDoc, nullptr, this, nullptr);
}

bool CInPlaceFrame::OnCreate()
{
    m_wndResizeBar = new CResizeBar(this);
    setCentralWidget(m_wndResizeBar);
    m_pView = CreateChantView(m_pDoc, m_wndResizeBar, this);
    if (!m_pView)
        return false;
    // The object's rectangle is the page at the container's zoom: nothing to scroll, no frame.
    m_pView->setFrameShape(QFrame::NoFrame);
    m_pView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_wndResizeBar->SetObject(m_pView);
    connect(m_wndResizeBar, &CResizeBar::roomChanged, this, &CInPlaceFrame::OnSetItemRects);
    connect(m_wndResizeBar, &CResizeBar::sizeChild, this, [this](const QRect& rect) {
        m_hold.Run([this, rect] { OnSizeChild(rect); });
    });
    // An undone resize, or Options, may give the page another size: the object follows it.
    connect(&CDocumentEdits::Of(m_pDoc).Stack(), &QUndoStack::indexChanged, this, &CInPlaceFrame::OnSetItemRects);
    m_options->SetActive(m_pView, m_pDoc);
    m_router->SetTargets({m_pView, m_options, this});
    m_pView->setFocus();
    return true;
}

bool CInPlaceFrame::OnCreateControlBars(std::function<void()> destroyMainInputBar)
{
    // Toolbar 4: Cut, Copy and Paste, whose commands come to this frame.
    m_wndToolBar = new QToolBar(QStringLiteral("Standard"), this);
    m_wndToolBar->setObjectName(QStringLiteral("Standard"));
    m_wndToolBar->setIconSize(QSize(16, 16));
    for (int id : {ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE})
        m_wndToolBar->addAction(m_commands->Action(id));
    addToolBar(Qt::TopToolBarArea, m_wndToolBar);
    connect(m_wndToolBar, &QToolBar::visibilityChanged, m_router, &CCommandRouter::UpdateCommands);

    m_wndInputBar = CreateInputBar(this);
    if (!m_wndInputBar)
        return false;
    addDockWidget(Qt::TopDockWidgetArea, m_wndInputBar);
    m_wndInputBar->setFloating(true);
    connect(m_wndInputBar, &QDockWidget::visibilityChanged, m_router, &CCommandRouter::UpdateCommands);
    // The main window's bar goes for the rest of the run: views now hear only from this one.
    if (destroyMainInputBar)
        destroyMainInputBar();
    return true;
}

void CInPlaceFrame::Embed(CForeignWindow& container)
{
    m_container = &container;
    connect(&container, &CForeignWindow::containerGone, this, [this] {
        // Whatever was typed goes into the container's storage; there is no window left to stay in.
        m_container = nullptr;
        if (!m_bEnded && !OnDeactivate())
            m_ended(1);
    });
    // A container that leaves its client filling it (it never sizes the client itself) is followed;
    // one that places the client (tabbed, below its tabs) sizes it too.
    connect(&container, &CForeignWindow::containerResized, this, [this](const QSize& size) {
        if (windowHandle() && windowHandle()->parent() == m_container->Window() && geometry() == QRect(QPoint(), m_sizeContainer))
            resize(size);
        m_sizeContainer = size;
    });
    // Made as the container's child, so that the container hears of a new client window.
    winId();
    windowHandle()->setParent(container.Window());
    if (const std::optional<QRect> rect = container.ScreenRect()) {
        m_sizeContainer = rect->size();
        setGeometry(QRect(QPoint(), rect->size()));
    }
    show();
    PlaceInputBar();
    m_wndInputBar->show();
    // The view introduces itself to the input bar with its clef.
    m_pView->OnActivateView(true);
}

void CInPlaceFrame::PlaceInputBar()
{
    // Beside the container, where it covers neither the object nor the container's own bars; at
    // the screen's corner when there is no room there.
    const std::optional<QRect> rect = m_container ? m_container->ScreenRect() : std::nullopt;
    const QScreen* screen = QGuiApplication::primaryScreen();
    QPoint at(0, 0);
    if (rect && screen) {
        const QPoint beside(rect->right() + 1 + 4, rect->top());
        if (beside.x() + m_wndInputBar->sizeHint().width() <= screen->geometry().right())
            at = beside;
    }
    m_wndInputBar->move(at);
}

QAction* CInPlaceFrame::CommandAction(int id)
{
    return m_commands->Action(id);
}

CInputBarLink* CInPlaceFrame::InputBar()
{
    return dynamic_cast<CInputBarLink*>(m_wndInputBar);
}

void CInPlaceFrame::ConnectCommands()
{
    CCommandTable& t = m_commandTable;
    t.Add(ID_CANCEL_INPLACE, [this] { OnDeactivate(); });
    AddFrameCommands(t, this, *m_contextHelp, {[this] { return m_wndToolBar; }, [this] { return m_wndInputBar; }});
}

void CInPlaceFrame::OnMidiData(uint32_t packed)
{
    if (m_pView)
        m_pView->Controller().OnMidiNote(CMidiInput::KeyOf(packed));
}

void CInPlaceFrame::OnSetItemRects()
{
    if (!m_pView || !m_wndResizeBar)
        return;
    const int dpiX = m_pView->logicalDpiX(), dpiY = m_pView->logicalDpiY();
    const QSize extent = ExtentPixels(PageExtent(*m_pDoc), dpiX, dpiY);
    const QRect item = FitItemRect(m_wndResizeBar->Room(), extent);
    // Every undo step comes here: an edit of the notes leaves the object as it was, and its
    // repaint to the edited line.
    if (item.isEmpty() || (item.topLeft() == m_rcItem.topLeft() && extent == m_sizeExtent && item.size() == m_sizeFitted))
        return;
    m_sizeExtent = extent;
    m_sizeFitted = item.size();
    // The container's zoom: the object's rectangle against its extent.
    m_pView->SetZoom(item.width(), item.height(), extent.width(), extent.height());
    // The rectangle is the page as the view draws it, to the pixel, so nothing scrolls.
    m_rcItem = QRect(item.topLeft(), m_pView->GetTotalSize());
    m_wndResizeBar->SetItemRect(m_rcItem);
}

void CInPlaceFrame::OnSizeChild(const QRect& rect)
{
    if (!m_pView)
        return;
    const QSize page = SizeChildPage(m_pDoc->m_settings.PageSize(), m_rcItem.size(), rect.size());
    if (page == m_pDoc->m_settings.PageSize())
        return;
    // One undo step, made by the view that shows the page.
    CEditScope* scope = m_pView->Editor().BeginEdit(QStringLiteral("Resize"));
    const bool stored = m_pDoc->SetPageSize(page.width(), page.height());
    m_pDoc->SetModifiedFlag(true);
    m_pView->RebuildLayout();
    m_pView->Editor().EndEdit(scope);
    if (!stored)
        return;
    // The container keeps the room it gives; the larger or smaller page is fitted into it.
    OnSetItemRects();
    m_pView->OnUpdate();
    GetEmbeddedItem(*m_pDoc)->NotifyChanged();
}

bool CInPlaceFrame::OnDeactivate()
{
    if (m_bEnded)
        return true;
    m_pView->CommitTextFields();
    // The container's storage is the chant's file: written whole and atomically, as a save is.
    if (!m_docs.SaveTo(m_pDoc, m_strPath))
        return false;
    GetEmbeddedItem(*m_pDoc)->NotifyChanged();
    m_bEnded = true;
    m_ended(0);
    return true;
}

void CInPlaceFrame::closeEvent(QCloseEvent* event)
{
    // The container closing its document ends the editing by the same rule as Esc.
    if (!m_bEnded && !OnDeactivate()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

} // namespace neumora
