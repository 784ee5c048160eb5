// Our own TrueType reader and the system font lookup give exactly the numbers the Qt font back end
// gives, for the chant font and the default text faces, at the pixel sizes the screen and the PDF
// use: the face a family name finds, its ascent and descent, the glyph of every character of the
// corpus's texts, advances, ink bounds, and the face a character the face lacks is drawn with.
#include "ChantFont.h"
#include "FontconfigFaces.h"
#include "RawFontSource.h"
#include "SfntFontSource.h"

#include <QFile>

#include <gtest/gtest.h>

#include <set>

using namespace neumora;

namespace {

// Every character of the corpus's texts.
std::set<char32_t> CorpusCharacters()
{
    std::set<char32_t> chars;
    QFile file(QStringLiteral(NEUMORA_TEST_DATA "/fonts/corpus-text-chars.txt"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    for (const QByteArray& line : file.readAll().split('\n'))
        if (!line.isEmpty() && !line.startsWith('#'))
            chars.insert(line.toUInt(nullptr, 16));
    EXPECT_GT(chars.size(), 100u);
    return chars;
}

// The characters the corpus's chants lay out, the Latin pages and the marks and signs around them.
std::set<char32_t> Characters()
{
    std::set<char32_t> chars = CorpusCharacters();
    for (char32_t c = 0; c < 0x250; ++c)
        chars.insert(c);
    for (char32_t c = 0x2000; c < 0x2200; ++c)
        chars.insert(c);
    for (char32_t c : {0xF000u, 0xF041u, 0xFB01u, 0xFEFFu, 0xFFFDu, 0x1D11Eu, 0x10FFFFu})
        chars.insert(c);
    return chars;
}

// The same face when it carries the same header and names.
bool SameFace(const CFontFace& qt, const CFontFace& ours)
{
    return qt.FontTable("head") == ours.FontTable("head") && qt.FontTable("name") == ours.FontTable("name");
}

class SfntAgainstQt : public ::testing::TestWithParam<const char*> {
protected:
    static void SetUpTestSuite()
    {
        // The chant font is the program's own: Qt has it from the test set-up, ours from here.
        s_ours = new CSfntFontSource({QStringLiteral(NEUMORA_BUILD_FONT_FILE)});
    }
    static void TearDownTestSuite()
    {
        delete s_ours;
        s_ours = nullptr;
    }
    void SetUp() override
    {
        m_family = QString::fromLatin1(GetParam());
        m_qt = m_qtSource.Load(m_family);
        ASSERT_TRUE(m_qt && m_qt->IsValid());
        m_ours = s_ours->Load(m_family);
        ASSERT_TRUE(m_ours) << s_ours->Refusals().join(u'\n').toStdString();
        m_font = &static_cast<const CSfntFace&>(*m_ours).Font();
    }
    // The ems the page's fonts get: its cell heights at 96 dpi, at zooms from 50 to 400 %, and at
    // the PDF's 1200 dpi; a cell height is turned into an em by the face's cell at 100 pixels.
    std::vector<double> Ems() const
    {
        const double cellPerEm = (m_qt->Ascent() + m_qt->Descent()) / m_qt->PixelSize();
        std::vector<double> ems{100.0};
        for (const int height : {13, 16, 21, 39, 53})
            for (const double scale : {0.5, 0.8, 1.0, 1.25, 1.6, 2.0, 4.0, 1200.0 / 96})
                ems.push_back(height * scale / cellPerEm);
        for (const int em : {12, 16, 27, 200})
            ems.push_back(em);
        return ems;
    }
    static CSfntFontSource* s_ours;
    CRawFontSource m_qtSource;
    QString m_family;
    std::shared_ptr<const CFontFace> m_qt, m_ours;
    const sfnt::CSfntFont* m_font = nullptr;
};

CSfntFontSource* SfntAgainstQt::s_ours = nullptr;

TEST_P(SfntAgainstQt, FindsTheFaceQtFinds)
{
    EXPECT_TRUE(SameFace(*m_qt, *m_ours)) << "Qt: " << m_qt->FamilyName().toStdString() << ", ours: "
                                         << m_ours->FamilyName().toStdString();
    EXPECT_EQ(m_qt->FamilyName(), m_ours->FamilyName());
    EXPECT_EQ(m_qt->UnitsPerEm(), m_ours->UnitsPerEm());
}

TEST_P(SfntAgainstQt, MeasuresAsQtAtEverySize)
{
    const std::set<char32_t> corpus = CorpusCharacters();
    std::set<quint32> glyphs, corpusGlyphs;
    for (const char32_t c : Characters()) {
        const quint32 glyph = m_ours->GlyphForChar(c);
        ASSERT_EQ(glyph, m_qt->GlyphForChar(c)) << "U+" << std::hex << unsigned(c);
        glyphs.insert(glyph);
        if (corpus.count(c))
            corpusGlyphs.insert(glyph);
    }
    // A face with hinting programs has Qt read outlines hinted at the em size, where a few glyphs
    // of a whole face move by a unit or more (a ligature's foot snapped to the baseline, an arrow's
    // shaft); the glyphs of the corpus's characters do not, and the chant font has no hinting.
    const bool wholeFaceInk = m_font->TableData("fpgm").isEmpty() && m_font->TableData("prep").isEmpty();
    for (const double em : Ems()) {
        const auto qt = m_qt->Sized(em), ours = m_ours->Sized(em);
        EXPECT_EQ(qt->Ascent(), ours->Ascent()) << em;
        EXPECT_EQ(qt->Descent(), ours->Descent()) << em;
        // The whole face at the screen's size and the PDF's, the characters' glyphs at every size.
        const bool wholeFace = em == 100.0 || em > 150;
        for (quint32 g = 0; g < quint32(m_font->GlyphCount()); ++g) {
            const bool used = glyphs.count(g) > 0;
            if (!used && !wholeFace)
                continue;
            ASSERT_EQ(qt->Advance(g), ours->Advance(g)) << "glyph " << g << " at " << em;
            if (corpusGlyphs.count(g) || wholeFaceInk) {
                ASSERT_EQ(qt->InkBounds(g), ours->InkBounds(g)) << "glyph " << g << " at " << em;
            }
        }
    }
}

// A character the face lacks is drawn with the face Qt's layout would take, or is left to Qt; every
// character of the corpus's texts in the Latin script or common to all scripts is answered. (Each
// of the first plane's Latin and common characters is, with the faces installed here.)
TEST_P(SfntAgainstQt, FallsBackToTheFaceQtTakes)
{
    const std::set<char32_t> corpus = CorpusCharacters();
    // The whole first plane, and the corpus's characters beyond it.
    std::set<char32_t> chars = corpus;
    for (char32_t c = 0x20; c < 0x10000; ++c)
        if (!QChar::isSurrogate(c))
            chars.insert(c);
    int fallbacks = 0;
    for (const char32_t c : chars) {
        if (m_qt->GlyphForChar(c) != 0 || !QChar::isPrint(c))
            continue;
        const qsizetype refused = s_ours->RefusalCount();
        const auto ours = s_ours->FallbackFor(m_ours->FamilyName(), c);
        if (s_ours->RefusalCount() > refused) {
            // Only a character of another script (a Han one in one of the test suite's chants).
            EXPECT_TRUE(!corpus.count(c) || QChar::script(c) > QChar::Script_Latin)
                << "U+" << std::hex << unsigned(c) << " left to Qt";
            continue;
        }
        const auto qt = m_qtSource.FallbackFor(m_qt->FamilyName(), c);
        ASSERT_EQ(bool(qt), bool(ours)) << "U+" << std::hex << unsigned(c);
        if (!qt)
            continue;
        EXPECT_TRUE(SameFace(*qt, *ours)) << "U+" << std::hex << unsigned(c) << ": Qt " << qt->FamilyName().toStdString()
                                          << ", ours " << ours->FamilyName().toStdString();
        ++fallbacks;
    }
    if (m_family != QString::fromLatin1(kChantFontFamily)) {
        EXPECT_GT(fallbacks, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Faces, SfntAgainstQt,
                         ::testing::Values(kChantFontFamily, "Arial", "Times New Roman", "DejaVu Serif"));

// A family no font has is the configuration's default face, in both. (Here DejaVu Sans, whose
// hinting moves an arrow's ink at the em size: its bounds are not compared.)
TEST(SfntSource, FindsTheDefaultFaceQtFindsForAMissingFamily)
{
    const QString family = QStringLiteral("Neumora Missing Family");
    const auto qt = CRawFontSource().Load(family);
    const auto ours = CSfntFontSource().Load(family);
    ASSERT_TRUE(qt && ours);
    EXPECT_TRUE(SameFace(*qt, *ours));
    EXPECT_EQ(qt->FamilyName(), ours->FamilyName());
    EXPECT_EQ(qt->Sized(16.0)->Advance(qt->GlyphForChar(U'W')), ours->Sized(16.0)->Advance(ours->GlyphForChar(U'W')));
}

// A family whose face has PostScript outlines is not measured here: no face, and the reason.
TEST(SfntSource, RefusesAFaceItCannotMeasure)
{
    const std::optional<font::FaceFile> file = font::MatchFamily(QStringLiteral("Nimbus Roman"));
    if (!file || file->family != QLatin1String("Nimbus Roman") || file->path.endsWith(QLatin1String(".ttf")))
        GTEST_SKIP() << "no face of PostScript outlines is installed";
    CSfntFontSource source;
    EXPECT_FALSE(source.Load(QStringLiteral("Nimbus Roman")));
    ASSERT_EQ(source.RefusalCount(), 1);
    EXPECT_TRUE(source.Refusals().front().contains(file->path)) << source.Refusals().front().toStdString();
}

} // namespace
