/*
 * Works out how many device pixels a font description comes to, keeps one font per resulting size,
 * and answers for its glyphs, widths and ink. Realise leads through Lookup and FaceOf to a
 * CRealFont, whose const methods then fill its glyph tables on demand. No lock guards those
 * tables, so a font and its realiser belong to one thread at a time. A returned font stays valid
 * as long as its realiser, which drops none.
 */
#include "FontRealiser.h"

#include <QChar>

#include <cmath>

namespace {

// Symbol fonts keep their characters either at the 8-bit code or in the private-use page F000.
quint32 LookUp(const CFontFace& face, char32_t code, bool symbol)
{
    quint32 glyph = face.GlyphForChar(code);
    // Glyph 0 means the face lacks the character. A symbol font without 0x41 is asked again for
    // 0xF041.
    if (glyph == 0 && symbol && code < 0x100)
        glyph = face.GlyphForChar(0xF000 + code);
    return glyph;
}

} // namespace

CRealFont::CRealFont(std::shared_ptr<const CFontFace> face, bool symbol)
    : m_face(std::move(face)), m_bValid(m_face && m_face->IsValid()), m_bSymbol(symbol)
{
    if (m_bValid) {
        m_pixelSize = m_face->PixelSize();
        m_ascent = m_face->Ascent();
        m_descent = m_face->Descent();
    }
}

CRealFont::Glyph CRealFont::LookUpGlyph(char32_t ch) const
{
    // Marked as known from the start, so an invalid font's empty glyph is cached like any other.
    Glyph g{0, 0.0, 0, true};
    if (!m_bValid)
        return g;
    g.index = LookUp(*m_face, ch, m_bSymbol);
    // Glyph indices belong to one face, so the character is looked up afresh in the fallback. With
    // no fallback, glyph 0 of the own face stays and its advance still counts.
    if (g.index == 0)
        if (const quint8 face = FallbackFor(ch)) {
            g.face = face;
            g.index = FaceOf(g).GlyphForChar(ch);
        }
    g.advance = FaceOf(g).Advance(g.index);
    return g;
}

// Symbol fonts are drawn by code, and control characters keep the face's own glyph.
quint8 CRealFont::FallbackFor(char32_t ch) const
{
    const CFontSource* source = CFontSource::Installed();
    if (m_bSymbol || !m_bValid || !source || !QChar::isPrint(ch))
        return 0;
    const std::shared_ptr<const CFontFace> base = source->FallbackFor(m_face->FamilyName(), ch);
    if (!base || !base->IsValid())
        return 0;
    // Characters found in the same face share one entry. The number returned is the position plus
    // one, because 0 stands for the font's own face.
    const QString identity = base->Identity();
    for (qsizetype i = 0; i < m_fallbacks.size(); ++i)
        if (m_fallbacks[i]->Identity() == identity)
            return static_cast<quint8>(i + 1);
    // The highest number handed out is 254, which keeps 255 free for kNoFace.
    if (m_fallbacks.size() >= kNoFace - 1)
        return 0;
    std::shared_ptr<const CFontFace> sized = base->Sized(m_pixelSize);
    if (!sized || !sized->IsValid())
        return 0;
    m_fallbacks.append(std::move(sized));
    return static_cast<quint8>(m_fallbacks.size());
}

const CRealFont::Glyph& CRealFont::GlyphOf(char32_t ch) const
{
    if (ch < 0x100) {
        Glyph& cached = m_byteGlyphs[ch];
        if (!cached.known)
            cached = LookUpGlyph(ch);
        return cached;
    }
    // Inserting may move the hash's entries: use a returned reference before asking for another
    // new character.
    auto it = m_otherGlyphs.find(ch);
    if (it == m_otherGlyphs.end())
        it = m_otherGlyphs.insert(ch, LookUpGlyph(ch));
    return *it;
}

