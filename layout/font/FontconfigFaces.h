#pragma once
// Finds font files through the system's font configuration, choosing as the Qt font back end chooses
// on this system: the face a family name gives when fonts are not merged (an alias such as "Arial"
// resolved to the installed face that stands in for it), and the face that draws a character the
// family lacks. Application fonts (the chant font) are added to the configuration, so that both the
// lookup and the choice of fallback see them as Qt does.
#include <QString>
#include <QStringList>

#include <optional>

namespace neumora::font {

struct FaceFile {
    QString path;
    int index = 0;
    QString family;   // the family the configuration names the face by
    // Another file holds a face of the same family and style (two versions of a font installed, the
    // chant font installed besides the program's own): which one Qt takes is not known here.
    bool ambiguous = false;
    bool operator==(const FaceFile&) const = default;
};

// The face of a regular weight and upright style the family name gives; nullopt when the
// configuration has no font at all.
std::optional<FaceFile> MatchFamily(const QString& family);

// The families that may draw ch where the face of the family (as realised, not as asked for) lacks
// it, in the configuration's order for the family: the first whose face has the character in its
// character set (FaceWithChar) and in its own map draws it. nullopt where the choice depends on rules
// not reproduced here (a script for which the font back end asks for a language too, even where no
// font has the character: Qt may draw it with a face of its own): leave that character to Qt.
std::optional<QStringList> FallbackFamilies(const QString& family, char32_t ch);
// The family's face where its character set has ch.
std::optional<FaceFile> FaceWithChar(const QString& family, char32_t ch);

// Adds a font file for this process only, as Qt adds an application font.
bool AddApplicationFontFile(const QString& path);

} // namespace neumora::font
