// The recent files as File menu items: "&1 name" ... "&4 name", or the disabled "Recent File"
// while the list is empty.
#pragma once

#include <QList>
#include <QObject>

class QAction;

namespace neumora {

class CRecentFileList;

class CRecentFileMenu : public QObject {
    Q_OBJECT
public:
    // placeholder is the command's own action, shown while the list is empty.
    CRecentFileMenu(CRecentFileList& list, QAction* placeholder, QObject* parent);

    // The items to put in a File menu, in order.
    QList<QAction*> Items() const;

signals:
    void openRequested(const QString& path);

private:
    void Refresh();

    CRecentFileList& m_list;
    QAction* m_placeholder;
    QList<QAction*> m_entries;
};

} // namespace neumora
