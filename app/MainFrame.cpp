#include "MainFrame.h"

#include "BandedPaint.h"
#include "ChildFrame.h"
#include "ContextHelp.h"
#include "CommandRouter.h"
#include "Commands.h"
#include "DocManager.h"
#include "FrameCommands.h"
#include "InputBarFactory.h"
#include "LinkedPicture.h"
#include "MidiInput.h"
#include "NMAView.h"
#include "NMADoc.h"
#include "OptionsCommand.h"
#include "PageDragHandle.h"
#include "PageFitPane.h"
#include "PagePicture.h"
#include "PlaybackCommands.h"
#include "PlaybackSettings.h"
#include "PrintCommands.h"
#include "RecentFileMenu.h"
#include "RecentFiles.h"
#include "Settings.h"
#include "StatusIndicators.h"
#include "SvgIcon.h"
#include "WindowLayout.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QWindow>

// The pictures are compiled into this static library, which has to register them itself.
static void InitAppResources()
{
    Q_INIT_RESOURCE(app);
}

namespace neumora {

CMainFrame::CMainFrame(CDocManager& docs, CRecentFileList& recent, WindowPlacement& placement)
    : m_docs(docs)
    , m_recent(recent)
    , m_placement(placement)
{
    InitAppResources();
    SetFrameTitle(nullptr);
    setWindowIcon(SvgIcon(QStringLiteral("neumora")));
    setAcceptDrops(true);

    m_mdi = new QMdiArea(this);
    m_mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdi->setHorizontalScrollBar(new CBandedScrollBar(Qt::Horizontal, m_mdi));
    m_mdi->setVerticalScrollBar(new CBandedScrollBar(Qt::Vertical, m_mdi));
    setCentralWidget(m_mdi);
    connect(m_mdi, &QMdiArea::subWindowActivated, this, &CMainFrame::OnActiveChildChanged);

    m_commands = new CCommands(this);
    m_contextHelp = new CContextHelp(this);
    ConnectCommands();
    m_router = new CCommandRouter(*m_commands, this);
    m_print = new CPrintCommands(this, &m_docs);
    m_options = new COptionsCommand(this);
    m_playback = new CPlaybackCommands(this, m_docs, [this](const QString& message) {
        statusBar()->showMessage(message, 10000);
    });
    m_recentMenu = new CRecentFileMenu(m_recent, m_commands->Action(ID_FILE_MRU_FILE1), this);
    connect(m_recentMenu, &CRecentFileMenu::openRequested, this, &CMainFrame::OnRecentFile);
    m_menus = BuildMainMenus(*m_commands, m_recentMenu->Items(), this);
    // Like the framework's update handlers: states are brought up to date when a menu opens.
    for (QMenu* menu : findChildren<QMenu*>())
        connect(menu, &QMenu::aboutToShow, m_router, &CCommandRouter::UpdateCommands);
    connect(m_menus.windowMenu, &QMenu::aboutToShow, this, &CMainFrame::UpdateWindowList);
    connect(&m_docs, &CDocManager::titleChanged, this, &CMainFrame::UpdateTitles);
    connect(&m_docs, &CDocManager::saved, this, &CMainFrame::OnDocumentSaved);
    OnActiveChildChanged();
}

CMainFrame::~CMainFrame()
{
    // The child windows go down with this window, and their documents stay with the document
    // manager: nothing of that may call back into this half-destroyed window.
    disconnect(m_mdi, nullptr, this, nullptr);
    for (CChildFrame* child : m_children)
        disconnect(child, nullptr, this, nullptr);
    for (CNMADoc* doc : m_docs.Documents())
        disconnect(doc, nullptr, this, nullptr);
}

bool CMainFrame::Create(const ChantFontLoader& loadFont)
{
    QString error;
    if (!loadFont(&error)) {
        QMessageBox box(QMessageBox::Information, QStringLiteral("Chant Font Not Installed"), error, QMessageBox::Ok);
        box.exec();
        return false;
    }
    CreateToolBar();
    CreateStatusBar();
    QDockWidget* inputBar = CreateInputBar(this);
    if (!inputBar)
        return false;
    SetInputBar(inputBar);

    const bool stored = RestoreWindowLayout(*this, m_placement, CAppSettings());
    if (!stored)
        PlaceInputBarFirst();
    // The bar as the stored layout left it (shown, unless it was hidden), to come up after the frame.
    if (m_wndInputBar && m_bBarAfterFrame) {
        m_bBarAfterFrame = !stored || !m_wndInputBar->isHidden()
            || !m_wndInputBar->testAttribute(Qt::WA_WState_ExplicitShowHide);
        m_wndInputBar->hide();
    }
    UpdateFrameCommands();
    return true;
}

void CMainFrame::CreateToolBar()
{
    m_wndToolBar = new CBandedToolBar(QStringLiteral("Standard"), this);
    m_wndToolBar->setObjectName(QLatin1String(kToolBarName));
    m_wndToolBar->setAllowedAreas(Qt::TopToolBarArea | Qt::BottomToolBarArea);
    m_wndToolBar->setIconSize(QSize(16, 16));
    for (int id : std::initializer_list<int>{ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, 0, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, 0,
             ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW, 0, ID_VIEW_PLAY}) {
        if (id)
            m_wndToolBar->addAction(m_commands->Action(id));
        else
            m_wndToolBar->addSeparator();
    }
    addToolBar(Qt::TopToolBarArea, m_wndToolBar);
    connect(m_wndToolBar, &QToolBar::visibilityChanged, this, &CMainFrame::UpdateFrameCommands);
}

void CMainFrame::CreateStatusBar()
{
    QStatusBar* bar = statusBar();
    // The idle text; a command's prompt covers it while a menu item or button is pointed at.
    bar->addWidget(new QLabel(QStringLiteral("Ready"), bar), 1);
    m_pageFit = new CPageFitPane(bar);
    bar->addPermanentWidget(m_pageFit);
    m_page = new CPagePane(bar);
    bar->addPermanentWidget(m_page);
    m_pageHandle = new CPageDragHandle([this] { return ActiveDocument(); }, bar);
    bar->addPermanentWidget(m_pageHandle);
    m_indicators = new CLockKeyIndicators(bar);
}

void CMainFrame::SetInputBar(QDockWidget* bar)
{
    m_wndInputBar = bar;
    if (!bar) {
        UpdateFrameCommands();
        return;
    }
    bar->setObjectName(QLatin1String(kInputBarName));
    bar->setWindowTitle(QStringLiteral("Input Bar"));
    addDockWidget(Qt::TopDockWidgetArea, bar);
    // Made floating, the bar is a window of its own, which Qt would map at once: before the frame's
    // first show it is kept hidden, unmarked so that Create can still tell a layout that hid it.
    if (!isVisible()) {
        bar->hide();
        bar->setAttribute(Qt::WA_WState_ExplicitShowHide, false);
    }
    bar->setFloating(true);
    // A palette: showing it or clicking it leaves the keys with the chant being typed into.
    bar->setAttribute(Qt::WA_ShowWithoutActivating);
    bar->setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    // Before the frame's first show it is shown after the frame (showEvent), never before it.
    if (isVisible())
        bar->show();
    else
        m_bBarAfterFrame = true;
    connect(bar, &QDockWidget::visibilityChanged, this, &CMainFrame::UpdateFrameCommands);
    UpdateFrameCommands();
}

void CMainFrame::PlaceInputBarFirst()
{
    if (!m_wndInputBar)
        return;
    const QRect window = geometry();
    const QScreen* screen = QGuiApplication::screenAt(window.center());
    const QRect work = screen ? screen->availableGeometry() : QGuiApplication::primaryScreen()->availableGeometry();
    int menus = window.top() + menuBar()->sizeHint().height();
    if (m_wndToolBar && !m_wndToolBar->isHidden())
        menus += m_wndToolBar->sizeHint().height();
    const QSize bar = m_wndInputBar->frameGeometry().size().expandedTo(m_wndInputBar->sizeHint());
    m_wndInputBar->move(FirstBarPlace(window, menus, bar, work));
}

void CMainFrame::DestroyInputBar()
{
    // Views that held it forget it as it goes.
    delete m_wndInputBar;
    SetInputBar(nullptr);
}

CInputBarLink* CMainFrame::InputBar()
{
    return dynamic_cast<CInputBarLink*>(m_wndInputBar);
}

QAction* CMainFrame::CommandAction(int id)
{
    return m_commands ? m_commands->Action(id) : nullptr;
}

void CMainFrame::ShowStatusMessage(const QString& text)
{
    statusBar()->showMessage(text);
}

void CMainFrame::SetMidiInput(CMidiInput* input, QMenu* portMenu)
{
    if (input)
        connect(input, &CMidiInput::midiData, this, [this](uint32_t packed) { OnMidiData(packed); });
    if (portMenu)
        for (QMenu* view : m_menus.viewMenus)
            view->addMenu(portMenu);
}

void CMainFrame::OnMidiData(uint32_t packed)
{
    CChildFrame* child = ActiveChild();
    if (!child || !child->View())
        return;
    // The view enters the key as a note of its input bar's glyph at its caret.
    child->View()->Controller().OnMidiNote(CMidiInput::KeyOf(packed));
}

void CMainFrame::ConnectCommands()
{
    // One row a command: the command, what it does and, where needed, when it is available.
    const auto on = [this](int id, CCommandTable::Handler handler, CCommandTable::Update update = {}) {
        m_commandTable.Add(id, std::move(handler), std::move(update));
    };
    const auto activeDoc = [this] { return ActiveDocument(); };
    const auto withDocument = [this](QAction* a) { a->setEnabled(ActiveChild() != nullptr); };
    const auto withEmbedded = [this](QAction* a) { a->setEnabled(ActiveDocument() && ActiveDocument()->IsEmbedded()); };
    const auto withWindows = [this](QAction* a) { a->setEnabled(!m_children.isEmpty()); };
    on(ID_FILE_NEW, [this] { NewDocumentWindow(); });
    on(ID_FILE_OPEN, [this] { OnFileOpen(); });
    on(ID_FILE_CLOSE, [this, activeDoc] {
        if (CNMADoc* doc = activeDoc(); doc && m_docs.SaveModified(doc))
            CloseDocumentWindows(doc);
    }, withDocument);
    on(ID_FILE_SAVE, [this, activeDoc] {
        if (CNMADoc* doc = activeDoc())
            m_docs.Save(doc);
    }, withDocument);
    on(ID_FILE_SAVE_AS, [this, activeDoc] {
        if (CNMADoc* doc = activeDoc())
            m_docs.SaveAs(doc);
    }, withDocument);
    // Update writes the embedded chant back into its file, which is the other program's storage.
    on(ID_FILE_UPDATE, [this, activeDoc] {
        if (CNMADoc* doc = activeDoc())
            m_docs.Save(doc);
    }, withEmbedded);
    on(ID_FILE_SAVE_COPY_AS, [this, activeDoc] {
        if (CNMADoc* doc = activeDoc())
            m_docs.SaveCopyAs(doc);
    }, withEmbedded);
    on(ID_EDIT_COPY_PICTURE, [this] { OnCopyPageAsPicture(); }, withDocument);
    on(ID_FILE_EXPORT_GABC, [this, activeDoc] {
        if (CNMADoc* doc = activeDoc())
            m_docs.ExportGabc(doc);
    }, withDocument);
    on(ID_FILE_EXPORT_MEI, [this, activeDoc] {
        if (CNMADoc* doc = activeDoc())
            m_docs.ExportMei(doc);
    }, withDocument);
    on(ID_FILE_EXPORT_MUSICXML, [this, activeDoc] {
        if (CNMADoc* doc = activeDoc())
            m_docs.ExportMusicXml(doc, tagPlaybackSettings::Load().pitch);
    }, withDocument);
    on(ID_APP_EXIT, [this] { close(); });
    on(ID_VIEW_STATUS_BAR, [this] { statusBar()->setVisible(statusBar()->isHidden()); },
        [this](QAction* a) { a->setChecked(!statusBar()->isHidden()); });
    on(ID_WINDOW_NEW, [this, activeDoc] {
        if (CNMADoc* doc = activeDoc())
            NewWindow(doc);
    }, withDocument);
    on(ID_WINDOW_CASCADE, [this] { m_mdi->cascadeSubWindows(); }, withWindows);
    on(ID_WINDOW_TILE_HORZ, [this] { m_mdi->tileSubWindows(); }, withWindows);
    on(ID_WINDOW_ARRANGE, [this] { ArrangeIcons(); }, withWindows);
    AddFrameCommands(m_commandTable, this, *m_contextHelp, {[this] { return m_wndToolBar; }, [this] { return m_wndInputBar; }});
}

void CMainFrame::OnActiveChildChanged()
{
    CChildFrame* child = ActiveChild();
    const bool embedded = child && child->Document()->IsEmbedded();
    if (embedded && m_menus.embedded.isEmpty()) {
        BuildEmbeddedMenus(m_menus, *m_commands, m_recentMenu->Items(), this);
        for (QMenu* menu : m_menus.embedded)
            if (menu != m_menus.windowMenu)
                connect(menu, &QMenu::aboutToShow, m_router, &CCommandRouter::UpdateCommands);
    }
    const QList<QMenu*>* menus = !child ? &m_menus.noDocument : embedded ? &m_menus.embedded : &m_menus.withDocument;
    if (menus != m_pShownMenus) {
        m_pShownMenus = menus;
        menuBar()->clear();
        for (QMenu* menu : *menus)
            menuBar()->addMenu(menu);
    }
    // Ctrl+S is Update for an embedded chant and Save for the others.
    const QKeySequence save(QStringLiteral("Ctrl+S"));
    m_commands->Action(ID_FILE_SAVE)->setShortcut(embedded ? QKeySequence() : save);
    m_commands->Action(ID_FILE_UPDATE)->setShortcut(embedded ? save : QKeySequence());
    m_print->SetActive(child ? child->View() : nullptr, child ? child->Document() : nullptr);
    m_options->SetActive(child ? child->View() : nullptr, child ? child->Document() : nullptr);
    m_playback->SetActive(child ? child->View() : nullptr, child ? child->Document() : nullptr);
    m_router->SetTargets(child ? QList<QObject*>{child->View(), m_print, m_options, m_playback, this}
                               : QList<QObject*>{m_print, m_options, m_playback, this});
    if (m_pageFit)
        m_pageFit->Follow(child ? child->View() : nullptr);
    if (m_page)
        m_page->Follow(child ? child->View() : nullptr);
    SetFrameTitle(child);
    UpdateFrameCommands();
}

void CMainFrame::UpdateFrameCommands()
{
    m_router->UpdateCommands();
    if (m_pageHandle)
        m_pageHandle->setEnabled(ActiveChild() != nullptr);
}

void CMainFrame::changeEvent(QEvent* event)
{
    // A maximised child window appends its own title in brackets; the title already names it.
    if (event->type() == QEvent::WindowTitleChange && !m_strTitle.isEmpty() && windowTitle() != m_strTitle)
        setWindowTitle(m_strTitle);
    QMainWindow::changeEvent(event);
}

void CMainFrame::OnFileOpen()
{
    const QString path = m_docs.PromptOpenFileName(ActiveDocument());
    if (!path.isEmpty())
        OpenFile(path);
}

void CMainFrame::OnCopyPageAsPicture()
{
    CNMADoc* doc = ActiveDocument();
    QString error;
    if (doc && !CopyPageToClipboard(*doc, &error)) {
        QMessageBox box(QMessageBox::Warning, AppName(), QStringLiteral("Cannot copy the page: %1").arg(error),
            QMessageBox::Ok, this);
        box.exec();
    }
}

void CMainFrame::OnDocumentSaved(CNMADoc* doc, const QString& path)
{
    const ExportFormat format = LinkedPictureFormat();
    if (format == ExportFormat::Unknown)
        return;
    // The chant is saved whatever becomes of its picture; the user is told when the picture is
    // not written, and the old picture stays as it was.
    const ExportResult result = WriteLinkedPicture(*doc, path, format);
    if (!result.ok) {
        QMessageBox box(QMessageBox::Warning, AppName(),
            QStringLiteral("The chant was saved, but its picture was not.\n%1").arg(result.message), QMessageBox::Ok,
            this);
        box.exec();
    }
}

void CMainFrame::OnRecentFile(const QString& path)
{
    // A recent file that can no longer be opened leaves the list.
    if (!OpenFile(path))
        m_recent.Remove(path);
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    CAppSettings settings;
    SaveBarLayout(*this, settings);
    // A maximised window keeps the place it returns to, and the flag, so that it comes back
    // maximised over that place instead of as a screen-sized normal window.
    m_placement.maximized = isMaximized();
    m_placement.rect = WindowRect::FromQRect(isMaximized() || isFullScreen() ? normalGeometry() : geometry());
    if (!m_docs.SaveAllModified()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

void CMainFrame::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (m_bPlaced)
        return;
    m_bPlaced = true;
    // A window manager keeps a floating bar above its frame only when the frame was already its
    // window as the bar came up: the bar is shown after this frame.
    QPointer<QDockWidget> bar = m_wndInputBar;
    const bool barShown = bar && bar->isFloating() && (bar->isVisible() || m_bBarAfterFrame);
    m_bBarAfterFrame = false;
    if (barShown) {
        bar->hide();
        // Mapping the bar's window is work the frame's first picture need not wait for: the bar
        // comes up once the frame has been drawn (eventFilter).
        m_pBarAfterFirstFrame = bar;
        if (QWindow* window = windowHandle())
            window->installEventFilter(this);
        else
            QTimer::singleShot(0, this, &CMainFrame::ShowInputBarAfterFrame);
    }
    // Windows opened from the command line were made before the work area had its size.
    QTimer::singleShot(0, this, [this] {
        for (int i = 0; i < m_children.size(); ++i)
            PlaceChild(m_children[i], i);
    });
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event)
{
    QWindow* window = windowHandle();
    if (watched == window && event->type() == QEvent::Expose && window->isExposed()) {
        window->removeEventFilter(this);
        // After this exposure, which draws the frame.
        QTimer::singleShot(0, this, &CMainFrame::ShowInputBarAfterFrame);
    }
    return QMainWindow::eventFilter(watched, event);
}

void CMainFrame::ShowInputBarAfterFrame()
{
    QDockWidget* bar = m_pBarAfterFirstFrame;
    m_pBarAfterFirstFrame = nullptr;
    if (!bar)
        return;
    // Some platforms activate every window that comes up: the frame keeps the keys.
    const bool active = isActiveWindow() || !QApplication::activeWindow();
    bar->show();
    if (active)
        activateWindow();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event)
{
    for (const QUrl& url : event->mimeData()->urls()) {
        if (url.isLocalFile()) {
            event->acceptProposedAction();
            return;
        }
    }
}

void CMainFrame::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    event->acceptProposedAction();
    activateWindow();
    for (const QUrl& url : urls)
        if (url.isLocalFile())
            OpenFile(url.toLocalFile());
}

} // namespace neumora
