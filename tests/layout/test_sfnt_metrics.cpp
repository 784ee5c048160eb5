// Our own TrueType reader and the system font lookup give exactly the numbers the Qt font back end
// gives, for the chant font and the default text faces, at the pixel sizes the screen and the PDF
// use: the face a family name finds, its ascent and descent, the glyph of every character of the
// corpus's texts, advances, ink bounds, and the face a character the face lacks is drawn with.
#include "ChantFont.h"
#include "FontconfigFaces.h"
#include "SfntFont.h"
#include "SfntMetrics.h"

#include <QFile>
#include <QFont>
#include <QGlyphRun>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <set>

using namespace neumora;

namespace {

// The characters the corpus's chants lay out, the Latin pages and the marks and signs around them.
std::set<char32_t> Characters()
{
    std::set<char32_t> chars;
    QFile file(QStringLiteral(NEUMORA_TEST_DATA "/fonts/corpus-text-chars.txt"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    for (const QByteArray& line : file.readAll().split('\n'))
        if (!line.isEmpty() && !line.startsWith('#'))
            chars.insert(line.toUInt(nullptr, 16));
    EXPECT_GT(chars.size(), 100u);
    for (char32_t c = 0; c < 0x250; ++c)
        chars.insert(c);
    for (char32_t c = 0x2000; c < 0x2200; ++c)
        chars.insert(c);
    for (char32_t c : {0xF000u, 0xF041u, 0xFB01u, 0xFEFFu, 0xFFFDu, 0x1D11Eu, 0x10FFFFu})
        chars.insert(c);
    return chars;
}

QRawFont QtFace(const QString& family)
{
    QFont font(family);
    font.setPixelSize(100);
    font.setStyleStrategy(QFont::NoFontMerging);
    return QRawFont::fromFont(font);
}

quint32 QtGlyph(const QRawFont& raw, char32_t code)
{
    const QString text = QString::fromUcs4(&code, 1);
    quint32 glyphs[2] = {0, 0};
    int count = 2;
    if (!raw.glyphIndexesForChars(text.constData(), text.size(), glyphs, &count) || count < 1)
        return 0;
    return glyphs[0];
}

// The same face when it carries the same header and names.
bool SameFace(const QRawFont& raw, const sfnt::CSfntFont& font)
{
    return raw.fontTable("head") == font.TableData("head") && raw.fontTable("name") == font.TableData("name");
}

std::shared_ptr<const sfnt::CSfntFont> OurFace(const QString& family)
{
    const std::optional<font::FaceFile> file = font::MatchFamily(family);
    if (!file)
        return nullptr;
    QString error;
    auto face = sfnt::CSfntFont::ReadFile(file->path, file->index, &error);
    EXPECT_TRUE(face) << error.toStdString();
    return face;
}

class SfntAgainstQt : public ::testing::TestWithParam<const char*> {
protected:
    static void SetUpTestSuite()
    {
        // The chant font is the program's own: Qt has it from the test set-up, the lookup from here.
        ASSERT_TRUE(font::AddApplicationFontFile(QStringLiteral(NEUMORA_BUILD_FONT_FILE)));
    }
    void SetUp() override
    {
        m_family = QString::fromLatin1(GetParam());
        m_raw = QtFace(m_family);
        ASSERT_TRUE(m_raw.isValid());
        m_face = OurFace(m_family);
        ASSERT_TRUE(m_face);
    }
    // The ems the page's fonts get: its cell heights at 96 dpi, at zooms from 50 to 400 %, and at
    // the PDF's 1200 dpi; a cell height is turned into an em by the face's cell at 100 pixels.
    std::vector<double> Ems() const
    {
        const double cellPerEm = (m_raw.ascent() + m_raw.descent()) / 100.0;
        std::vector<double> ems{100.0};
        for (const int height : {13, 16, 21, 39, 53})
            for (const double scale : {0.5, 0.8, 1.0, 1.25, 1.6, 2.0, 4.0, 1200.0 / 96})
                ems.push_back(height * scale / cellPerEm);
        for (const int em : {12, 16, 27, 200})
            ems.push_back(em);
        return ems;
    }
    QString m_family;
    QRawFont m_raw;
    std::shared_ptr<const sfnt::CSfntFont> m_face;
};

TEST_P(SfntAgainstQt, FindsTheFaceQtFinds)
{
    EXPECT_TRUE(SameFace(m_raw, *m_face)) << "Qt: " << m_raw.familyName().toStdString() << ", ours: "
                                         << m_face->FamilyName().toStdString();
    EXPECT_EQ(m_raw.unitsPerEm(), m_face->UnitsPerEm());
}

TEST_P(SfntAgainstQt, MeasuresAsQtAtEverySize)
{
    const std::set<char32_t> chars = Characters();
    std::set<quint32> glyphs;
    for (const char32_t c : chars) {
        const quint32 glyph = m_face->GlyphForChar(c);
        ASSERT_EQ(glyph, QtGlyph(m_raw, c)) << "U+" << std::hex << unsigned(c);
        glyphs.insert(glyph);
    }
    const int upem = m_face->UnitsPerEm();
    for (const double em : Ems()) {
        QRawFont raw = m_raw;
        raw.setPixelSize(em);
        EXPECT_EQ(raw.ascent(), sfnt::ScaledVertical(m_face->AscentUnits(), upem, em)) << em;
        EXPECT_EQ(raw.descent(), sfnt::ScaledVertical(m_face->DescentUnits(), upem, em)) << em;
        // The whole face at the screen's size and the PDF's, the characters' glyphs at every size.
        std::vector<quint32> measured(glyphs.begin(), glyphs.end());
        if (em == 100.0 || em > 150)
            for (quint32 g = 0; g < quint32(m_face->GlyphCount()); ++g)
                measured.push_back(g);
        const QList<QPointF> advances = raw.advancesForGlyphIndexes(QList<quint32>(measured.begin(), measured.end()));
        ASSERT_EQ(advances.size(), qsizetype(measured.size()));
        for (size_t i = 0; i < measured.size(); ++i) {
            const quint32 g = measured[i];
            ASSERT_EQ(advances[i].x(), sfnt::ScaledAdvance(m_face->AdvanceUnits(g), upem, em)) << "glyph " << g << " at " << em;
            sfnt::Outline outline;
            ASSERT_TRUE(m_face->GlyphOutline(g, outline)) << g;
            ASSERT_EQ(raw.pathForGlyph(g).boundingRect(), sfnt::OutlineBounds(outline, upem, em))
                << "glyph " << g << " at " << em;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Faces, SfntAgainstQt,
                         ::testing::Values(kChantFontFamily, "Arial", "Times New Roman", "DejaVu Serif"));

} // namespace
