#include "FontRealiser.h"

#include <QFont>
#include <QGuiApplication>
#include <QMutex>
#include <QGlyphRun>
#include <QPainterPath>
#include <QTextLayout>

#include <cmath>

namespace {

constexpr double kReferencePixels = 100.0;

quint32 LookUpChar(const QRawFont& raw, char32_t code)
{
    quint32 glyphs[2] = {0, 0};
    int count = 2;
    if (QChar::requiresSurrogates(code)) {
        const QChar pair[2] = {QChar(QChar::highSurrogate(code)), QChar(QChar::lowSurrogate(code))};
        if (!raw.glyphIndexesForChars(pair, 2, glyphs, &count) || count < 1)
            return 0;
        return glyphs[0];
    }
    const QChar ch(static_cast<char16_t>(code));
    count = 1;
    if (!raw.glyphIndexesForChars(&ch, 1, glyphs, &count) || count != 1)
        return 0;
    return glyphs[0];
}

// Symbol fonts keep their characters either at the 8-bit code or in the private-use page F000.
quint32 LookUp(const QRawFont& raw, char32_t code, bool symbol)
{
    quint32 glyph = LookUpChar(raw, code);
    if (glyph == 0 && symbol && code < 0x100)
        glyph = LookUpChar(raw, 0xF000 + code);
    return glyph;
}

// What tells one fallback face from another. A face the layout fell back to can lack a family in
// Qt's description of it (one for a script no installed face names, Telugu here), where
// QRawFont::familyName() reads an empty list: it is told by its style and name table instead.
QString FaceIdentity(const QRawFont& raw)
{
    return raw.styleName() + u'|' + QString::number(qHash(raw.fontTable("name")), 16);
}

// The face the font database draws a character with where the named face lacks it, at the reference
// size, with its identity; an invalid face when no face has it. Asked once per face and character for
// the whole process, since every paint realises its fonts anew.
CRealFont::Fallback FallbackFace(const QString& family, char32_t code)
{
    static QMutex mutex;
    // Never destroyed: fonts outlive no application object at exit this way.
    static auto* faces = new QHash<QPair<QString, char32_t>, CRealFont::Fallback>;
    const QMutexLocker lock(&mutex);
    const auto key = qMakePair(family, code);
    if (const auto it = faces->constFind(key); it != faces->constEnd())
        return *it;
    if (faces->size() >= 4096)
        faces->clear();
    QFont font(family);
    font.setPixelSize(static_cast<int>(kReferencePixels));
    QTextLayout layout(QString::fromUcs4(&code, 1), font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    CRealFont::Fallback found;
    for (const QGlyphRun& run : layout.glyphRuns())
        if (run.rawFont().isValid() && run.rawFont().supportsCharacter(code))
            found.face = run.rawFont();
    if (found.face.isValid())
        found.identity = FaceIdentity(found.face);
    faces->insert(key, found);
    return found;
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

CRealFont::Glyph CRealFont::LookUpGlyph(char32_t ch) const
{
    Glyph g{LookUp(m_raw, ch, m_bSymbol), 0.0, 0, true};
    if (g.index == 0)
        if (const quint8 face = FallbackFor(ch)) {
            g.face = face;
            g.index = LookUpChar(RawOf(g), ch);
        }
    if (m_raw.isValid()) {
        const QList<QPointF> advance = RawOf(g).advancesForGlyphIndexes(QList<quint32>{g.index});
        g.advance = advance.isEmpty() ? 0.0 : advance.front().x();
    }
    return g;
}

// Symbol fonts are drawn by code, and control characters keep the face's own glyph.
quint8 CRealFont::FallbackFor(char32_t ch) const
{
    if (m_bSymbol || !m_raw.isValid() || !QChar::isPrint(ch))
        return 0;
    const Fallback base = FallbackFace(m_raw.familyName(), ch);
    if (!base.face.isValid())
        return 0;
    for (qsizetype i = 0; i < m_fallbacks.size(); ++i)
        if (m_fallbacks[i].identity == base.identity)
            return static_cast<quint8>(i + 1);
    if (m_fallbacks.size() >= kNoFace - 1)
        return 0;
    const double pixels = m_raw.pixelSize();
    const QString key = QStringLiteral("fallback|%1|%2").arg(base.identity).arg(pixels, 0, 'g', 12);
    m_fallbacks.append({SharedSizedFont(key, base.face, pixels), base.identity});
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
    auto it = m_otherGlyphs.find(ch);
    if (it == m_otherGlyphs.end())
        it = m_otherGlyphs.insert(ch, LookUpGlyph(ch));
    return *it;
}

const CRealFont::Glyph& CRealFont::GlyphAt(const QString& text, qsizetype i) const
{
    static const Glyph kNothing{0, 0.0, kNoFace, true};
    const QChar c = text.at(i);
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
    for (qsizetype i = 0; i < text.size(); ++i)
        width += static_cast<int>(std::lround(GlyphAt(text, i).advance));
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
    const QRectF ink = RawOf(g).pathForGlyph(g.index).boundingRect();
    if (ink.isEmpty())
        return QSize(0, 0);
    return QSize(static_cast<int>(std::ceil(ink.right()) - std::floor(ink.left())),
                 static_cast<int>(std::ceil(ink.bottom()) - std::floor(ink.top())));
}

CFontRealiser::Face CFontRealiser::LoadFace(const QString& name)
{
    QFont qfont(name);
    qfont.setPixelSize(static_cast<int>(kReferencePixels));
    qfont.setStyleStrategy(QFont::NoFontMerging);
    Face face;
    face.base = QRawFont::fromFont(qfont);
    if (face.base.isValid() && face.base.pixelSize() > 0) {
        const double cell = face.base.ascent() + face.base.descent();
        if (cell > 0)
            face.cellPerEm = cell / face.base.pixelSize();
    }
    return face;
}

const CFontRealiser::Face& CFontRealiser::FaceOf(const CDcFont& font)
{
    const QString key = font.face + (font.symbol ? QStringLiteral("|s") : QString());
    auto it = m_faces.find(key);
    if (it == m_faces.end()) {
        // Found once for the process: every paint and every measure makes a context of its own, and
        // each would look the face up in the font database again. Fonts added to the program while
        // it runs may change what a name finds: then every face is looked up anew.
        static QMutex mutex;
        static auto* faces = new QHash<QString, Face>;   // never destroyed, as the sized fonts
        static const bool watched = [] {
            if (qGuiApp)
                QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, [] {
                    const QMutexLocker lock(&mutex);
                    faces->clear();
                });
            return qGuiApp != nullptr;
        }();
        const QMutexLocker lock(&mutex);
        auto shared = faces->constFind(key);
        if (shared == faces->constEnd()) {
            const Face face = LoadFace(font.face);
            if (!watched || !face.base.isValid())
                return *m_faces.insert(key, face);
            shared = faces->insert(key, face);
        }
        it = m_faces.insert(key, *shared);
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
    std::unique_ptr<CRealFont>& real = m_sized[key];
    if (!real)
        real = std::make_unique<CRealFont>(SharedSizedFont(key, face.base, em), font.symbol);
    return *real;
}
