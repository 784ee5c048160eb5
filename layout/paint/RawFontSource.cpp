#include "RawFontSource.h"

#include <QFont>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QHash>
#include <QMutex>
#include <QPainterPath>
#include <QTextLayout>

namespace {

constexpr double kReferencePixels = 100.0;

// What tells one fallback face from another. A face the layout fell back to can lack a family in
// Qt's description of it (one for a script no installed face names, Telugu here), where
// QRawFont::familyName() reads an empty list: it is told by its style and name table instead.
QString FaceIdentity(const QRawFont& raw)
{
    return raw.styleName() + u'|' + QString::number(qHash(raw.fontTable("name")), 16);
}

// A face at a pixel size, shared by every context of the process: each paint makes a context of its
// own, and a font made anew would rasterise every glyph anew, its engine's glyph cache empty.
std::shared_ptr<const CFontFace> SharedSizedFace(const QString& key, const QRawFont& base, const QString& identity,
                                                 double pixels)
{
    static QMutex mutex;
    // Never destroyed: fonts outlive no application object at exit this way.
    static auto* faces = new QHash<QString, std::shared_ptr<const CFontFace>>;
    const QString sizedKey = key + u'|' + QString::number(pixels, 'g', 12);
    const QMutexLocker lock(&mutex);
    if (const auto it = faces->constFind(sizedKey); it != faces->constEnd())
        return *it;
    // Zooming through many sizes would keep them all; the contexts keep the faces they hold.
    if (faces->size() >= 64)
        faces->clear();
    QRawFont sized = base;
    sized.setPixelSize(pixels);
    auto face = std::make_shared<const CRawFontFace>(sized, key, identity);
    faces->insert(sizedKey, face);
    return face;
}

std::shared_ptr<const CFontFace> LoadFace(const QString& family)
{
    QFont qfont(family);
    qfont.setPixelSize(static_cast<int>(kReferencePixels));
    qfont.setStyleStrategy(QFont::NoFontMerging);
    const QRawFont raw = QRawFont::fromFont(qfont);
    return std::make_shared<const CRawFontFace>(raw, QStringLiteral("face|") + family,
                                                raw.isValid() ? FaceIdentity(raw) : QString());
}

} // namespace

CRawFontFace::CRawFontFace(const QRawFont& raw, const QString& key, const QString& identity)
    : m_raw(raw), m_key(key), m_identity(identity)
{
}

quint32 CRawFontFace::GlyphForChar(char32_t code) const
{
    quint32 glyphs[2] = {0, 0};
    int count = 2;
    if (QChar::requiresSurrogates(code)) {
        const QChar pair[2] = {QChar(QChar::highSurrogate(code)), QChar(QChar::lowSurrogate(code))};
        if (!m_raw.glyphIndexesForChars(pair, 2, glyphs, &count) || count < 1)
            return 0;
        return glyphs[0];
    }
    const QChar ch(static_cast<char16_t>(code));
    count = 1;
    if (!m_raw.glyphIndexesForChars(&ch, 1, glyphs, &count) || count != 1)
        return 0;
    return glyphs[0];
}

double CRawFontFace::Advance(quint32 glyph) const
{
    if (!m_raw.isValid())
        return 0;
    const QList<QPointF> advance = m_raw.advancesForGlyphIndexes(QList<quint32>{glyph});
    return advance.isEmpty() ? 0.0 : advance.front().x();
}

QRectF CRawFontFace::InkBounds(quint32 glyph) const
{
    return m_raw.pathForGlyph(glyph).boundingRect();
}

std::shared_ptr<const CFontFace> CRawFontFace::Sized(double pixels) const
{
    return SharedSizedFace(m_key, m_raw, m_identity, pixels);
}

std::shared_ptr<const CFontFace> CRawFontSource::Load(const QString& family) const
{
    // Found once for the process: every paint and every measure makes a context of its own, and
    // each would look the face up in the font database again. Fonts added to the program while it
    // runs may change what a name finds: then every face is looked up anew.
    static QMutex mutex;
    static auto* faces = new QHash<QString, std::shared_ptr<const CFontFace>>; // never destroyed, as the sized faces
    static const bool watched = [] {
        if (qGuiApp)
            QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, [] {
                const QMutexLocker lock(&mutex);
                faces->clear();
            });
        return qGuiApp != nullptr;
    }();
    const QMutexLocker lock(&mutex);
    if (const auto it = faces->constFind(family); it != faces->constEnd())
        return *it;
    auto face = LoadFace(family);
    if (watched && face->IsValid())
        faces->insert(family, face);
    return face;
}

// Asked once per family and character for the whole process, since every paint realises its fonts
// anew.
std::shared_ptr<const CFontFace> CRawFontSource::FallbackFor(const QString& family, char32_t code) const
{
    static QMutex mutex;
    // Never destroyed: fonts outlive no application object at exit this way.
    static auto* faces = new QHash<QPair<QString, char32_t>, std::shared_ptr<const CFontFace>>;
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
    QRawFont found;
    for (const QGlyphRun& run : layout.glyphRuns())
        if (run.rawFont().isValid() && run.rawFont().supportsCharacter(code))
            found = run.rawFont();
    std::shared_ptr<const CFontFace> face;
    if (found.isValid()) {
        const QString identity = FaceIdentity(found);
        face = std::make_shared<const CRawFontFace>(found, QStringLiteral("fallback|") + identity, identity);
    }
    faces->insert(key, face);
    return face;
}

QRawFont RawFontOf(const CFontFace& face)
{
    if (const auto* raw = dynamic_cast<const CRawFontFace*>(&face))
        return raw->Raw();
    return {};
}
