#include "FontRealiser.h"

#include <QFont>
#include <QMutex>
#include <QPainterPath>

#include <cmath>

namespace {

constexpr double kReferencePixels = 100.0;

// Symbol fonts keep their characters either at the 8-bit code or in the private-use page F000.
quint32 LookUp(const QRawFont& raw, char32_t code, bool symbol)
{
    quint32 glyph = 0;
    int count = 1;
    QChar ch(static_cast<char16_t>(code));
    if (!raw.glyphIndexesForChars(&ch, 1, &glyph, &count) || count != 1)
        glyph = 0;
    if (glyph == 0 && symbol && code < 0x100) {
        QChar pua(static_cast<char16_t>(0xF000 + code));
        count = 1;
        if (!raw.glyphIndexesForChars(&pua, 1, &glyph, &count) || count != 1)
            glyph = 0;
    }
    return glyph;
}

// A font at a pixel size, shared by every context of the process: each paint makes a context of its
// own, and a font made anew would rasterise every glyph anew, its engine's glyph cache empty.
QRawFont SharedSizedFont(const QString& key, const QRawFont& base, double pixels)
{
    static QMutex mutex;
    // Never destroyed: fonts outlive no application object at exit this way.
    static auto* fonts = new QHash<QString, QRawFont>;
    const QMutexLocker lock(&mutex);
    if (const auto it = fonts->constFind(key); it != fonts->constEnd())
        return *it;
    // Zooming through many sizes would keep them all; the contexts keep the fonts they hold.
    if (fonts->size() >= 64)
        fonts->clear();
    QRawFont sized = base;
    sized.setPixelSize(pixels);
    fonts->insert(key, sized);
    return sized;
}

} // namespace

CRealFont::CRealFont(const QRawFont& raw, bool symbol)
    : m_raw(raw), m_bSymbol(symbol)
{
}

CRealFont::Glyph CRealFont::LookUpGlyph(char16_t ch) const
{
    Glyph g{LookUp(m_raw, ch, m_bSymbol), 0.0, true};
    if (m_raw.isValid()) {
        const QList<QPointF> advance = m_raw.advancesForGlyphIndexes(QList<quint32>{g.index});
        g.advance = advance.isEmpty() ? 0.0 : advance.front().x();
    }
    return g;
}

const CRealFont::Glyph& CRealFont::GlyphOf(char16_t ch) const
{
    if (ch < 0x100) {
        Glyph& cached = m_byteGlyphs[ch];
        if (!cached.known)
            cached = LookUpGlyph(ch);
        return cached;
    }
    auto it = m_otherGlyphs.find(ch);
    if (it == m_otherGlyphs.end())
        it = m_otherGlyphs.insert(ch, LookUpGlyph(ch));
    return *it;
}

QVector<quint32> CRealFont::GlyphIndexes(const QString& text) const
{
    QVector<quint32> glyphs;
    glyphs.reserve(text.size());
    for (QChar c : text)
        glyphs.append(GlyphIndex(c.unicode()));
    return glyphs;
}

QVector<int> CRealFont::Advances(const QVector<quint32>& glyphs) const
{
    const QList<QPointF> advances = m_raw.advancesForGlyphIndexes(glyphs);
    QVector<int> result;
    result.reserve(advances.size());
    for (const QPointF& a : advances)
        result.append(static_cast<int>(std::lround(a.x())));
    return result;
}

int CRealFont::TextWidth(const QString& text) const
{
    if (!IsValid() || text.isEmpty())
        return 0;
    int width = 0;
    for (QChar c : text)
        width += static_cast<int>(std::lround(GlyphOf(c.unicode()).advance));
    return width;
}

QVector<double> CRealFont::Offsets(const QString& text) const
{
    QVector<double> offsets;
    offsets.reserve(text.size() + 1);
    offsets.append(0.0);
    if (!IsValid() || text.isEmpty())
        return offsets;
    double x = 0;
    for (QChar c : text) {
        x += GlyphOf(c.unicode()).advance;
        offsets.append(x);
    }
    return offsets;
}

QSize CRealFont::BlackBox(char16_t ch) const
{
    if (!IsValid())
        return QSize(0, 0);
    const QRectF ink = m_raw.pathForGlyph(GlyphIndex(ch)).boundingRect();
    if (ink.isEmpty())
        return QSize(0, 0);
    return QSize(static_cast<int>(std::ceil(ink.right()) - std::floor(ink.left())),
                 static_cast<int>(std::ceil(ink.bottom()) - std::floor(ink.top())));
}

const CFontRealiser::Face& CFontRealiser::FaceOf(const CDcFont& font)
{
    const QString key = font.face + (font.symbol ? QStringLiteral("|s") : QString());
    auto it = m_faces.find(key);
    if (it == m_faces.end()) {
        QFont qfont(font.face);
        qfont.setPixelSize(static_cast<int>(kReferencePixels));
        qfont.setStyleStrategy(QFont::NoFontMerging);
        Face face;
        face.base = QRawFont::fromFont(qfont);
        if (face.base.isValid() && face.base.pixelSize() > 0) {
            const double cell = face.base.ascent() + face.base.descent();
            if (cell > 0)
                face.cellPerEm = cell / face.base.pixelSize();
        }
        it = m_faces.insert(key, face);
    }
    return *it;
}

const CRealFont& CFontRealiser::Realise(const CDcFont& font, double logicalToDevice)
{
    if (m_last.real && m_last.scale == logicalToDevice && m_last.font == font)
        return *m_last.real;
    // Set after the look-up: an insertion may move the hash's other entries.
    const CRealFont& real = Lookup(font, logicalToDevice);
    m_last = Last{font, logicalToDevice, &real};
    return real;
}

const CRealFont& CFontRealiser::Lookup(const CDcFont& font, double logicalToDevice)
{
    if (font.height == 0 || font.face.isEmpty() || !(logicalToDevice > 0))
        return m_invalid;
    const Face& face = FaceOf(font);
    if (!face.base.isValid())
        return m_invalid;
    double em = std::abs(double(font.height)) * logicalToDevice;
    if (font.height > 0)
        em /= face.cellPerEm;
    // A font too small to see or absurdly large is not worth rasterising.
    if (!(em >= 0.01) || em > 100000.0)
        return m_invalid;
    const QString key = font.face + QLatin1Char('|') + QString::number(em, 'g', 12)
        + (font.symbol ? QStringLiteral("|s") : QString());
    auto it = m_sized.find(key);
    if (it == m_sized.end())
        it = m_sized.insert(key, CRealFont(SharedSizedFont(key, face.base, em), font.symbol));
    return *it;
}
