#pragma once
// A PDF file as it is written out: numbered objects, the offset of each kept for the cross-reference
// table that closes the file. Writes straight to the device; a failed write is remembered and
// reported by Finish.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <vector>

class QIODevice;

namespace pdf {

// A number as PDF writes it: no exponent, at most three decimals, no trailing zeros.
void AppendNumber(QByteArray& out, double value);
QByteArray Number(double value);
// The data compressed for a stream's /FlateDecode filter.
QByteArray Deflate(QByteArrayView data);
// A text string (a title): UTF-16 with its byte order mark, in hexadecimal.
QByteArray TextString(const QString& text);
// A name object's characters: those a name cannot hold are written as #xx.
QByteArray Name(QByteArrayView name);

} // namespace pdf

class CPdfObjects {
public:
    explicit CPdfObjects(QIODevice& device);

    // The number of an object written later.
    int Reserve();
    // An object whose body is the text given.
    void Object(int number, QByteArrayView body);
    // A stream object: its dictionary's entries (without << >> and /Length) and its data, compressed
    // when asked; extra entries are written as they are.
    void Stream(int number, QByteArrayView entries, QByteArrayView data, bool compress);
    // The cross-reference table and the trailer; false when any write failed or an object reserved
    // was never written.
    bool Finish(int root, int info);

private:
    void Write(QByteArrayView bytes);
    void Begin(int number);

    QIODevice& m_device;
    qint64 m_nOffset = 0;
    bool m_bFailed = false;
    std::vector<qint64> m_offsets; // by object number - 1; -1 until written
};
