#include "FontconfigFaces.h"

#include "SfntFont.h"

#include <QChar>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QStringList>
#include <QVector>

#include <fontconfig/fontconfig.h>

#include <memory>

namespace neumora::font {
namespace {

// One lock over the configuration: fontconfig's objects are not for several threads at once.
QMutex& Lock()
{
    static QMutex mutex;
    return mutex;
}

struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

// A request for the family in a regular upright style, with the configuration's substitutions
// (aliases such as "Arial") and defaults applied, as the Qt font back end asks.
Pattern Request(const QString& family)
{
    Pattern pattern(FcPatternCreate());
    const QByteArray name = family.toUtf8();
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(name.constData()));
    FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    return pattern;
}

QString StringOf(FcPattern* p, const char* object)
{
    FcChar8* value = nullptr;
    if (FcPatternGetString(p, object, 0, &value) != FcResultMatch || !value)
        return {};
    return QString::fromUtf8(reinterpret_cast<const char*>(value));
}

// What the configuration answered, kept for the process; forgotten when a font is added.
struct MatchEntry;
QHash<QString, QStringList>& SortCache()
{
    static QHash<QString, QStringList> cache;
    return cache;
}
QHash<QString, std::shared_ptr<MatchEntry>>& MatchCache()
{
    static QHash<QString, std::shared_ptr<MatchEntry>> cache;
    return cache;
}

// The fonts added for this process, found by their family before the configuration is asked.
QVector<FaceFile>& ApplicationFaces()
{
    static QVector<FaceFile> faces;
    return faces;
}

// The family names of every installed face in the order the configuration prefers them for the
// family, each once.
QStringList SortedFamilies(const QString& family)
{
    auto& cache = SortCache();
    if (const auto it = cache.constFind(family); it != cache.constEnd())
        return *it;
    const Pattern request = Request(family);
    FcResult result = FcResultNoMatch;
    FcFontSet* set = FcFontSort(nullptr, request.get(), FcFalse, nullptr, &result);
    QStringList families;
    QStringList folded;
    for (int i = 0; set && i < set->nfont; ++i) {
        const QString name = StringOf(set->fonts[i], FC_FAMILY);
        if (name.isEmpty() || folded.contains(name.toCaseFolded()))
            continue;
        families.append(name);
        folded.append(name.toCaseFolded());
    }
    if (set)
        FcFontSetDestroy(set);
    cache.insert(family, families);
    return families;
}

// The face the configuration matches for the family, with its character set when wanted.
struct Matched {
    FaceFile face;
    FcCharSet* chars = nullptr;   // owned by the cached pattern
};

// The files holding a face of the pattern's family (of its weight, slant and width too where
// sameStyle), each once. A face a Qt font database in this process holds in memory has no file.
QStringList FilesOf(FcPattern* of, bool sameStyle)
{
    Pattern wanted(FcPatternCreate());
    FcChar8* family = nullptr;
    if (FcPatternGetString(of, FC_FAMILY, 0, &family) == FcResultMatch)
        FcPatternAddString(wanted.get(), FC_FAMILY, family);
    for (const char* object : {FC_WEIGHT, FC_SLANT, FC_WIDTH}) {
        int value = 0;
        if (sameStyle && FcPatternGetInteger(of, object, 0, &value) == FcResultMatch)
            FcPatternAddInteger(wanted.get(), object, value);
    }
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_INDEX, nullptr);
    FcFontSet* set = FcFontList(nullptr, wanted.get(), objects);
    FcObjectSetDestroy(objects);
    QStringList files;
    for (int i = 0; set && i < set->nfont; ++i) {
        int index = 0;
        FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &index);
        const QString file = StringOf(set->fonts[i], FC_FILE) + u'#' + QString::number(index);
        if (!file.startsWith(u':') && !files.contains(file))
            files.append(file);
    }
    if (set)
        FcFontSetDestroy(set);
    return files;
}

struct MatchEntry {
    Pattern pattern;
    std::optional<Matched> matched;
    std::optional<bool> ambiguous;   // asked only of a face that is used
};

std::optional<Matched> MatchOf(const QString& family)
{
    auto& cache = MatchCache();
    if (const auto it = cache.constFind(family); it != cache.constEnd())
        return (*it)->matched;
    auto entry = std::make_shared<MatchEntry>();
    FcResult result = FcResultNoMatch;
    entry->pattern.reset(FcFontMatch(nullptr, Request(family).get(), &result));
    // A face a Qt font database in this process holds in memory has no file to read.
    if (entry->pattern && !StringOf(entry->pattern.get(), FC_FILE).startsWith(u':')) {
        Matched m;
        m.face.path = StringOf(entry->pattern.get(), FC_FILE);
        m.face.family = StringOf(entry->pattern.get(), FC_FAMILY);
        FcPatternGetInteger(entry->pattern.get(), FC_INDEX, 0, &m.face.index);
        if (FcPatternGetCharSet(entry->pattern.get(), FC_CHARSET, 0, &m.chars) != FcResultMatch)
            m.chars = nullptr;
        if (!m.face.path.isEmpty())
            entry->matched = m;
    }
    cache.insert(family, entry);
    return entry->matched;
}

