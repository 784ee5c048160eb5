/*
 * While help mode is on, an event filter on the whole application catches the next mouse press,
 * works out a guide topic from what lies under it, leaves the mode and opens the user guide. The
 * topic comes from the command id in an action's data, from a menu's title, or from the kind of
 * widget found on the way up the parents. Start and Stop are a pair: the cursor and the filter
 * come and go together, with m_bActive guarding both.
 */
#include "ContextHelp.h"

#include "CommandIds.h"
#include "UserGuide.h"

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStatusBar>
#include <QToolButton>

namespace neumora {
namespace {

// The guide's sections (the ids of its headings).
const QString kFiles = QStringLiteral("files");
const QString kWindows = QStringLiteral("windows");
const QString kEntering = QStringLiteral("entering");
const QString kTexts = QStringLiteral("texts");
const QString kPage = QStringLiteral("page");
const QString kHelp = QStringLiteral("help");

QString TopicOfMenu(const QString& title)
{
    // The mnemonic mark goes first, so "&File" compares as "File". The comparison is exact, so a
    // menu given another title loses its topic here.
    const QString plain = QString(title).remove(u'&');
    if (plain == u"File")
        return kFiles;
    if (plain == u"View" || plain == u"Window" || plain == u"Toolbars")
        return kWindows;
    if (plain == u"Edit" || plain == u"Insert")
        return kEntering;
    if (plain == u"Help")
        return kHelp;
    return {};
}

QString TopicOfAction(const QAction* action)
{
    if (!action)
        return {};
    if (action->menu())
        return TopicOfMenu(action->menu()->title());
    // A separator or other action without data fails the conversion; without the flag its 0 would
    // be looked up as a command id.
    bool isCommand = false;
    const int id = action->data().toInt(&isCommand);
    return isCommand ? HelpTopicOfCommand(id) : QString();
}

} // namespace

QString HelpTopicOfCommand(int id)
{
    // A command not listed gives an empty text. Inside a menu HelpTopicAt then falls back on the
    // menu's title, so such a command under Edit still leads to "entering".
    switch (id) {
    case ID_FILE_NEW: case ID_FILE_OPEN: case ID_FILE_CLOSE: case ID_FILE_SAVE: case ID_FILE_SAVE_AS:
    case ID_FILE_MRU_FILE1: case ID_APP_EXIT:
        return kFiles;
    case ID_FILE_PRINT: case ID_FILE_PRINT_PREVIEW: case ID_FILE_PRINT_SETUP: case ID_VIEW_OPTIONS:
    case ID_FILE_EXPORT_PDF: case ID_FILE_EXPORT_PICTURE:
    case ID_VIEW_FIT_ON_ONE_PAGE:
        return kPage;
    case ID_EDIT_CUT: case ID_EDIT_COPY: case ID_EDIT_PASTE: case ID_EDIT_UNDO: case ID_INSERT_WHITESPACE:
        return kEntering;
    case ID_VIEW_ZOOM_IN: case ID_VIEW_ZOOM_OUT: case ID_VIEW_ZOOM_ACTUAL: case ID_VIEW_ZOOM_FIT_WIDTH:
    case ID_VIEW_ZOOM_FIT_PAGE:
    case ID_VIEW_TOOLBAR: case ID_VIEW_STATUS_BAR: case ID_VIEW_INPUTBAR: case ID_WINDOW_NEW:
    case ID_WINDOW_ARRANGE: case ID_WINDOW_CASCADE: case ID_WINDOW_TILE_HORZ: case ID_NEXT_PANE: case ID_PREV_PANE:
        return kWindows;
    case ID_HELP_FINDER: case ID_HELP: case ID_CONTEXT_HELP: case ID_APP_ABOUT:
        return kHelp;
    case ID_FILE_EXPORT_GABC:
        return QStringLiteral("gabc");
    case ID_FILE_EXPORT_MEI: case ID_FILE_EXPORT_MUSICXML:
        return QStringLiteral("mei-musicxml");
    default:
        return {};
    }
}

// pos is in the widget's own coordinates, as actionAt expects.
QString HelpTopicAt(QWidget* widget, const QPoint& pos)
{
    if (auto* menu = qobject_cast<QMenu*>(widget)) {
        const QAction* item = menu->actionAt(pos);
        const QString topic = TopicOfAction(item);
        return topic.isEmpty() ? TopicOfMenu(menu->title()) : topic;
    }
    if (auto* bar = qobject_cast<QMenuBar*>(widget))
        return TopicOfAction(bar->actionAt(pos));
    // The nearest match wins, so a text editor inside a chant window gives the texts topic before
    // the walk reaches the QMdiSubWindow.
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* button = qobject_cast<QToolButton*>(w); button && button->defaultAction())
            return TopicOfAction(button->defaultAction());
        // The class is compared by name, so renaming it would still compile but end this match.
        if (w->inherits("CMetaEdit"))
            return kTexts;
        if (qobject_cast<QDockWidget*>(w) || qobject_cast<QMdiSubWindow*>(w))
            return kEntering;
        if (qobject_cast<QStatusBar*>(w))
            return kWindows;
        // Tested last, because a floating dock widget is itself a window and must be recognised
        // first. Stopping here keeps a dialog from taking the topic of the window behind it.
        if (w->isWindow())
            break;
    }
    return {};
}

CContextHelp::CContextHelp(QWidget* mainWindow)
    : QObject(mainWindow)
    , m_mainWindow(mainWindow)
{
}

CContextHelp::~CContextHelp()
{
    // Qt drops the filter of a deleted object by itself, but the override cursor would stay.
    Stop();
}

void CContextHelp::Start()
{
    // Override cursors stack up: a second one would outlive the single restore in Stop.
    if (m_bActive)
        return;
    m_bActive = true;
    QApplication::setOverrideCursor(Qt::WhatsThisCursor);
    qApp->installEventFilter(this);
}

void CContextHelp::Stop()
{
    if (!m_bActive)
        return;
    m_bActive = false;
    qApp->removeEventFilter(this);
    QApplication::restoreOverrideCursor();
}

bool CContextHelp::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* widget = qobject_cast<QWidget*>(watched);
        // Qt offers a press to the native window object first, which is no QWidget. Taking it
        // there would keep the click from reaching the widget that names the topic.
        if (!widget)
            return false;
        const QPoint pos = static_cast<QMouseEvent*>(event)->position().toPoint();
        // Worked out while the menu is still open and its item can be found; the mode ends before
        // the guide opens, so clicks in the guide are ordinary ones.
        const QString topic = HelpTopicAt(widget, pos);
        Stop();
        // An open menu would stay over the guide.
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        ShowUserGuide(m_mainWindow, topic);
        return true;
    }
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        // The click asks for help; it does not also press what it lands on.
        return qobject_cast<QWidget*>(watched) != nullptr;
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            Stop();
            return true;
        }
        // Other keys pass through, and the mode stays on.
        return false;
    default:
        return false;
    }
}

} // namespace neumora
