// The TrueType reader on a small font of its own (a simple glyph of curves, a composite of it and of
// a scaled accent, a character beyond the first plane) and on damaged copies of it: what it reads
// is what Qt's font engine reads from the same bytes, and what it cannot read it refuses, saying why.
#include "FontconfigFaces.h"
#include "SfntFont.h"
#include "SfntFontSource.h"
#include "SfntMetrics.h"

#include <QFile>
#include <QPainterPath>
#include <QRawFont>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace neumora::sfnt;

namespace {

// The fuzz corpus's copy, whose first byte picks the face and is not part of the font.
QByteArray CorpusFont(const char* name)
{
    QFile file(QStringLiteral(NEUMORA_FUZZ_CORPUS "/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll().mid(1);
}

TEST(SfntReader, ReadsASmallFontAsQtDoes)
{
    const QByteArray data = CorpusFont("small.ttf");
    QString error;
    const auto font = CSfntFont::Read(data, 0, &error);
    ASSERT_TRUE(font) << error.toStdString();
    EXPECT_EQ(font->FamilyName(), "Fuzz Sans");
    EXPECT_EQ(font->AscentUnits(), 900);   // the Windows metrics: the typographic ones are not asked for
    EXPECT_EQ(font->DescentUnits(), 250);
    for (const double pixels : {16.0, 13.333, 250.0}) {
        const QRawFont raw(data, pixels);
        ASSERT_TRUE(raw.isValid());
        EXPECT_EQ(raw.ascent(), ScaledVertical(font->AscentUnits(), font->UnitsPerEm(), pixels));
        for (const char32_t ch : {U'A', U'\u00C1', U'B', U'\U0001F600'}) {
            const QString text = QString::fromUcs4(&ch, 1);
            quint32 glyphs[2] = {};
            int count = 2;
            ASSERT_TRUE(raw.glyphIndexesForChars(text.constData(), text.size(), glyphs, &count));
            EXPECT_EQ(font->GlyphForChar(ch), glyphs[0]) << unsigned(ch);
        }
        for (quint32 g = 0; g < quint32(font->GlyphCount()); ++g) {
            EXPECT_EQ(raw.advancesForGlyphIndexes(QList<quint32>{g}).front().x(),
                      ScaledAdvance(font->AdvanceUnits(g), font->UnitsPerEm(), pixels));
            Outline outline;
            ASSERT_TRUE(font->GlyphOutline(g, outline));
            EXPECT_EQ(raw.pathForGlyph(g).boundingRect(), OutlineBounds(outline, font->UnitsPerEm(), pixels))
                << "glyph " << g << " at " << pixels;
        }
    }
}

TEST(SfntReader, RefusesADamagedFontSayingWhy)
{
    struct Case {
        const char* file;
        int face;
        const char* reason;   // part of the refusal; empty: read
    };
    const Case cases[] = {
        {"collection.ttc", 1, ""},
        {"collection.ttc", 2, "has no face 2"},
        {"small.ttf", 1, "has no face 1"},
        {"cff-header.otf", 0, "CFF"},
        {"table-past-end.ttf", 0, "outside the file"},
        {"truncated.ttf", 0, "outside the file"},
        // The map the font engine would take is the last Unicode one, here of variation sequences.
        {"variation-map-last.ttf", 0, "format 14"},
    };
    for (const Case& c : cases) {
        QString error;
        const auto font = CSfntFont::Read(CorpusFont(c.file), c.face, &error);
        EXPECT_EQ(bool(font), !*c.reason) << c.file;
        EXPECT_TRUE(error.contains(QLatin1String(c.reason))) << c.file << ": " << error.toStdString();
    }
    // Cut anywhere, the font is refused or read whole, never read past its end.
    const QByteArray data = CorpusFont("small.ttf");
    for (qsizetype size = 0; size < data.size(); ++size) {
        QString error;
        const auto font = CSfntFont::Read(data.left(size), 0, &error);
        if (!font) {
            EXPECT_FALSE(error.isEmpty()) << size;
            continue;
        }
        for (quint32 g = 0; g < quint32(font->GlyphCount()); ++g) {
            Outline outline;
            font->GlyphOutline(g, outline);
        }
    }
}

// Two files of one family and style: which one Qt would take is not known, so neither is taken.
TEST(SfntSource, RefusesAFamilyTwoFilesHold)
{
    QTemporaryDir dir;
    const auto copy = [&](const char* name) {
        QFile file(dir.filePath(QLatin1String(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(CorpusFont("small.ttf")) > 0);
        return file.fileName();
    };
    ASSERT_TRUE(neumora::font::AddApplicationFontFile(copy("one.ttf")));
    EXPECT_TRUE(CSfntFontSource().Load(QStringLiteral("Fuzz Sans")));
    ASSERT_TRUE(neumora::font::AddApplicationFontFile(copy("two.ttf")));
    CSfntFontSource source;
    EXPECT_FALSE(source.Load(QStringLiteral("Fuzz Sans")));
    ASSERT_EQ(source.RefusalCount(), 1);
    EXPECT_TRUE(source.Refusals().front().contains(QLatin1String("Several files"))) << source.Refusals().front().toStdString();
}

} // namespace
