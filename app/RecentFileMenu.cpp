/*
 * Mirrors the recent file list in a fixed set of actions that are made once. Refresh runs at
 * construction and at each change of the list, and only alters their text and visibility, so menus
 * that already hold the actions need no rebuilding.
 */
#include "RecentFileMenu.h"

#include "RecentFiles.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>

namespace neumora {

CRecentFileMenu::CRecentFileMenu(CRecentFileList& list, QAction* placeholder, QObject* parent)
    : QObject(parent)
    , m_list(list)
    , m_placeholder(placeholder)
{
    for (int i = 0; i < CRecentFileList::kSize; ++i) {
        auto* entry = new QAction(this);
        entry->setStatusTip(placeholder->statusTip());
        // Captures the position, not the path, so it opens whichever file holds that place when
        // triggered.
        connect(entry, &QAction::triggered, this, [this, i] {
            if (i < m_list.Files().size())
                emit openRequested(m_list.Files()[i]);
        });
        m_entries.append(entry);
    }
    connect(&m_list, &CRecentFileList::changed, this, &CRecentFileMenu::Refresh);
    Refresh();
}

QList<QAction*> CRecentFileMenu::Items() const
{
    // Hidden actions are included too, since Refresh may show them later.
    return QList<QAction*>{m_placeholder} + m_entries;
}

void CRecentFileMenu::Refresh()
{
    const QStringList& files = m_list.Files();
    m_placeholder->setVisible(files.isEmpty());
    m_placeholder->setEnabled(false);
    for (int i = 0; i < m_entries.size(); ++i) {
        QAction* entry = m_entries[i];
        entry->setVisible(i < files.size());
        if (i >= files.size())
            continue;
        // "&" in a file name is doubled so that it shows instead of marking a mnemonic.
        QString name = QFileInfo(files[i]).fileName();
        name.replace('&', QStringLiteral("&&"));
        // The name goes in last, so a "%1" within it stays as it is. "A&B.txt" in first place
        // becomes "&1 A&&B.txt".
        entry->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(name));
        entry->setToolTip(QDir::toNativeSeparators(files[i]));
    }
}

} // namespace neumora