const CRealFont::Glyph& CRealFont::GlyphAt(const QString& text, qsizetype i) const
{
    static const Glyph kNothing{0, 0.0, kNoFace, true};
    const QChar c = text.at(i);
    // Only a complete pair is joined; a lone surrogate falls through and is looked up by its own
    // code.
    if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
        return GlyphOf(QChar::surrogateToUcs4(c, text.at(i + 1)));
    if (c.isLowSurrogate() && i > 0 && text.at(i - 1).isHighSurrogate())
        return kNothing;
    return GlyphOf(c.unicode());
}

int CRealFont::TextWidth(const QString& text) const
{
    if (!IsValid() || text.isEmpty())
        return 0;
    int width = 0;
    // Each advance is rounded before it is added: three glyphs of 5.4 pixels make 15, where
    // Offsets ends at 16.2.
    for (qsizetype i = 0; i < text.size(); ++i)
        width += static_cast<int>(std::lround(GlyphAt(text, i).advance));
    return width;
}

QVector<double> CRealFont::Offsets(const QString& text) const
{
    QVector<double> offsets;
    offsets.reserve(text.size() + 1);
    offsets.append(0.0);
    // An invalid font yields the single offset 0 whatever the text's length, so test IsValid
    // before indexing by character.
    if (!IsValid() || text.isEmpty())
        return offsets;
    double x = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        x += GlyphAt(text, i).advance;
        offsets.append(x);
    }
    return offsets;
}

QSize CRealFont::BlackBox(char32_t ch) const
{
    if (!IsValid())
        return QSize(0, 0);
    const Glyph& g = GlyphOf(ch);
    const QRectF ink = FaceOf(g).InkBounds(g.index);
    if (ink.isEmpty())
        return QSize(0, 0);
    // Rounds outward on both sides: ink from -0.3 to 5.2 spans -1 to 6, which is 7 pixels.
    return QSize(static_cast<int>(std::ceil(ink.right()) - std::floor(ink.left())),
                 static_cast<int>(std::ceil(ink.bottom()) - std::floor(ink.top())));
}

const CFontRealiser::Face& CFontRealiser::FaceOf(const QString& family)
{
    auto it = m_faces.find(family);
    if (it == m_faces.end()) {
        Face face;
        if (const CFontSource* source = CFontSource::Installed())
            face.base = source->Load(family);
        // A family that fails to load is cached as null too, so the source is asked only once for
        // it.
        if (face.base && !face.base->IsValid())
            face.base.reset();
        if (face.base && face.base->PixelSize() > 0) {
            const double cell = face.base->Ascent() + face.base->Descent();
            if (cell > 0)
                face.cellPerEm = cell / face.base->PixelSize();
        }
        it = m_faces.insert(family, face);
    }
    return *it;
}

const CRealFont& CFontRealiser::Realise(const CDcFont& font, double logicalToDevice)
{
    if (m_last.real && m_last.scale == logicalToDevice && m_last.font == font)
        return *m_last.real;
    const CRealFont& real = Lookup(font, logicalToDevice);
    m_last = Last{font, logicalToDevice, &real};
    return real;
}

const CRealFont& CFontRealiser::Lookup(const CDcFont& font, double logicalToDevice)
{
    // Written as a negated comparison so that a NaN scale is refused as well.
    if (font.height == 0 || font.face.isEmpty() || !(logicalToDevice > 0))
        return m_invalid;
    const Face& face = FaceOf(font.face);
    if (!face.base)
        return m_invalid;
    // A positive height is the whole cell, a negative one the em itself. At scale 2 with 1.2 cells
    // per em, height 24 gives 48 / 1.2 = 40 pixels, and height -24 gives 48.
    double em = std::abs(double(font.height)) * logicalToDevice;
    if (font.height > 0)
        em /= face.cellPerEm;
    // A font too small to see or absurdly large is not worth rasterising.
    if (!(em >= 0.01) || em > 100000.0)
        return m_invalid;
    // The key holds the em, not the height, so different heights and scales that lead to the same
    // em share one font.
    const QString key = font.face + QLatin1Char('|') + QString::number(em, 'g', 12)
        + (font.symbol ? QStringLiteral("|s") : QString());
    std::unique_ptr<CRealFont>& real = m_sized[key];
    if (!real)
        real = std::make_unique<CRealFont>(face.base->Sized(em), font.symbol);
    return *real;
}
