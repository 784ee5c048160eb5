/*
 * Classifies a neume by turning its steps into a string of motion letters and comparing that
 * string with fixed patterns. ShapeOfNeume first turns away glyphs that no named shape holds, lets
 * ShapeOfNotes match the pattern, then may still withdraw the result because of a virga. Whatever
 * matches nothing ends as Puncta. NeumeLength is separate: it finds where a neume ends from the
 * complexPart marks alone.
 */
#include "NeumeShape.h"

#include <algorithm>
#include <string>

using neumora::IsLiquescentCharacter;
using neumora::IsNoteCharacter;
using neumora::RepeatedNotes;

namespace {

// The neume's motion as letters, one per interval: 'u' up, 'd' down, 's' the same pitch.
std::string Motion(std::span<const tagNoteDef> notes)
{
    // n notes give n - 1 letters: steps 3, 5, 4 give "ud".
    std::string m;
    for (size_t i = 1; i < notes.size(); ++i)
        m += notes[i].step > notes[i - 1].step ? 'u' : notes[i].step < notes[i - 1].step ? 'd' : 's';
    return m;
}

bool AllMatch(const std::string& m, size_t from, size_t to, char c)
{
    for (size_t i = from; i < to; ++i)
        if (m[i] != c)
            return false;
    return true;
}

// The first note's glyph is tested before the second's, so a quilisma under a liquescent note is a
// QuilismaPes, not an Epiphonus.
NeumeShape TwoNotes(const tagNoteDef& first, const tagNoteDef& second, char motion)
{
    const bool liquescent = IsLiquescentCharacter(second.glyph);
    if (motion == 'u') {
        if (first.glyph == GLYPH_PES_QUADRATUM)
            return NeumeShape::PesQuadratum;
        if (first.glyph == GLYPH_QUILISMA || first.glyph == GLYPH_QUILISMA_QUADRATUM)
            return NeumeShape::QuilismaPes;
        return liquescent ? NeumeShape::Epiphonus : NeumeShape::Pes;
    }
    if (motion == 'd')
        return liquescent ? NeumeShape::Cephalicus : NeumeShape::Clivis;
    return NeumeShape::Puncta;
}

NeumeShape ShapeOfNotes(std::span<const tagNoteDef> notes);

} // namespace

namespace neumora {

NeumeShape ShapeOfNeume(std::span<const tagNoteDef> notes)
{
    if (notes.size() < 2)
        return NeumeShape::Single;
    for (const tagNoteDef& n : notes)
        if (!IsNoteCharacter(n.glyph) || RepeatedNotes(n.glyph) > 1 || n.glyph == GLYPH_PORRECTUS)
            return NeumeShape::Puncta;
    const NeumeShape shape = ShapeOfNotes(notes);
    // A virga (a note with its stem down on the right) begins a climacus; no other shape holds one.
    const bool virgaFirst = notes[0].flags & NF_VEPISEMA_BACK_LONG;
    // Starting at begin() + 1 is valid because fewer than two notes have already returned.
    const bool virgaInside = std::any_of(notes.begin() + 1, notes.end(),
                                         [](const tagNoteDef& n) { return n.flags & NF_VEPISEMA_BACK_LONG; });
    const bool climacus = shape == NeumeShape::Climacus || shape == NeumeShape::Ancus
        || shape == NeumeShape::ClimacusResupinus;
    // Two falling notes with a virga first match Clivis, yet become Puncta here; three falling
    // notes keep Climacus.
    if (virgaInside || (virgaFirst && !climacus))
        return NeumeShape::Puncta;
    return shape;
}

} // namespace neumora

namespace {

// Needs at least two notes, since m[0] and m.back() are read. The order of the tests matters: the
// exact short patterns go first, so the general ones below see only longer motions. An 's'
// anywhere fits no pattern and falls through to Puncta.
NeumeShape ShapeOfNotes(std::span<const tagNoteDef> notes)
{
    const std::string m = Motion(notes);
    const size_t k = m.size();
    if (k == 1)
        return TwoNotes(notes[0], notes[1], m[0]);
    if (m == "ud")
        return NeumeShape::Torculus;
    if (m == "du")
        return NeumeShape::Porrectus;
    if (m == "udu")
        return NeumeShape::TorculusResupinus;
    if (m == "dud")
        return NeumeShape::PorrectusFlexus;
    if (AllMatch(m, 0, k, 'd'))
        return IsLiquescentCharacter(notes.back().glyph) ? NeumeShape::Ancus : NeumeShape::Climacus;
    if (AllMatch(m, 0, k, 'u')) {
        // Only three notes can be a Salicus; a longer rise with an oriscus stays Scandicus.
        if (k == 2 && (notes[1].glyph == GLYPH_ORISCUS || notes[1].glyph == GLYPH_ORISCUS_SCAPUS))
            return NeumeShape::Salicus;
        return NeumeShape::Scandicus;
    }
    // "ud" has already returned as Torculus, so this takes "udd" and longer.
    if (m[0] == 'u' && AllMatch(m, 1, k, 'd'))
        return NeumeShape::PesSubpunctis;
    if (k == 3 && m == "uud")
        return NeumeShape::ScandicusFlexus;
    // For "ddu" the range checked is [0, 2), leaving out the final rise.
    if (m.back() == 'u' && k >= 3 && AllMatch(m, 0, k - 1, 'd'))
        return NeumeShape::ClimacusResupinus;
    return NeumeShape::Puncta;
}

} // namespace

namespace neumora {

const char* NeumeShapeName(NeumeShape shape)
{
    switch (shape) {
    case NeumeShape::Single: return "single note";
    case NeumeShape::Pes: return "pes";
    case NeumeShape::PesQuadratum: return "pes quadratum";
    case NeumeShape::QuilismaPes: return "quilisma pes";
    case NeumeShape::Epiphonus: return "epiphonus";
    case NeumeShape::Clivis: return "clivis";
    case NeumeShape::Cephalicus: return "cephalicus";
    case NeumeShape::Torculus: return "torculus";
    case NeumeShape::Porrectus: return "porrectus";
    case NeumeShape::Climacus: return "climacus";
    case NeumeShape::Ancus: return "ancus";
    case NeumeShape::Scandicus: return "scandicus";
    case NeumeShape::Salicus: return "salicus";
    case NeumeShape::TorculusResupinus: return "torculus resupinus";
    case NeumeShape::PorrectusFlexus: return "porrectus flexus";
    case NeumeShape::PesSubpunctis: return "pes subpunctis";
    case NeumeShape::ScandicusFlexus: return "scandicus flexus";
    case NeumeShape::ClimacusResupinus: return "climacus resupinus";
    case NeumeShape::Puncta: return "puncta";
    }
    // Reached only by a value outside the enumerators, as each of them returns above.
    return "puncta";
}

int NeumeLength(const tagNoteDef* from, const tagNoteDef* end)
{
    if (from >= end)
        return 0;
    if (from->complexPart != CP_FIRST)
        return 1;
    const tagNoteDef* r = from + 1;
    // FIRST, INNER, LAST, FIRST gives 3; FIRST followed directly by another FIRST gives 1.
    while (r < end && (r->complexPart == CP_INNER || r->complexPart == CP_LAST)) {
        ++r;
        // r has already moved on, so r[-1] is the record just counted; stopping here keeps a stray
        // INNER or LAST after the end out of this neume.
        if (r[-1].complexPart == CP_LAST)
            break;
    }
    return int(r - from);
}

} // namespace neumora