// The matched face of the family, saying whether another file holds a face of its family and style.
FaceFile WithAmbiguity(const QString& family, FaceFile face)
{
    const std::shared_ptr<MatchEntry> entry = MatchCache().value(family);
    if (entry && !entry->ambiguous)
        entry->ambiguous = FilesOf(entry->pattern.get(), true).size() > 1;
    face.ambiguous = entry && entry->ambiguous.value_or(false);
    return face;
}

// The characters whose fallback order is the family's alone. For other scripts the font back end
// goes by the writing systems it reckons each face supports, and may draw a box of its own where
// none does (Telugu, Khmer) or nothing at all (Han here): not reproduced here.
bool PlainScript(char32_t ch)
{
    // A line or paragraph separator breaks the line, an object replacement holds an object's
    // place: none is drawn with a face.
    if (QChar::category(ch) == QChar::Separator_Line || QChar::category(ch) == QChar::Separator_Paragraph
        || ch == 0xFFFC)
        return false;
    switch (QChar::script(ch)) {
    case QChar::Script_Common:
    case QChar::Script_Inherited:
    case QChar::Script_Latin:
        return true;
    default:
        return false;
    }
}

} // namespace

std::optional<FaceFile> MatchFamily(const QString& family)
{
    const QMutexLocker lock(&Lock());
    std::optional<FaceFile> own;
    for (const FaceFile& face : ApplicationFaces())
        if (face.family.compare(family, Qt::CaseInsensitive) == 0) {
            if (own) {
                own->ambiguous = true;
                return own;
            }
            own = face;
        }
    if (own) {
        // The same family installed on the system as well (the configuration lists the program's
        // own file too, added to it).
        Pattern named(FcPatternCreate());
        const QByteArray name = own->family.toUtf8();
        FcPatternAddString(named.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(name.constData()));
        own->ambiguous = FilesOf(named.get(), false).size() > 1;
        return own;
    }
    // A family not installed is the first installed one the configuration puts in its place.
    const QStringList families = SortedFamilies(family);
    if (families.isEmpty())
        return std::nullopt;
    const std::optional<Matched> m = MatchOf(families.front());
    if (!m || m->face.family.compare(families.front(), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    return WithAmbiguity(families.front(), m->face);
}

namespace {

// Whether any font the configuration knows has the character in its character set.
bool AnyFontHas(char32_t ch)
{
    for (const FcSetName which : {FcSetSystem, FcSetApplication}) {
        const FcFontSet* set = FcConfigGetFonts(nullptr, which);
        for (int i = 0; set && i < set->nfont; ++i) {
            FcCharSet* chars = nullptr;
            if (FcPatternGetCharSet(set->fonts[i], FC_CHARSET, 0, &chars) == FcResultMatch && FcCharSetHasChar(chars, ch))
                return true;
        }
    }
    return false;
}

} // namespace

std::optional<QStringList> FallbackFamilies(const QString& family, char32_t ch)
{
    if (!PlainScript(ch))
        return std::nullopt;
    const QMutexLocker lock(&Lock());
    if (!AnyFontHas(ch))
        return QStringList();
    return SortedFamilies(family);
}

std::optional<FaceFile> FaceWithChar(const QString& family, char32_t ch)
{
    const QMutexLocker lock(&Lock());
    const std::optional<Matched> m = MatchOf(family);
    if (!m || !m->chars || !FcCharSetHasChar(m->chars, ch))
        return std::nullopt;
    return WithAmbiguity(family, m->face);
}

bool AddApplicationFontFile(const QString& path)
{
    QString error;
    const auto font = sfnt::CSfntFont::ReadFile(path, 0, &error);
    if (!font || font->FamilyName().isEmpty())
        return false;
    const QMutexLocker lock(&Lock());
    if (ApplicationFaces().contains(FaceFile{path, 0, font->FamilyName()}))
        return true;
    ApplicationFaces().append(FaceFile{path, 0, font->FamilyName()});
    const QByteArray name = QFile::encodeName(path);
    if (!FcConfigAppFontAddFile(nullptr, reinterpret_cast<const FcChar8*>(name.constData())))
        return false;
    SortCache().clear();
    MatchCache().clear();
    return true;
}

} // namespace neumora::font
