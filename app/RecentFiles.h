// The recent-file list: the last four chant files opened or saved, newest first, kept in the
// settings store under "Recent File List" as "File1" ... "File4".
#pragma once

#include <QObject>
#include <QStringList>

class QSettings;

namespace neumora {

class CRecentFileList : public QObject {
    Q_OBJECT
public:
    static constexpr int kSize = 4;

    explicit CRecentFileList(QObject* parent = nullptr);

    void ReadList(QSettings& settings);
    void WriteList(QSettings& settings) const;

    // Puts the file at the top; a file already listed moves up instead of appearing twice.
    void Add(const QString& path);
    void Remove(const QString& path);
    const QStringList& Files() const { return m_files; }

signals:
    void changed();

private:
    QStringList m_files;
};

} // namespace neumora
