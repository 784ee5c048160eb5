/*
 * Stores and loads little-endian integers and length-prefixed strings over a byte array. The
 * constructor fixes the direction: writes append to m_out, while reads go through Take, which
 * checks the bounds and advances m_pos. WriteLength and the ReadLength pair must agree on the
 * prefix widths, since the value in one field decides whether a wider one follows. There are no
 * tags or field names, so values must be read in the order and widths in which they were written.
 */
#include "Archive.h"

#include "Cp1252.h"

#include <QtEndian>

#include <limits>

namespace {

constexpr quint8 kWideLength = 0xFF;
// Each marker is taken out of the range of plain lengths for its width, which is why the
// comparisons below are strict.
constexpr quint16 kUnicodeMarker = 0xFFFE;
constexpr quint16 kWider16 = 0xFFFF;
constexpr quint32 kWider32 = 0xFFFFFFFF;

} // namespace

const char* CArchiveException::what() const noexcept
{
    switch (m_cause) {
    case endOfFile:
        return "unexpected end of the archive";
    case badFormat:
        return "a value out of range in the archive";
    case generic:
        return "a string too long in the archive";
    }
    return "archive error";
}

// Write only to an archive built this way: the loading form leaves m_out null. Reading from this
// one throws endOfFile, as m_in is empty.
CArchive::CArchive(QByteArray* out) : m_out(out) {}

CArchive::CArchive(QByteArrayView in) : m_in(in) {}

template <typename T> void CArchive::WriteLE(T v)
{
    char buf[sizeof(T)];
    qToLittleEndian(v, buf);
    m_out->append(buf, sizeof(T));
}

template <typename T> T CArchive::ReadLE()
{
    return qFromLittleEndian<T>(Take(sizeof(T)).data());
}

void CArchive::WriteUInt8(quint8 v) { m_out->append(char(v)); }
void CArchive::WriteInt16(qint16 v) { WriteLE(v); }
void CArchive::WriteUInt16(quint16 v) { WriteLE(v); }
void CArchive::WriteInt32(qint32 v) { WriteLE(v); }
void CArchive::WriteUInt32(quint32 v) { WriteLE(v); }
void CArchive::WriteUInt64(quint64 v) { WriteLE(v); }

quint8 CArchive::ReadUInt8() { return static_cast<quint8>(Take(1)[0]); }
qint16 CArchive::ReadInt16() { return ReadLE<qint16>(); }
quint16 CArchive::ReadUInt16() { return ReadLE<quint16>(); }
qint32 CArchive::ReadInt32() { return ReadLE<qint32>(); }
quint32 CArchive::ReadUInt32() { return ReadLE<quint32>(); }
quint64 CArchive::ReadUInt64() { return ReadLE<quint64>(); }

QByteArrayView CArchive::Take(qsizetype n)
{
    // Checked before m_pos moves, so a failed read consumes nothing of its field.
    if (n < 0 || n > BytesLeft())
        throw CArchiveException(CArchiveException::endOfFile);
    const QByteArrayView v = m_in.sliced(m_pos, n);
    m_pos += n;
    return v;
}

// 0...254 in one byte; up to 65,533 after 0xFF as 16 bits; then 0xFF 0xFFFF and 32 bits;
// 0xFFFE in the 16-bit place is kept free as the UTF-16 marker.
void CArchive::WriteLength(qsizetype length)
{
    // Length 254 is stored as FE, 255 as FF FF 00, 300 as FF 2C 01 and 65,534 as FF FF FF FE FF 00
    // 00.
    if (length < kWideLength) {
        WriteUInt8(quint8(length));
    } else if (length < kUnicodeMarker) {
        WriteUInt8(kWideLength);
        WriteUInt16(quint16(length));
    } else {
        WriteUInt8(kWideLength);
        WriteUInt16(kWider16);
        if (quint64(length) < kWider32) {
            WriteUInt32(quint32(length));
        } else {
            WriteUInt32(kWider32);
            WriteUInt64(quint64(length));
        }
    }
}

void CArchive::WriteString(const QString& s)
{
    if (const auto bytes = neumora::EncodeCp1252(s)) {
        WriteLength(bytes->size());
        m_out->append(*bytes);
        return;
    }
    // The marker is followed by a second, complete length prefix that counts UTF-16 units, not
    // bytes. A lone Ω, which Windows-1252 lacks, becomes FF FE FF 01 A9 03.
    WriteUInt8(kWideLength);
    WriteUInt16(kUnicodeMarker);
    WriteLength(s.size());
    for (const QChar c : s)
        WriteUInt16(c.unicode());
}

// A length prefix that began with the byte first. In the UTF-16 form's own prefix 0xFFFE is
// an ordinary length.
qint64 CArchive::ReadLength(quint8 first)
{
    return first < kWideLength ? first : ReadLengthAfter(ReadUInt16());
}

// The rest of a length prefix after 0xFF and the 16-bit value w.
qint64 CArchive::ReadLengthAfter(quint16 w)
{
    if (w < kWider16)
        return w;
    const quint32 d = ReadUInt32();
    if (d < kWider32)
        return d;
    const quint64 q = ReadUInt64();
    // Tested while still unsigned, because a huge value would turn negative in the conversion to
    // qint64.
    if (q > quint64(std::numeric_limits<qint32>::max()))
        throw CArchiveException(CArchiveException::generic);
    return qint64(q);
}

QString CArchive::ReadString()
{
    const quint8 first = ReadUInt8();
    bool wide = false;
    qint64 length = first;
    if (first == kWideLength) {
        // The marker can only be told from a length here, after the first 0xFF; anything else is
        // already the 16-bit part of a byte string's length.
        const quint16 w = ReadUInt16();
        wide = w == kUnicodeMarker;
        length = wide ? ReadLength(ReadUInt8()) : ReadLengthAfter(w);
    }

    if (!wide)
        return neumora::DecodeCp1252(Take(length));
    // Dividing the bytes left avoids doubling an unchecked length, and the test precedes the
    // allocation. With 5 bytes left, 2 units pass and 3 are refused.
    if (length > BytesLeft() / 2)
        throw CArchiveException(CArchiveException::endOfFile);
    const QByteArrayView units = Take(length * 2);
    QString s(length, Qt::Uninitialized);
    // Units are copied one by one without validation, so unpaired surrogates survive loading.
    for (qsizetype i = 0; i < length; ++i)
        s[i] = QChar(qFromLittleEndian<quint16>(units.data() + 2 * i));
    return s;
}
