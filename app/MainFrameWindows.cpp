// The chant windows of the main window: making and placing them, the active one, their titles and
// the Window menu's list.
#include "MainFrame.h"

#include "ChildFrame.h"
#include "DocManager.h"
#include "NMADoc.h"

#include <QAction>
#include <QMdiArea>
#include <QMenu>

namespace neumora {


CNMADoc* CMainFrame::ActiveDocument() const
{
    CChildFrame* child = ActiveChild();
    return child ? child->Document() : nullptr;
}

CChildFrame* CMainFrame::ActiveChild() const
{
    // The current window stays current while another top-level window (a floating bar, a
    // dialog) has the focus.
    return qobject_cast<CChildFrame*>(m_mdi->currentSubWindow());
}

QList<CChildFrame*> CMainFrame::Children(const CNMADoc* doc) const
{
    QList<CChildFrame*> found;
    for (CChildFrame* child : m_children)
        if (!doc || child->Document() == doc)
            found.append(child);
    return found;
}

CChildFrame* CMainFrame::NewDocumentWindow()
{
    return AddChild(m_docs.NewDocument());
}

CChildFrame* CMainFrame::NewWindow(CNMADoc* doc)
{
    return AddChild(doc);
}

bool CMainFrame::OpenFile(const QString& path)
{
    if (CNMADoc* open = m_docs.FindDocument(path)) {
        if (const QList<CChildFrame*> windows = Children(open); !windows.isEmpty())
            m_mdi->setActiveSubWindow(windows.first());
        return true;
    }
    CNMADoc* doc = m_docs.OpenDocumentFile(path);
    if (!doc)
        return false;
    AddChild(doc);
    return true;
}

bool CMainFrame::OpenEmbedded(const QString& path)
{
    CNMADoc* doc = m_docs.OpenEmbeddedFile(path);
    if (!doc)
        return false;
    AddChild(doc);
    return true;
}

CChildFrame* CMainFrame::AddChild(CNMADoc* doc)
{
    auto* child = new CChildFrame(doc, [this](CChildFrame* c) { return CanCloseChild(c); }, this);
    m_children.append(child);
    connect(child, &QObject::destroyed, this, [this, child, doc] { OnChildDestroyed(child, doc); });
    connect(doc, &CNMADoc::modifiedChanged, this, &CMainFrame::UpdateModifiedMark, Qt::UniqueConnection);
    m_mdi->addSubWindow(child);
    child->setWindowIcon(windowIcon());
    PlaceChild(child, m_children.size() - 1);
    child->show();
    m_mdi->setActiveSubWindow(child);
    UpdateTitles(doc);
    OnActiveChildChanged();
    return child;
}

// New windows step down and to the right from the top left, as cascaded windows do, and take
// most of the work area.
void CMainFrame::PlaceChild(CChildFrame* child, int order)
{
    const QSize area = m_mdi->viewport()->size();
    const int step = 24 * (order % 6);
    child->resize(std::max(300, area.width() * 4 / 5), std::max(200, area.height() * 4 / 5));
    child->move(step, step);
}

bool CMainFrame::CanCloseChild(CChildFrame* child)
{
    // Unsaved changes matter only when the document's last window goes.
    if (Children(child->Document()).size() > 1)
        return true;
    return m_docs.SaveModified(child->Document());
}

void CMainFrame::CloseDocumentWindows(CNMADoc* doc)
{
    for (CChildFrame* child : Children(doc))
        child->CloseWithoutAsking();
}

void CMainFrame::OnChildDestroyed(CChildFrame* child, CNMADoc* doc)
{
    // child is gone: only its address is compared.
    m_children.removeAll(child);
    if (Children(doc).isEmpty())
        m_docs.CloseDocument(doc);
    else
        UpdateTitles(doc);
    OnActiveChildChanged();
}

void CMainFrame::UpdateTitles(const CNMADoc* doc)
{
    const QList<CChildFrame*> windows = Children(doc);
    QString title = m_docs.Title(doc);
    if (doc && doc->IsEmbedded())
        title += QStringLiteral(" (embedded)");
    for (int i = 0; i < windows.size(); ++i) {
        // Several windows onto one document are told apart by a number.
        const QString number = windows.size() > 1 ? QStringLiteral(":%1").arg(i + 1) : QString();
        windows[i]->setWindowTitle(title + number + QStringLiteral("[*]"));
    }
    if (CChildFrame* child = ActiveChild(); child && child->Document() == doc)
        SetFrameTitle(child);
}

void CMainFrame::SetFrameTitle(const CChildFrame* active)
{
    // The placeholder shows the active chant's unsaved changes here too, which matters once its
    // window is maximised and its own title is out of sight.
    m_strTitle = AppName();
    if (active)
        m_strTitle += QStringLiteral(" - ") + QString(active->windowTitle()).remove(QStringLiteral("[*]"))
            + QStringLiteral("[*]");
    setWindowTitle(m_strTitle);
    setWindowModified(active && active->Document()->IsModified());
}

void CMainFrame::UpdateModifiedMark()
{
    const CChildFrame* active = ActiveChild();
    setWindowModified(active && active->Document()->IsModified());
}

void CMainFrame::UpdateWindowList()
{
    qDeleteAll(m_windowListItems);
    m_windowListItems.clear();
    if (m_children.isEmpty())
        return;
    m_windowListItems.append(m_menus.windowMenu->addSeparator());
    const CChildFrame* active = ActiveChild();
    for (int i = 0; i < std::min<qsizetype>(m_children.size(), 9); ++i) {
        CChildFrame* child = m_children[i];
        QString title = child->windowTitle().remove(QStringLiteral("[*]"));
        QAction* item = m_menus.windowMenu->addAction(
            QStringLiteral("&%1 %2").arg(i + 1).arg(title.replace('&', QStringLiteral("&&"))));
        item->setCheckable(true);
        item->setChecked(child == active);
        connect(item, &QAction::triggered, this, [this, child] { m_mdi->setActiveSubWindow(child); });
        m_windowListItems.append(item);
    }
}

void CMainFrame::ArrangeIcons()
{
    // Minimised windows in a row along the bottom of the window area, wrapping upwards.
    const QSize area = m_mdi->viewport()->size();
    int x = 0, y = area.height();
    for (CChildFrame* child : m_children) {
        if (!child->isMinimized())
            continue;
        const QSize s = child->size();
        if (x > 0 && x + s.width() > area.width()) {
            x = 0;
            y -= s.height();
        }
        child->move(x, y - s.height());
        x += s.width();
    }
}

} // namespace neumora
