#pragma once
// Turns a CDcFont into a concrete font at a device pixel size and measures with it. Glyphs are looked
// up and drawn by index, so no character (0, tab, backslash) is dropped or reinterpreted on the way.
// A character the face lacks (℣, ℟) is drawn and measured with the face the program's font source
// would draw it with instead; the font's cell (ascent, descent) stays its own face's.
#include "DcTypes.h"
#include "FontFace.h"

#include <QHash>
#include <QSize>
#include <QVector>

#include <array>
#include <memory>
#include <unordered_map>

class CRealFont {
public:
    CRealFont() = default;
    CRealFont(std::shared_ptr<const CFontFace> face, bool symbol);

    bool IsValid() const { return m_bValid; }
    // The font's own face; only for a valid font.
    const CFontFace& Face() const { return *m_face; }
    double PixelSize() const { return m_pixelSize; }
    double Ascent() const { return m_ascent; }
    double Descent() const { return m_descent; }

    struct Glyph {
        quint32 index = 0;
        double advance = 0;   // fractional, in device pixels
        quint8 face = 0;      // 0: the font's own face; n: its n-th fallback face; kNoFace: nothing to draw
        bool known = false;   // looked up
    };
    static constexpr quint8 kNoFace = 255;
    // Looked up once per character: a page draws the same few thousand times.
    const Glyph& GlyphOf(char32_t ch) const;
    // The glyph of the text's i-th code unit: a surrogate pair is drawn by its first half, its second
    // half has nothing to draw and no advance.
    const Glyph& GlyphAt(const QString& text, qsizetype i) const;
    quint32 GlyphIndex(char32_t ch) const { return GlyphOf(ch).index; }
    // The face a glyph is drawn from; only for a valid font.
    const CFontFace& FaceOf(const Glyph& g) const
    {
        return g.face == 0 || g.face > m_fallbacks.size() ? *m_face : *m_fallbacks[g.face - 1];
    }
    int TextWidth(const QString& text) const;
    // Where each character boundary of the text falls, from its start, with the font's own
    // fractional advances: text.size() + 1 offsets. Drawn with these, a line of text keeps its
    // proportions at every resolution, so the screen at any zoom shows it as the printer does.
    QVector<double> Offsets(const QString& text) const;
    // The glyph's ink in whole pixels; (0, 0) for a blank glyph.
    QSize BlackBox(char32_t ch) const;

private:
    std::shared_ptr<const CFontFace> m_face;
    bool m_bValid = false;
    bool m_bSymbol = false;
    // The face's own, kept here: they are read for every text drawn.
    double m_pixelSize = 0;
    double m_ascent = 0;
    double m_descent = 0;
    Glyph LookUpGlyph(char32_t ch) const;
    quint8 FallbackFor(char32_t ch) const;

    mutable std::array<Glyph, 256> m_byteGlyphs;
    mutable QHash<char32_t, Glyph> m_otherGlyphs;
    // The faces found for characters this one lacks, at its pixel size.
    mutable QVector<std::shared_ptr<const CFontFace>> m_fallbacks;
};

// Caches one realised font per face and pixel size; owned by whoever paints or measures. Its faces
// come from the program's font source.
class CFontRealiser {
public:
    CFontRealiser() = default;
    // It keeps a pointer into its own cache.
    CFontRealiser(const CFontRealiser&) = delete;
    CFontRealiser& operator=(const CFontRealiser&) = delete;

    // The font of that description at device scale: logicalToDevice is device pixels per logical unit
    // on the vertical axis. Invalid when the height is 0 or the face cannot be loaded.
    const CRealFont& Realise(const CDcFont& font, double logicalToDevice);

private:
    struct Face {
        std::shared_ptr<const CFontFace> base;   // valid, or null
        double cellPerEm = 1.0; // (ascent + descent) ÷ em
    };
    const Face& FaceOf(const QString& family);
    const CRealFont& Lookup(const CDcFont& font, double logicalToDevice);

    // A pass draws character after character with one font: the last answer is kept at hand so that
    // no key is formatted and hashed for each of them.
    struct Last {
        CDcFont font;
        double scale = 0;
        const CRealFont* real = nullptr;
    } m_last;

    QHash<QString, Face> m_faces;
    // Each font an allocation of its own, which stays where it is as others are added: a hash's
    // storage is reserved dozens of entries at a time, and a font holds kilobytes of glyphs.
    std::unordered_map<QString, std::unique_ptr<CRealFont>> m_sized;
    CRealFont m_invalid;
};
