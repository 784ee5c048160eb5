/*
 * Finds the face for a family, or for a character that family lacks, and wraps the font read from
 * its file in a face that scales design units to pixels. Load and FallbackFor run alike: take the
 * lock, answer from their cache, else match a file, have Read open it and store the outcome, null
 * included. Read and Refuse change the shared tables without locking, so their caller must already
 * hold the mutex.
 */
#include "SfntFontSource.h"

#include "FontconfigFaces.h"
#include "SfntMetrics.h"

using namespace neumora;

namespace {

constexpr double kReferencePixels = 100.0;

// The index is needed because a collection holds several faces in one file: face 2 of a.ttc gives
// a.ttc#2. Read forms its key the same way.
QString IdentityOf(const font::FaceFile& file)
{
    return file.path + u'#' + QString::number(file.index);
}

} // namespace

// The font must not be null. The metrics go through m_font, which is declared first and so already
// set; the parameter has been moved from by then.
CSfntFace::CSfntFace(std::shared_ptr<const sfnt::CSfntFont> font, const QString& family, const QString& identity,
                     double pixels)
    : m_font(std::move(font)), m_family(family), m_identity(identity), m_pixels(pixels),
      m_ascent(sfnt::ScaledVertical(m_font->AscentUnits(), m_font->UnitsPerEm(), pixels)),
      m_descent(sfnt::ScaledVertical(m_font->DescentUnits(), m_font->UnitsPerEm(), pixels))
{
}

double CSfntFace::Advance(quint32 glyph) const
{
    return sfnt::ScaledAdvance(m_font->AdvanceUnits(glyph), m_font->UnitsPerEm(), m_pixels);
}

QRectF CSfntFace::InkBounds(quint32 glyph) const
{
    sfnt::Outline outline;
    if (!m_font->GlyphOutline(glyph, outline))
        return {};
    return sfnt::OutlineBounds(outline, m_font->UnitsPerEm(), m_pixels);
}

std::shared_ptr<const CFontFace> CSfntFace::Sized(double pixels) const
{
    return std::make_shared<const CSfntFace>(m_font, m_family, m_identity, pixels);
}

QByteArray CSfntFace::FontTable(const char* tag) const
{
    // TableData takes four characters and a terminator, so a tag of another length is answered
    // like an absent table.
    return qstrlen(tag) == 4 ? m_font->TableData(tag) : QByteArray();
}

CSfntFontSource::CSfntFontSource(const QStringList& applicationFonts)
{
    // No lock is taken, as no other thread can have the object yet.
    for (const QString& path : applicationFonts)
        if (!font::AddApplicationFontFile(path))
            Refuse(QStringLiteral("The font file %1 cannot be used.").arg(path));
}

std::shared_ptr<const sfnt::CSfntFont> CSfntFontSource::Read(const QString& path, int index) const
{
    const QString key = path + u'#' + QString::number(index);
    // A hit may be null: a file refused once is not opened again.
    if (const auto it = m_files.constFind(key); it != m_files.constEnd())
        return *it;
    QString error;
    auto font = sfnt::CSfntFont::ReadFile(path, index, &error);
    if (!font)
        Refuse(QStringLiteral("%1: %2").arg(key, error));
    m_files.insert(key, font);
    return font;
}

void CSfntFontSource::Refuse(const QString& why) const
{
    if (!m_refused.contains(why)) {
        m_refused.insert(why);
        m_refusals.append(why);
    }
}

std::shared_ptr<const CFontFace> CSfntFontSource::Load(const QString& family) const
{
    // Held through matching and reading, so two threads cannot both load a family. The mutex is
    // not recursive: nothing called from here may call Load, FallbackFor or Refusals.
    const QMutexLocker lock(&m_mutex);
    if (const auto it = m_loaded.constFind(family); it != m_loaded.constEnd())
        return *it;
    std::shared_ptr<const CFontFace> face;
    if (const std::optional<font::FaceFile> file = font::MatchFamily(family)) {
        if (file->ambiguous)
            Refuse(QStringLiteral("Several files hold the face of \"%1\" (%2 among them): which one Qt takes is not known here.")
                       .arg(family, IdentityOf(*file)));
        else if (const auto font = Read(file->path, file->index))
            face = std::make_shared<const CSfntFace>(font, file->family, IdentityOf(*file), kReferencePixels);
    } else {
        Refuse(QStringLiteral("No installed font stands for the family \"%1\".").arg(family));
    }
    m_loaded.insert(family, face);
    return face;
}

std::shared_ptr<const CFontFace> CSfntFontSource::FallbackFor(const QString& family, char32_t ch) const
{
    const QMutexLocker lock(&m_mutex);
    const auto key = qMakePair(family, ch);
    if (const auto it = m_fallbacks.constFind(key); it != m_fallbacks.constEnd())
        return *it;
    std::shared_ptr<const CFontFace> face;
    const QString character = QStringLiteral("U+%1 where \"%2\" lacks it").arg(uint(ch), 4, 16, QLatin1Char('0')).arg(family);
    const std::optional<QStringList> families = font::FallbackFamilies(family, ch);
    // No list at all is a refusal; an empty list just leaves the face null.
    if (!families)
        Refuse(QStringLiteral("The face drawing %1 is not chosen here.").arg(character));
    for (const QString& candidate : families.value_or(QStringList())) {
        const std::optional<font::FaceFile> file = font::FaceWithChar(candidate, ch);
        if (!file)
            continue;
        // A face the reader refuses, or one of several files, might be the one Qt draws with: that
        // is no answer.
        if (file->ambiguous) {
            Refuse(QStringLiteral("The face drawing %1 is one of several files of \"%2\".").arg(character, file->family));
            break;
        }
        const auto font = Read(file->path, file->index);
        if (!font) {
            Refuse(QStringLiteral("The face drawing %1 is %2, which is not read here.").arg(character, IdentityOf(*file)));
            break;
        }
        // The file's own map has the last word: without a glyph here the next candidate is tried,
        // and running out of them gives null with no refusal noted here.
        if (font->GlyphForChar(ch) != 0) {
            face = std::make_shared<const CSfntFace>(font, file->family, IdentityOf(*file), kReferencePixels);
            break;
        }
    }
    m_fallbacks.insert(key, face);
    return face;
}

QStringList CSfntFontSource::Refusals() const
{
    // The list is copied before the lock is released.
    const QMutexLocker lock(&m_mutex);
    return m_refusals;
}

qsizetype CSfntFontSource::RefusalCount() const
{
    const QMutexLocker lock(&m_mutex);
    return m_refusals.size();
}
