#pragma once
// One face of a TrueType font file (or of a collection), read with every offset and count checked:
// fonts come from outside, and a damaged one is refused with a reason rather than read past its end.
// Only what laying out and embedding text needs is read: the character map, the metrics, the glyph
// outlines' bounds and the names and numbers a PDF font descriptor holds. A face with CFF outlines
// is refused too, for the caller to use another back end.
#include <QByteArray>
#include <QByteArrayView>
#include <QRectF>
#include <QString>
#include <QVector>

#include <cstdint>
#include <memory>

namespace neumora::sfnt {

// The outline of a glyph in font units × 64 (y up), as the font engine hands it to the painter.
struct Outline {
    struct Point {
        int64_t x = 0;
        int64_t y = 0;
        bool onCurve = true;
    };
    QVector<Point> points;
    QVector<int> contourEnds;   // the index of each contour's last point
    int glyphsRead = 0;         // components included: bounds what a damaged nesting costs
};

class CSfntFont {
public:
    // Reads face faceIndex of the file's bytes (which it keeps, shared). Null with *error set when
    // the bytes are no font it can read.
    static std::shared_ptr<const CSfntFont> Read(const QByteArray& data, int faceIndex, QString* error);
    // Reads face faceIndex of a font file, mapped rather than read: only the pages of the tables
    // used are ever loaded.
    static std::shared_ptr<const CSfntFont> ReadFile(const QString& path, int faceIndex, QString* error);
    // Reads a face for its outlines, metrics and names alone, with no character map needed: a face
    // to embed as a subset, whose characters its writer already knows as glyphs.
    static std::shared_ptr<const CSfntFont> ReadOutlines(const QByteArray& data, int faceIndex, QString* error);

    const QByteArray& FileData() const { return m_data; }
    int FaceIndex() const { return m_faceIndex; }
    int UnitsPerEm() const { return m_unitsPerEm; }
    int GlyphCount() const { return m_glyphCount; }
    QString PostScriptName() const { return m_postScriptName; }
    QString FamilyName() const { return m_familyName; }
    // A table's bytes as the file holds them; empty when the face has none.
    QByteArray TableData(const char tag[5]) const;

    // The glyph the font engine gives the character: its Unicode map, a missing no-break space or
    // tab drawn as a space; 0 when the face lacks it.
    quint32 GlyphForChar(char32_t ch) const;
    // The glyph's advance in font units.
    int AdvanceUnits(quint32 glyph) const;
    // The glyph's outline, components of a composite glyph placed; false for a damaged glyph.
    bool GlyphOutline(quint32 glyph, Outline& outline) const;

    // For a writer that embeds a subset of the face: a glyph's left side bearing in font units, its
    // bytes in the glyph table as the file holds them (empty for a blank glyph, a damaged one or one
    // past the last), and the glyphs a composite glyph names (none for a simple one).
    int LeftBearingUnits(quint32 glyph) const;
    QByteArrayView GlyphData(quint32 glyph) const;
    QVector<quint32> Components(quint32 glyph) const;

    // The vertical metrics the font engine uses, in font units: the OS/2 table's (typographic ones
    // where it says so, else the Windows ones), or the horizontal header's where that has none.
    int AscentUnits() const { return m_ascent; }
    int DescentUnits() const { return m_descent; }   // positive below the baseline

    // For a PDF font descriptor, in font units.
    QRect FontBox() const { return m_fontBox; }      // xMin, yMin to xMax, yMax; y up
    int CapHeightUnits() const { return m_capHeight; }
    double ItalicAngle() const { return m_italicAngle; }
    bool IsFixedPitch() const { return m_fixedPitch; }
    bool IsItalic() const { return m_italic; }
    bool IsSerif() const { return m_serif; }
    bool EmbeddingAllowed() const { return m_embeddable; }

private:
    struct Table {
        quint32 offset = 0;
        quint32 length = 0;
    };
    bool ReadTables(QString* error);
    bool ReadCharacterMaps(QString* error);
    bool ReadNames();
    Table Find(const char tag[5]) const;
    quint32 LookUp(quint32 subtable, char32_t ch) const;
    bool AddGlyph(quint32 glyph, int depth, Outline& outline, int64_t& originShift) const;
    // Where the glyph's bytes lie in the glyph table; false when its locations are damaged.
    bool GlyphRange(quint32 glyph, quint64& start, quint64& end) const;

    std::shared_ptr<void> m_mapping;   // what m_data's bytes belong to when they are a mapped file
    QByteArray m_data;
    int m_faceIndex = 0;
    quint32 m_directory = 0;
    QVector<std::pair<quint32, Table>> m_tables;
    int m_unitsPerEm = 0;
    int m_glyphCount = 0;
    int m_metricCount = 0;
    bool m_longLoca = false;
    Table m_hmtx, m_loca, m_glyf;
    quint32 m_unicodeMap = 0;    // offset of the Unicode character map subtable in the file; 0: none
    int m_ascent = 0;
    int m_descent = 0;
    QRect m_fontBox;
    int m_capHeight = 0;
    double m_italicAngle = 0;
    bool m_fixedPitch = false;
    bool m_italic = false;
    bool m_serif = false;
    bool m_embeddable = true;
    QString m_postScriptName;
    QString m_familyName;
};

} // namespace neumora::sfnt
