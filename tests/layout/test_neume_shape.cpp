// Naming a complex neume's shape from its notes, and where its heads are drawn.
#include "NeumeDrawing.h"
#include "NeumeShape.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

using neumora::DrawnHeadOffset;
using neumora::NeumeLength;
using neumora::NeumeShapeName;
using neumora::ShapeOfNeume;

namespace {

// One row of the shape table: the notes of a single neume and the shape they should be given.
struct ShapeCase {
    const char* name;
    std::vector<int> steps;
    std::string glyphs; // one per note; '.' a punctum, else that glyph code
    NeumeShape shape;
    // Goes on the first note alone, since Neume leaves the flags of the others as they are.
    int firstFlags = 0;
};

// Turns a table row into the records of one neume, setting step, glyph and complexPart but no
// boxes; LaidOut adds those. The row needs at least one step, because the first note is written to
// without a check.
std::vector<tagNoteDef> Neume(const ShapeCase& c)
{
    std::vector<tagNoteDef> notes(c.steps.size());
    for (size_t i = 0; i < notes.size(); ++i) {
        notes[i].step = c.steps[i];
        // A glyph string shorter than the steps is filled up with puncta.
        const char g = i < c.glyphs.size() ? c.glyphs[i] : '.';
        notes[i].glyph = g == '.' ? GLYPH_PUNCTUM : g;
        // The test for the first note comes before the one for the last, so a neume of one note is
        // CP_FIRST, not CP_LAST.
        notes[i].complexPart = i == 0 ? CP_FIRST : i + 1 == notes.size() ? CP_LAST : CP_INNER;
    }
    notes[0].flags = c.firstFlags;
    return notes;
}

// One-letter codes keep the rows below short. They go in braces, as in std::string{X, '.'}, which
// makes a string of those two characters; parentheses would take the first as a repeat count.
constexpr char Q = GLYPH_QUILISMA, V = GLYPH_RHOMBUS, O = GLYPH_ORISCUS, X = GLYPH_PES_QUADRATUM,
               E = GLYPH_EPIPHONUS, F = GLYPH_CEPHALICUS, A = GLYPH_ANCUS, B = GLYPH_FLAT, T = GLYPH_DISTROPHA;

// Several rows differ in one respect only, to show what decides the name: steps 1, 2, 3 are a
// Scandicus with a quilisma in the middle, a Salicus with an oriscus there and Puncta with a flat.
// Likewise 3, 2, 3 is a Puncta instead of a Porrectus once the first note has
// NF_VEPISEMA_BACK_LONG, while a Climacus keeps its name with that flag.
const ShapeCase kCases[] = {
    {"one note", {3}, ".", NeumeShape::Single},
    {"rising two", {1, 2}, "..", NeumeShape::Pes},
    {"rising a fifth", {0, 4}, "..", NeumeShape::Pes},
    {"falling two", {2, 1}, "..", NeumeShape::Clivis},
    {"same pitch twice", {2, 2}, "..", NeumeShape::Puncta},
    {"square pes", {1, 2}, std::string{X, '.'}, NeumeShape::PesQuadratum},
    {"quilisma pes", {1, 2}, std::string{Q, '.'}, NeumeShape::QuilismaPes},
    {"liquescent rising", {1, 2}, std::string{'.', E}, NeumeShape::Epiphonus},
    {"liquescent falling", {2, 1}, std::string{'.', F}, NeumeShape::Cephalicus},
    {"low high low", {1, 3, 2}, "...", NeumeShape::Torculus},
    {"high low high", {3, 1, 3}, "...", NeumeShape::Porrectus},
    {"three falling", {4, 3, 2}, std::string{'.', V, V}, NeumeShape::Climacus},
    {"four falling", {5, 4, 3, 2}, "....", NeumeShape::Climacus},
    {"falling, liquescent end", {4, 3, 2}, std::string{'.', V, A}, NeumeShape::Ancus},
    {"three rising", {1, 2, 3}, "...", NeumeShape::Scandicus},
    {"three rising, quilisma inside", {1, 2, 3}, std::string{'.', Q, '.'}, NeumeShape::Scandicus},
    {"three rising, oriscus inside", {1, 2, 3}, std::string{'.', O, '.'}, NeumeShape::Salicus},
    {"low high low high", {1, 3, 2, 3}, "....", NeumeShape::TorculusResupinus},
    {"high low high low", {3, 1, 3, 2}, "....", NeumeShape::PorrectusFlexus},
    {"pes and two falling", {1, 4, 3, 2}, std::string{'.', '.', V, V}, NeumeShape::PesSubpunctis},
    {"pes and three falling", {1, 5, 4, 3, 2}, ".....", NeumeShape::PesSubpunctis},
    {"rising twice then falling", {1, 2, 3, 2}, "....", NeumeShape::ScandicusFlexus},
    {"falling twice then rising", {4, 3, 2, 3}, "....", NeumeShape::ClimacusResupinus},
    {"an accidental inside", {1, 2, 3}, std::string{'.', B, '.'}, NeumeShape::Puncta},
    {"a distropha inside", {2, 1}, std::string{'.', T}, NeumeShape::Puncta},
    {"the font's porrectus and a note", {2, 3}, std::string{GLYPH_PORRECTUS, '.'}, NeumeShape::Puncta},
    {"up, level, down", {1, 2, 2, 1}, "....", NeumeShape::Puncta},
    {"zigzag of five", {1, 3, 2, 3, 2}, ".....", NeumeShape::Puncta},
    {"a virga starts a climacus", {4, 3, 2}, std::string{'.', V, V}, NeumeShape::Climacus, NF_VEPISEMA_BACK_LONG},
    {"a virga and a porrectus's pitches", {3, 2, 3}, "...", NeumeShape::Puncta, NF_VEPISEMA_BACK_LONG},
};

class NeumeShapeTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(NeumeShapeTest, IsNamedFromItsPitchesAndSigns)
{
    const ShapeCase& c = GetParam();
    const std::vector<tagNoteDef> notes = Neume(c);
    // Compared by name, so that a failure prints two readable words instead of enum values.
    EXPECT_STREQ(NeumeShapeName(ShapeOfNeume(notes)), NeumeShapeName(c.shape));
}

INSTANTIATE_TEST_SUITE_P(Patterns, NeumeShapeTest, ::testing::ValuesIn(kCases),
    [](const ::testing::TestParamInfo<ShapeCase>& info) {
        // GoogleTest accepts only letters, digits and underscores here, so "low high low" becomes
        // low_high_low. Row names must still differ after this replacement, as test names have to
        // be unique.
        std::string s = info.param.name;
        for (char& ch : s)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return s;
    });

TEST(NeumeLengthTest, RunsFromTheFirstRecordThroughTheLast)
{
    // Only complexPart is filled in, as the lengths expected below follow from the parts alone.
    auto records = [](std::vector<int> parts) {
        std::vector<tagNoteDef> r(parts.size());
        for (size_t i = 0; i < r.size(); ++i)
            r[i].complexPart = parts[i];
        return r;
    };
    const std::vector<tagNoteDef> a = records({CP_FIRST, CP_INNER, CP_LAST, CP_FIRST, CP_LAST});
    EXPECT_EQ(NeumeLength(a.data(), a.data() + a.size()), 3);
    EXPECT_EQ(NeumeLength(a.data() + 3, a.data() + a.size()), 2);
    EXPECT_EQ(NeumeLength(a.data() + 1, a.data() + a.size()), 1) << "a record inside a neume alone";
    // Left open: the neume stops before the record that does not continue it, or at the end.
    const std::vector<tagNoteDef> open = records({CP_FIRST, CP_INNER, CP_SINGLE, CP_FIRST, CP_INNER});
    // The CP_SINGLE at index 2 ends the count, giving 2.
    EXPECT_EQ(NeumeLength(open.data(), open.data() + open.size()), 2);
    EXPECT_EQ(NeumeLength(open.data() + 3, open.data() + open.size()), 2);
    // Start and end are the same pointer here, so there is no record to read and the length is 0.
    EXPECT_EQ(NeumeLength(open.data() + 5, open.data() + open.size()), 0);
}

} // namespace

