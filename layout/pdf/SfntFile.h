#pragma once
// A TrueType font file's tables, each read with its offset and length checked against the file:
// fonts come from outside, and a damaged one is refused with a reason, never read past its end.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

// Big-endian numbers at offsets in a block of bytes. A read past the end gives 0 and marks the
// reader failed, so a table is read straight through and checked once.
class CBigEndian {
public:
    explicit CBigEndian(QByteArrayView bytes) : m_bytes(bytes) {}
    quint8 U8(qsizetype at) const;
    quint16 U16(qsizetype at) const;
    qint16 S16(qsizetype at) const { return static_cast<qint16>(U16(at)); }
    quint32 U32(qsizetype at) const;
    qint32 S32(qsizetype at) const { return static_cast<qint32>(U32(at)); }
    // The bytes [at, at + length), or empty (and failed) when they are not all there.
    QByteArrayView Slice(qsizetype at, qsizetype length) const;
    qsizetype Size() const { return m_bytes.size(); }
    bool Failed() const { return m_bFailed; }

private:
    bool Has(qsizetype at, qsizetype length) const;
    QByteArrayView m_bytes;
    mutable bool m_bFailed = false;
};

constexpr quint32 SfntTag(const char (&t)[5])
{
    return quint32(quint8(t[0])) << 24 | quint32(quint8(t[1])) << 16 | quint32(quint8(t[2])) << 8 | quint8(t[3]);
}

class CSfntFile {
public:
    // The face of that index in the file's bytes (a collection holds several, a plain file one).
    // Refused, with the reason in *error, when the file is not a TrueType font with glyph outlines
    // (an 'OTTO' font keeps its outlines in another form) or its table directory does not fit it.
    static std::optional<CSfntFile> Open(QByteArray data, int faceIndex, QString* error);
    // The face from its tables as a font back end hands them out, each by its tag (empty where the
    // face has none): those that drawing it and describing it in a PDF need.
    static std::optional<CSfntFile> FromTables(const std::function<QByteArray(quint32 tag)>& table, QString* error);

    // The table's bytes, empty when the face has no such table.
    QByteArrayView Table(quint32 tag) const;
    bool Has(quint32 tag) const;

    // What every reader of the face needs, read and checked when it was opened.
    int UnitsPerEm() const { return m_nUnitsPerEm; }
    int GlyphCount() const { return m_nGlyphs; }
    // A glyph's outline bytes in 'glyf' (empty for a blank glyph or one past the last).
    QByteArrayView GlyphData(quint32 glyph) const;
    // Design units.
    int Advance(quint32 glyph) const;
    int LeftSideBearing(quint32 glyph) const;
    // The PostScript name from the name table, empty when it has none.
    QString PostScriptName() const;

private:
    struct Entry {
        quint32 tag;
        QByteArray bytes; // in the file's bytes, where it was read from a file
    };
    QByteArray m_data;
    std::vector<Entry> m_tables;
    int m_nUnitsPerEm = 0;
    int m_nGlyphs = 0;
    int m_nLongMetrics = 0;
    std::vector<quint32> m_loca; // GlyphCount() + 1 offsets into 'glyf'
    bool ReadDirectory(int faceIndex, QString* error);
    bool ReadGlyphs(QString* error);
};
