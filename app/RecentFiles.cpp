/*
 * Holds the list in memory and copies it to and from one settings group. Add and Remove change
 * only the copy in memory, so a change outlasts the run only if WriteList follows.
 */
#include "RecentFiles.h"

#include <QFileInfo>
#include <QSettings>

namespace neumora {
namespace {

const char kSection[] = "Recent File List";

QString EntryName(int i)
{
    return QStringLiteral("File%1").arg(i + 1);
}

// The same file reached by different spellings of its path is one entry.
QString Canonical(const QString& path)
{
    const QFileInfo fi(path);
    // This is empty for a file that does not exist, hence the absolute path as fallback.
    const QString canonical = fi.canonicalFilePath();
    return canonical.isEmpty() ? fi.absoluteFilePath() : canonical;
}

} // namespace

CRecentFileList::CRecentFileList(QObject* parent)
    : QObject(parent)
{
}

void CRecentFileList::ReadList(QSettings& settings)
{
    m_files.clear();
    settings.beginGroup(kSection);
    for (int i = 0; i < kSize; ++i) {
        const QString path = settings.value(EntryName(i)).toString();
        // Skipping blanks closes gaps: with only File1 and File3 filled, File3 lands at index 1
        // and the next WriteList stores it as File2.
        if (!path.isEmpty() && !m_files.contains(path))
            m_files.append(path);
    }
    settings.endGroup();
    emit changed();
}

void CRecentFileList::WriteList(QSettings& settings) const
{
    settings.beginGroup(kSection);
    for (int i = 0; i < kSize; ++i) {
        // Unused slots are removed, or the next ReadList would bring back dropped entries.
        if (i < m_files.size())
            settings.setValue(EntryName(i), m_files[i]);
        else
            settings.remove(EntryName(i));
    }
    settings.endGroup();
}

void CRecentFileList::Add(const QString& path)
{
    const QString entry = Canonical(path);
    m_files.removeAll(entry);
    m_files.prepend(entry);
    while (m_files.size() > kSize)
        m_files.removeLast();
    emit changed();
}

void CRecentFileList::Remove(const QString& path)
{
    // ReadList keeps entries as stored, so one may be a link that Canonical turns into another
    // path; the literal spelling is tried too.
    if (m_files.removeAll(Canonical(path)) + m_files.removeAll(path) > 0)
        emit changed();
}

} // namespace neumora