namespace {

// A neume laid out as the store lays it: 10-unit boxes edge to edge from x = 0.
std::vector<tagNoteDef> LaidOut(std::vector<int> steps)
{
    // Only the steps matter: Neume doesn't read the name or the shape.
    std::vector<tagNoteDef> notes = Neume({"", steps, "", NeumeShape::Single});
    for (size_t i = 0; i < notes.size(); ++i) {
        notes[i].rect.left = int(10 * i);
        notes[i].rect.right = int(10 * i + 10);
        // Ten units a step with y growing upwards: step 0 has its bottom at -50 and its top at
        // -40, step 2 has them at -30 and -20.
        notes[i].rect.bottom = -50 + 10 * steps[i];
        notes[i].rect.top = notes[i].rect.bottom + 10;
    }
    return notes;
}

} // namespace

TEST(DrawnHeadOffsetTest, AColumnStandsCentredOnTheBoxesItSpans)
{
    struct Case {
        const char* name;
        std::vector<int> steps;
        std::vector<int> offsets; // of each head from its box
    };
    // An offset is added to the left edge of the head's own box. In the pes the boxes start at 0
    // and 10, so 5 and -5 bring both heads to 5, the middle of the 20 units. In the scandicus the
    // heads land at 5, 15 and 15: one head, then a column, centred on 30 units.
    const Case cases[] = {
        {"pes: one column over both boxes", {0, 2}, {5, -5}},
        {"clivis: heads at their boxes", {2, 0}, {0, 0}},
        {"scandicus: a head and a pes", {0, 1, 2}, {5, 5, -5}},
        {"porrectus: the oblique and its last head", {2, 0, 2}, {5, 5, -5}},
        {"torculus: heads at their boxes", {0, 2, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<tagNoteDef> notes = LaidOut(c.steps);
        std::vector<int> offsets;
        for (int i = 0; i < int(notes.size()); ++i)
            offsets.push_back(DrawnHeadOffset(notes.data(), int(notes.size()), i));
        EXPECT_EQ(offsets, c.offsets);
    }
    // Indexes just outside the two records must give 0, the same as a head that isn't moved.
    const std::vector<tagNoteDef> pes = LaidOut({0, 2});
    EXPECT_EQ(DrawnHeadOffset(pes.data(), 2, 2), 0) << "past the end";
    EXPECT_EQ(DrawnHeadOffset(pes.data(), 2, -1), 0);
}
