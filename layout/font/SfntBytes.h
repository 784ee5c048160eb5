#pragma once
// The font file's bytes read as big-endian numbers with every offset checked: a read past the end
// answers 0 and is remembered, so a reader checks once after a run of reads.
#include <QByteArray>
#include <QtEndian>

namespace neumora::sfnt {

// Reads big-endian numbers out of the file, answering 0 past its end and remembering that it did.
class CBytes {
public:
    explicit CBytes(const QByteArray& data)
        : m_p(reinterpret_cast<const uchar*>(data.constData())), m_size(quint64(data.size()))
    {
    }
    bool Has(quint64 offset, quint64 length) const { return offset <= m_size && length <= m_size - offset; }
    quint8 U8(quint64 at) { return Has(at, 1) ? m_p[at] : Bad(); }
    quint16 U16(quint64 at) { return Has(at, 2) ? qFromBigEndian<quint16>(m_p + at) : Bad(); }
    qint16 S16(quint64 at) { return qint16(U16(at)); }
    quint32 U32(quint64 at) { return Has(at, 4) ? qFromBigEndian<quint32>(m_p + at) : Bad(); }
    bool Failed() const { return m_failed; }

private:
    quint8 Bad()
    {
        m_failed = true;
        return 0;
    }
    const uchar* m_p;
    quint64 m_size;
    bool m_failed = false;
};

} // namespace neumora::sfnt
