#pragma once
// The faces of Qt's font database, read through QRawFont: the source of every program that draws
// on a QPainter, whose glyph runs need the QRawFont behind each face.
#include "FontFace.h"

#include <QRawFont>

class CRawFontFace final : public CFontFace {
public:
    // key tells the face's sizes from those of others in the process-wide cache of sized faces.
    CRawFontFace(const QRawFont& raw, const QString& key, const QString& identity);

    const QRawFont& Raw() const { return m_raw; }

    bool IsValid() const override { return m_raw.isValid(); }
    double PixelSize() const override { return m_raw.pixelSize(); }
    double Ascent() const override { return m_raw.ascent(); }
    double Descent() const override { return m_raw.descent(); }
    QString FamilyName() const override { return m_raw.familyName(); }
    QString Identity() const override { return m_identity; }
    quint32 GlyphForChar(char32_t ch) const override;
    double Advance(quint32 glyph) const override;
    QRectF InkBounds(quint32 glyph) const override;
    std::shared_ptr<const CFontFace> Sized(double pixels) const override;
    double UnitsPerEm() const override { return m_raw.unitsPerEm(); }
    QByteArray FontTable(const char* tag) const override { return m_raw.fontTable(tag); }

private:
    QRawFont m_raw;
    QString m_key;
    QString m_identity;
};

class CRawFontSource final : public CFontSource {
public:
    std::shared_ptr<const CFontFace> Load(const QString& family) const override;
    std::shared_ptr<const CFontFace> FallbackFor(const QString& family, char32_t ch) const override;
};

// The QRawFont a face is drawn with: invalid for a face of another source.
QRawFont RawFontOf(const CFontFace& face);
