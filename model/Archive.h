#pragma once
// The archive of the chant stream: little-endian integers back to back and the archived string
// (a length prefix in one of several widths, then Windows-1252 bytes or UTF-16 code units).
// Loading never reads past the end: a short stream throws CArchiveException::endOfFile before
// anything of the claimed size is allocated.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <exception>

class CArchiveException : public std::exception
{
public:
    enum Cause {
        endOfFile,  // the stream ended inside a field
        badFormat,  // a value the format cannot hold (a note count out of range)
        generic,    // a string length beyond what any string may have
    };

    explicit CArchiveException(Cause cause) : m_cause(cause) {}
    Cause cause() const { return m_cause; }
    const char* what() const noexcept override;

private:
    Cause m_cause;
};

class CArchive
{
public:
    // A storing archive appending to *out.
    explicit CArchive(QByteArray* out);
    // A loading archive over in; the bytes must outlive the archive.
    explicit CArchive(QByteArrayView in);

    bool IsStoring() const { return m_out != nullptr; }
    bool IsLoading() const { return m_out == nullptr; }

    void WriteUInt8(quint8 v);
    void WriteInt16(qint16 v);
    void WriteUInt16(quint16 v);
    void WriteInt32(qint32 v);
    void WriteUInt32(quint32 v);
    void WriteUInt64(quint64 v);
    // Windows-1252 bytes when every character fits; otherwise the UTF-16 form, so nothing is lost.
    void WriteString(const QString& s);

    quint8 ReadUInt8();
    qint16 ReadInt16();
    quint16 ReadUInt16();
    qint32 ReadInt32();
    quint32 ReadUInt32();
    quint64 ReadUInt64();
    // Either form; UTF-16 text is kept as read.
    QString ReadString();

    qsizetype BytesLeft() const { return m_in.size() - m_pos; }

private:
    void WriteLength(qsizetype length);
    qint64 ReadLength(quint8 first);
    qint64 ReadLengthAfter(quint16 w);
    QByteArrayView Take(qsizetype n);
    template <typename T> T ReadLE();
    template <typename T> void WriteLE(T v);

    QByteArray* m_out = nullptr;
    QByteArrayView m_in;
    qsizetype m_pos = 0;
};
