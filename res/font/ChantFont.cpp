/*
 * Registers the chant font with Qt from the first usable candidate file, falling back on an
 * installed family of the same name. LoadChantFont remembers success and passes the candidates to
 * LoadChantFontFrom, which tries each with LoadChantFontFile. The static state has no lock, so
 * calls must not overlap.
 */
#include "ChantFont.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>

namespace neumora {
namespace {

// Far more than the font needs; a bigger file is not our font and is not read into memory.
constexpr qint64 kMaxFontFileSize = 16 * 1024 * 1024;

bool Fail(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return false;
}

QString Shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// Font ids of the files already added, by canonical path, so no file is added twice.
QHash<QString, int>& LoadedFiles()
{
    static QHash<QString, int> loaded;
    return loaded;
}

} // namespace

bool LoadChantFontFile(const QString& path, QString* error)
{
    // The cast gives null without an application and also for a plain QCoreApplication, which has
    // no font database to add to.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return Fail(error, QStringLiteral("The chant font can only be loaded by a running application."));
    const QFileInfo info(path);
    if (!info.exists())
        return Fail(error, QStringLiteral("The chant font file %1 does not exist.").arg(Shown(path)));
    if (!info.isFile())
        return Fail(error, QStringLiteral("The chant font file %1 is not a file.").arg(Shown(path)));
    // Links and ".." are resolved, so two spellings of one file share a key. The path is empty for
    // a missing file, hence the existence check first.
    const QString key = info.canonicalFilePath();
    if (LoadedFiles().contains(key))
        return true;
    if (info.size() > kMaxFontFileSize)
        return Fail(error, QStringLiteral("The chant font file %1 is too large to be a font.").arg(Shown(path)));

    QFile file(key);
    if (!file.open(QIODevice::ReadOnly))
        return Fail(error, QStringLiteral("The chant font file %1 cannot be read: %2.").arg(Shown(path), file.errorString()));
    const QByteArray data = file.readAll();
    // readAll reports no failure itself and may return only part of the file, so the error state
    // is checked before the data is used.
    if (file.error() != QFileDevice::NoError)
        return Fail(error, QStringLiteral("The chant font file %1 cannot be read: %2.").arg(Shown(path), file.errorString()));

    const int id = QFontDatabase::addApplicationFontFromData(data);
    if (id < 0)
        return Fail(error, QStringLiteral("The chant font file %1 is not a usable font.").arg(Shown(path)));
    // A valid font of another family is taken out again, so a failed call leaves no stray font
    // registered.
    if (!QFontDatabase::applicationFontFamilies(id).contains(QString::fromLatin1(kChantFontFamily))) {
        QFontDatabase::removeApplicationFont(id);
        return Fail(error, QStringLiteral("The file %1 does not hold the font \"%2\".")
                               .arg(Shown(path), QString::fromLatin1(kChantFontFamily)));
    }
    // Recorded only after every check, so a file that failed is read afresh next time.
    LoadedFiles().insert(key, id);
    return true;
}

bool LoadChantFont(QString* error)
{
    static bool loaded = false;
    if (loaded)
        return true;
    // A failure leaves the flag false, and the next call searches again.
    return loaded = LoadChantFontFrom(ChantFontCandidates(), error);
}

bool LoadChantFontFrom(const QStringList& candidates, QString* error)
{
    QString firstProblem;
    for (const QString& file : candidates) {
        // An absent candidate is not a problem worth reporting: if the first file is damaged and
        // the second absent, the message is about the damaged one.
        if (!QFileInfo::exists(file))
            continue;
        QString problem;
        if (LoadChantFontFile(file, &problem))
            return true;
        if (firstProblem.isEmpty())
            firstProblem = problem;
    }
    // A damaged or wrong file of ours need not stop the program while the system has the family.
    if (QFontDatabase::families().contains(QString::fromLatin1(kChantFontFamily)))
        return true;
    if (!firstProblem.isEmpty())
        return Fail(error, firstProblem);

    // Reached only when no candidate exists and the system lacks the family, so the message names
    // every folder searched.
    QStringList folders;
    for (const QString& file : candidates)
        folders << Shown(QFileInfo(file).absolutePath());
    return Fail(error, QStringLiteral("The chant font file %1 was not found in %2.")
                           .arg(QString::fromLatin1(kChantFontFileName), folders.join(QStringLiteral(" or "))));
}

} // namespace neumora
