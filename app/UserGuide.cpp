/*
 * Finds the HTML guide on disk and shows it in a browser window that is kept for reuse.
 * ShowUserGuide looks for an existing window under the main window, creates one if the guide can
 * be found, and then has ShowTopic load the page before the window is brought to the front. The
 * toolbar and title follow the browser through its signals.
 */
#include "UserGuide.h"

#include "DataFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QMessageBox>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

namespace neumora {

QString FindUserGuide()
{
    for (const QString& dir : ProgramDataFolders()) {
        // The first folder in the list that holds the page wins, so the order of
        // ProgramDataFolders decides between two copies.
        const QFileInfo guide(QDir(dir).filePath(QStringLiteral("help/index.html")));
        if (guide.isFile())
            return guide.absoluteFilePath();
    }
    return {};
}

CHelpWindow::CHelpWindow(const QString& guide, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_guide(guide)
    , m_browser(new QTextBrowser(this))
{
    // ShowUserGuide finds the window by this name; changing it in one place only would make a new
    // window on each call.
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Neumora Help"));
    // Links to the web leave for the desktop's browser; the guide's own pages stay here.
    m_browser->setOpenExternalLinks(true);
    m_browser->setSearchPaths({QFileInfo(guide).absolutePath()});

    auto* bar = new QToolBar(this);
    bar->setIconSize(QSize(16, 16));
    QAction* back = bar->addAction(QIcon::fromTheme(QStringLiteral("go-previous")), QStringLiteral("&Back"),
                                   m_browser, &QTextBrowser::backward);
    back->setShortcut(QKeySequence::Back);
    QAction* forward = bar->addAction(QIcon::fromTheme(QStringLiteral("go-next")), QStringLiteral("&Forward"),
                                      m_browser, &QTextBrowser::forward);
    forward->setShortcut(QKeySequence::Forward);
    bar->addAction(QIcon::fromTheme(QStringLiteral("go-home")), QStringLiteral("&Contents"), this,
                   [this] { ShowTopic({}); });
    // There is no history yet; the two connections below enable the actions as pages are visited.
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
    // The signal comes after the page is loaded, so the title read here is the new page's.
    connect(m_browser, &QTextBrowser::sourceChanged, this, [this] {
        const QString title = m_browser->documentTitle();
        setWindowTitle(title.isEmpty() ? QStringLiteral("Neumora Help") : title);
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(m_browser);
    resize(720, 640);
}

void CHelpWindow::ShowTopic(const QString& topic)
{
    QUrl url = QUrl::fromLocalFile(m_guide);
    if (!topic.isEmpty())
        url.setFragment(topic);
    m_browser->setSource(url);
    // setSource of the page already shown with only a new fragment scrolls without a reload.
    if (!topic.isEmpty())
        m_browser->scrollToAnchor(topic);
}

void ShowUserGuide(QWidget* mainWindow, const QString& topic)
{
    // Closing the window only hides it, so a later call finds it again with its history intact.
    auto* window = mainWindow ? mainWindow->findChild<CHelpWindow*>(QStringLiteral("HelpWindow")) : nullptr;
    if (!window) {
        const QString guide = FindUserGuide();
        if (guide.isEmpty()) {
            QMessageBox::warning(mainWindow, QStringLiteral("Neumora"), QStringLiteral("The user guide is not installed."));
            return;
        }
        window = new CHelpWindow(guide, mainWindow);
    }
    window->ShowTopic(topic);
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace neumora
