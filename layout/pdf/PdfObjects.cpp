/*
 * Formats PDF values and writes numbered objects while counting the bytes sent to the device.
 * Reserve hands out a number, Object or Stream records the offset at which that number starts, and
 * Finish turns the offsets into the cross-reference table. Output has to go through Write, because
 * the offsets are right only if its count is. The first failure stops further output and makes
 * Finish return false.
 */
#include "PdfObjects.h"

#include <QIODevice>

#include <cmath>
#include <cstdio>

namespace pdf {

// Written by hand: a page has tens of thousands of numbers, and printf's are slow.
void AppendNumber(QByteArray& out, double value)
{
    // Working in whole thousandths rounds once and leaves integer arithmetic; -0.0004 becomes zero
    // and is written without a sign.
    const double thousandths = std::round(value * 1000.0);
    // Infinity, NaN and values too large to convert to an integer exactly are written as 0.
    if (!std::isfinite(thousandths) || std::abs(thousandths) >= 9e15) {
        out += '0';
        return;
    }
    qint64 n = qint64(thousandths);
    if (n < 0) {
        out += '-';
        n = -n;
    }
    // Filled from the end backwards. The limit above leaves at most 13 whole digits, a point and 3
    // decimals, which fit.
    char digits[24];
    int at = sizeof digits;
    int fraction = int(n % 1000);
    qint64 whole = n / 1000;
    if (fraction != 0) {
        int places = 3;
        // Dropping a zero also lowers the places, so inner zeros survive: 12.05 has fraction 50,
        // which becomes 5 in two places and is written as .05.
        while (fraction % 10 == 0) {
            fraction /= 10;
            --places;
        }
        for (int i = 0; i < places; ++i) {
            digits[--at] = char('0' + fraction % 10);
            fraction /= 10;
        }
        digits[--at] = '.';
    }
    // Runs at least once, so 0.5 keeps its leading zero.
    do {
        digits[--at] = char('0' + whole % 10);
        whole /= 10;
    } while (whole != 0);
    out.append(digits + at, qsizetype(sizeof digits) - at);
}

QByteArray Deflate(QByteArrayView data)
{
    // Level 3: a page is written in less time than at the default level, the file hardly larger.
    // zlib's stream comes after the four bytes of length that qCompress puts before it.
    return qCompress(reinterpret_cast<const uchar*>(data.data()), qsizetype(data.size()), 3).sliced(4);
}

QByteArray Number(double value)
{
    QByteArray out;
    AppendNumber(out, value);
    return out;
}

QByteArray TextString(const QString& text)
{
    QByteArray out("<FEFF");
    // Goes by UTF-16 units, so a character beyond the first plane is written as its surrogate
    // pair; "A" gives <FEFF0041>.
    for (const QChar c : text)
        out += QByteArray::number(c.unicode() | 0x10000, 16).mid(1).toUpper();
    return out + '>';
}

QByteArray Name(QByteArrayView name)
{
    QByteArray out("/");
    for (const char c : name) {
        const auto u = quint8(c);
        if (u > 32 && u < 127 && !QByteArrayView("()<>[]{}/%#").contains(c))
            out += c;
        else
            out += '#' + QByteArray::number(u | 0x100, 16).mid(1).toUpper();
    }
    return out;
}

} // namespace pdf

CPdfObjects::CPdfObjects(QIODevice& device) : m_device(device)
{
    // The second line's bytes above 127 tell a transfer program the file is binary.
    Write("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
}

void CPdfObjects::Write(QByteArrayView bytes)
{
    if (m_bFailed)
        return;
    // A short write counts as a failure too, since later offsets would no longer match the file.
    if (m_device.write(bytes.data(), bytes.size()) != bytes.size()) {
        m_bFailed = true;
        return;
    }
    m_nOffset += bytes.size();
}

int CPdfObjects::Reserve()
{
    // The -1 marks the number as not written yet; numbers start at 1, as object 0 heads the free
    // list.
    m_offsets.push_back(-1);
    return int(m_offsets.size());
}

void CPdfObjects::Begin(int number)
{
    if (number < 1 || size_t(number) > m_offsets.size()) {
        m_bFailed = true;
        return;
    }
    m_offsets[size_t(number) - 1] = m_nOffset;
    Write(QByteArray::number(number) + " 0 obj\n");
}

void CPdfObjects::Object(int number, QByteArrayView body)
{
    Begin(number);
    Write(body);
    Write("\nendobj\n");
}

void CPdfObjects::Stream(int number, QByteArrayView entries, QByteArrayView data, bool compress)
{
    // Declared outside the condition because data may be made to view it and is used until the
    // end.
    QByteArray packed;
    if (compress) {
        packed = pdf::Deflate(data);
        data = packed;
    }
    Begin(number);
    QByteArray dict("<<");
    dict += entries;
    if (compress)
        dict += " /Filter /FlateDecode";
    dict += " /Length " + QByteArray::number(data.size()) + " >>\nstream\n";
    Write(dict);
    Write(data);
    Write("\nendstream\nendobj\n");
}

bool CPdfObjects::Finish(int root, int info)
{
    // Taken before the table is written, since startxref must give the table's own start.
    const qint64 xref = m_nOffset;
    QByteArray table("xref\n0 " + QByteArray::number(qsizetype(m_offsets.size()) + 1) + "\n0000000000 65535 f \n");
    char entry[24];
    for (const qint64 offset : m_offsets) {
        if (offset < 0)
            m_bFailed = true;
        // An entry must be exactly 20 bytes, line end included, because readers find entries by
        // multiplication; hence the space before the newline.
        std::snprintf(entry, sizeof entry, "%010lld 00000 n \n", static_cast<long long>(offset));
        table += entry;
    }
    table += "trailer\n<< /Size " + QByteArray::number(qsizetype(m_offsets.size()) + 1) + " /Root "
        + QByteArray::number(root) + " 0 R /Info " + QByteArray::number(info) + " 0 R >>\nstartxref\n"
        + QByteArray::number(xref) + "\n%%EOF\n";
    Write(table);
    return !m_bFailed;
}
