#pragma once
// The font source of a program without Qt Gui: TrueType faces read by our own reader, found through
// the system's font configuration, measuring exactly as Qt's font database would on this system. A
// face or a fallback it cannot reproduce (CFF outlines, a symbol map, a damaged file, a script whose
// fallback Qt chooses by language) it does not guess at: it answers no face and notes why, and the
// program hands the work to its Qt Gui counterpart.
#include "FontFace.h"
#include "SfntFont.h"

#include <QHash>
#include <QMutex>
#include <QSet>
#include <QStringList>

class CSfntFace final : public CFontFace {
public:
    CSfntFace(std::shared_ptr<const neumora::sfnt::CSfntFont> font, const QString& family, const QString& identity,
              double pixels);

    // The file the face is read from, with its numbers for a PDF font descriptor.
    const neumora::sfnt::CSfntFont& Font() const { return *m_font; }
    // The same, shared, for a writer that keeps it past the face (a PDF document).
    const std::shared_ptr<const neumora::sfnt::CSfntFont>& File() const { return m_font; }

    bool IsValid() const override { return true; }
    double PixelSize() const override { return m_pixels; }
    double Ascent() const override { return m_ascent; }
    double Descent() const override { return m_descent; }
    QString FamilyName() const override { return m_family; }
    QString Identity() const override { return m_identity; }
    quint32 GlyphForChar(char32_t ch) const override { return m_font->GlyphForChar(ch); }
    double Advance(quint32 glyph) const override;
    QRectF InkBounds(quint32 glyph) const override;
    std::shared_ptr<const CFontFace> Sized(double pixels) const override;
    double UnitsPerEm() const override { return m_font->UnitsPerEm(); }
    QByteArray FontTable(const char* tag) const override;

private:
    std::shared_ptr<const neumora::sfnt::CSfntFont> m_font;
    QString m_family;
    QString m_identity;
    double m_pixels = 0;
    double m_ascent = 0;
    double m_descent = 0;
};

class CSfntFontSource final : public CFontSource {
public:
    // Font files of the program's own (the chant font), found before the system's.
    explicit CSfntFontSource(const QStringList& applicationFonts = {});

    std::shared_ptr<const CFontFace> Load(const QString& family) const override;
    std::shared_ptr<const CFontFace> FallbackFor(const QString& family, char32_t ch) const override;

    // Why a face or a fallback asked for so far could not be given; empty while everything asked for
    // came out as Qt's font database would have it.
    QStringList Refusals() const;
    qsizetype RefusalCount() const;

private:
    // The file's font, read once for the process; null (and a refusal noted) where it cannot be.
    std::shared_ptr<const neumora::sfnt::CSfntFont> Read(const QString& path, int index) const;
    void Refuse(const QString& why) const;

    mutable QMutex m_mutex;
    mutable QHash<QString, std::shared_ptr<const neumora::sfnt::CSfntFont>> m_files;
    mutable QHash<QString, std::shared_ptr<const CFontFace>> m_loaded;
    mutable QHash<QPair<QString, char32_t>, std::shared_ptr<const CFontFace>> m_fallbacks;
    mutable QStringList m_refusals;
    mutable QSet<QString> m_refused;   // the same, to find one at once
};
