#pragma once
// Where the layout's fonts come from: a face at a pixel size that maps characters to glyphs and
// measures them, and the source that finds faces by family. The layout measures and draws through
// these alone, so a program may read its fonts however it likes: through Qt's font database where it
// draws on a QPainter, or with a reader of its own where it links no Qt Gui. Each program installs
// one source as it starts, before anything is laid out.
#include <QByteArray>
#include <QRectF>
#include <QString>

#include <memory>

// One face at one pixel size. Metrics are in device pixels, y growing downward from the baseline.
class CFontFace {
public:
    virtual ~CFontFace() = default;

    virtual bool IsValid() const = 0;
    // The em.
    virtual double PixelSize() const = 0;
    virtual double Ascent() const = 0;
    virtual double Descent() const = 0;
    virtual QString FamilyName() const = 0;
    // What tells this face from another: two fallback faces of one family (a script each) differ.
    virtual QString Identity() const = 0;
    // The glyph of the character in the face's own character map, nothing more (the symbol fonts'
    // private-use page is the caller's rule); 0 where the face lacks it.
    virtual quint32 GlyphForChar(char32_t ch) const = 0;
    // The glyph's horizontal advance, fractional, as text is laid out with it.
    virtual double Advance(quint32 glyph) const = 0;
    // The glyph's ink from its origin; empty for a blank glyph.
    virtual QRectF InkBounds(quint32 glyph) const = 0;
    // The same face at another pixel size. Faces are shared and never change once made.
    virtual std::shared_ptr<const CFontFace> Sized(double pixels) const = 0;

    // For a writer that embeds the font (a PDF): the face's design units per em, and one table of
    // its font file by its four-letter tag ("glyf", "head"); empty where it has none or the back end
    // cannot give it.
    virtual double UnitsPerEm() const { return 0; }
    virtual QByteArray FontTable(const char* /*tag*/) const { return {}; }
};

// Finds faces by family. Each call may be answered from a cache for the whole process; the source
// is safe to use from any thread.
class CFontSource {
public:
    virtual ~CFontSource() = default;

    // The face the family names, never merged with others, at a reference size; null or invalid
    // where no face can be loaded.
    virtual std::shared_ptr<const CFontFace> Load(const QString& family) const = 0;
    // The face the family's text draws the character with where its own face lacks it, at a
    // reference size; null where no face has it.
    virtual std::shared_ptr<const CFontFace> FallbackFor(const QString& family, char32_t ch) const = 0;

    // The program's source: set once as it starts (a later call replaces it, for tests). Without
    // one every font is invalid, and draws and measures nothing.
    static void Install(std::unique_ptr<CFontSource> source);
    static const CFontSource* Installed();
};
