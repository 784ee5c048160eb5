#include "ChantFile.h"

#include "Archive.h"
#include "CompoundFile.h"
#include "GabcHeaders.h"
#include "NMADoc.h"
#include "Notation.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <memory>
#include <new>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace neumora {

namespace {

constexpr char kStreamName[] = "Contents";
// The lyric anchors: a stream other readers skip, so the chant they see is "Contents" alone.
constexpr char kLyricsStreamName[] = "NeumoraLyrics";
// The headers of the GABC file a chant came from, likewise skipped by other readers.
constexpr char kGabcHeadersStreamName[] = "NeumoraGabcHeaders";

ChantFileResult Failure(const QString& message)
{
    return {false, message};
}

// The file's anchors when it holds good ones for these lines; otherwise none, and the lines stand
// as they are. Never a reason to refuse the file.
CLyricAnchors ReadLyricAnchors(const QByteArray& file, const CNotation& notation)
{
    QString why;
    const auto body = ReadCompoundStream(file, kLyricsStreamName, &why);
    if (!body)
        return {};
    std::optional<CLyricAnchors> anchors = CLyricAnchors::Read(*body);
    if (!anchors || !anchors->Matches(notation.m_strLyrics, notation.m_nCount))
        return {};
    return *anchors;
}

} // namespace

QUuid ChantClassId()
{
    return QUuid(0x574F6E95, 0xE520, 0x4561, 0x81, 0xDA, 0xF7, 0xDE, 0x40, 0x44, 0x83, 0x29);
}

QString UnsupportedFormatMessage()
{
    return QStringLiteral("Unsupported format.  Creating an empty document.");
}

QString UnexpectedFormatMessage()
{
    return QStringLiteral("Unexpected file format.");
}

QString FailedToOpenMessage()
{
    return QStringLiteral("Failed to open document.");
}

ChantFileResult ReadChantStream(const QByteArray& contents, CNMADoc& doc)
{
    // Read into a fresh document and take it over only when the whole stream was good.
    try {
        auto staging = std::make_unique<CNMADoc>();
        CArchive ar(contents);
        const bool ourVersion = staging->Load(ar);
        // The chant stream knows no anchors: a chant read from it alone is one without (switch off).
        staging->m_lyricAnchors = CLyricAnchors();
        doc.CopyContentFrom(*staging);
        doc.SetModifiedFlag(false);
        if (!ourVersion)
            return {true, UnsupportedFormatMessage(), true};
        return {true, QString()};
    } catch (const CArchiveException& e) {
        return Failure(e.cause() == CArchiveException::generic ? FailedToOpenMessage()
                                                               : UnexpectedFormatMessage());
    } catch (const std::bad_alloc&) {
        return Failure(FailedToOpenMessage());
    }
}

QByteArray WriteChantStream(const CNMADoc& doc)
{
    QByteArray out;
    CArchive ar(&out);
    doc.Store(ar);
    return out;
}

ChantFileResult ReadChantFileData(const QByteArray& file, CNMADoc& doc)
{
    if (!IsCompoundFile(file))
        return ReadChantStream(file, doc);
    QString why;
    const auto contents = ReadCompoundStream(file, kStreamName, &why);
    if (!contents)
        return Failure(UnexpectedFormatMessage());
    ChantFileResult result = ReadChantStream(*contents, doc);
    if (result.ok && !result.refused) {
        doc.m_lyricAnchors = ReadLyricAnchors(file, doc.m_notation);
        if (const auto headers = ReadCompoundStream(file, kGabcHeadersStreamName, &why))
            doc.m_gabcHeaders = ReadGabcHeaderStream(*headers);
    }
    return result;
}

ChantFileResult ReadChantFile(const QString& path, CNMADoc& doc)
{
    if (!QFileInfo(path).isFile() && QFileInfo::exists(path))
        return Failure(FailedToOpenMessage() + QStringLiteral("\n%1 is not a file.").arg(path));
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return Failure(FailedToOpenMessage() + u'\n' + f.errorString());
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return Failure(FailedToOpenMessage() + u'\n' + f.errorString());
    return ReadChantFileData(bytes, doc);
}

QString NotationDefect(const CNotation& notation)
{
    if (notation.m_nCount < 0 || notation.m_nCount > MAX_NOTES)
        return QStringLiteral("it counts %1 notes, where a chant holds 0 to %2").arg(notation.m_nCount).arg(MAX_NOTES);
    return {};
}

QString ChantDefect(const CNMADoc& doc)
{
    if (QString defect = NotationDefect(doc.m_notation); !defect.isEmpty())
        return defect;
    // The stream is read back as an open would read it: a fraction of what writing the file costs.
    CNMADoc reread;
    const ChantFileResult r = ReadChantStream(WriteChantStream(doc), reread);
    if (!r.ok || r.refused || reread.m_notation.m_nCount != doc.m_notation.m_nCount)
        return QStringLiteral("what would be written does not read back");
    return {};
}

QString DamagedChantMessage(const QString& path, const QString& defect, bool save)
{
    return QStringLiteral("Cannot %1 %2: the chant is damaged (%3). The file was left as it was.")
        .arg(save ? QStringLiteral("save") : QStringLiteral("export to"), path, defect);
}

namespace {

QByteArray CompoundFileOf(const CNMADoc& doc, QString* error)
{
    QString why;
    CompoundStreams streams = {{kStreamName, WriteChantStream(doc)}, {kLyricsStreamName, doc.m_lyricAnchors.Write()}};
    if (!doc.m_gabcHeaders.isEmpty())
        streams.push_back({kGabcHeadersStreamName, WriteGabcHeaderStream(doc.m_gabcHeaders)});
    const auto file = WriteCompoundFile(ChantClassId(), streams, &why);
    if (!file && error)
        *error = why;
    return file.value_or(QByteArray());
}

} // namespace

QByteArray WriteChantFileData(const CNMADoc& doc, QString* error)
{
    if (const QString defect = ChantDefect(doc); !defect.isEmpty()) {
        if (error)
            *error = defect;
        return {};
    }
    return CompoundFileOf(doc, error);
}

ChantFileResult WriteChantFile(const QString& path, const CNMADoc& doc)
{
    if (const QString defect = ChantDefect(doc); !defect.isEmpty())
        return Failure(DamagedChantMessage(path, defect));
    QString why;
    const QByteArray bytes = CompoundFileOf(doc, &why);
    if (bytes.isEmpty())
        return Failure(why);

    QSaveFile f(path);
    // Unbuffered, so that a failing write reports the system's reason.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return Failure(f.errorString());
    // A short write is retried, so that the failure that stops it carries the system's reason.
    for (qsizetype done = 0; done < bytes.size();) {
        const qint64 n = f.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0) {
            const QString reason = f.errorString();
            f.cancelWriting();
            return Failure(reason);
        }
        done += n;
    }
#ifdef Q_OS_UNIX
    // The new file must be on the disk before it takes the old one's name.
    if (::fsync(f.handle()) != 0) {
        const QString reason = QString::fromLocal8Bit(strerror(errno));
        f.cancelWriting();
        return Failure(reason);
    }
#endif
    if (!f.commit())
        return Failure(f.errorString());
    return {true, QString()};
}

} // namespace neumora
