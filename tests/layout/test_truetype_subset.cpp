// The subset a PDF embeds draws the glyphs it keeps exactly as the whole face does (outlines and
// advances read back by Qt's own font engine) and keeps the parts of composite glyphs.
#include "TrueTypeSubset.h"

#include <QFile>
#include <QPainterPath>
#include <QRawFont>

#include <gtest/gtest.h>

using neumora::sfnt::CSfntFont;

namespace {

QByteArray Bytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

const QString kSans = QStringLiteral("/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf");

TEST(TrueTypeSubset, KeptGlyphsDrawAsInTheWholeFaceAndTheRestAreEmpty)
{
    for (const QString& path : {kSans, QStringLiteral(NEUMORA_BUILD_FONT_FILE),
                                QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf")}) {
        SCOPED_TRACE(path.toStdString());
        const QByteArray bytes = Bytes(path);
        QString error;
        const auto face = CSfntFont::Read(bytes, 0, &error);
        ASSERT_TRUE(face) << error.toStdString();
        // A few glyphs spread over the face, the last of them near its end.
        const int n = face->GlyphCount();
        const std::vector<quint32> drawn{3, quint32(n / 3), quint32(n / 2), quint32(n - 2)};
        const QByteArray subset = SubsetTrueType(*face, drawn);

        const QRawFont whole(bytes, 64), part(subset, 64);
        ASSERT_TRUE(part.isValid());
        const std::vector<quint32> kept = GlyphClosure(*face, drawn);
        for (quint32 g = 0; g < quint32(n - 1); ++g) {
            const bool isKept = std::find(kept.begin(), kept.end(), g) != kept.end();
            if (!isKept && g != quint32(n / 4))
                continue;
            SCOPED_TRACE(g);
            const QPainterPath expected = isKept ? whole.pathForGlyph(g) : QPainterPath();
            EXPECT_EQ(part.pathForGlyph(g), expected);
            const QList<QPointF> advance = part.advancesForGlyphIndexes(QList<quint32>{g});
            EXPECT_EQ(advance, isKept ? whole.advancesForGlyphIndexes(QList<quint32>{g}) : QList<QPointF>{QPointF()});
        }
        // The subset ends with the last glyph kept.
        const auto sub = CSfntFont::ReadOutlines(subset, 0, &error);
        ASSERT_TRUE(sub) << error.toStdString();
        EXPECT_EQ(sub->GlyphCount(), int(kept.back()) + 1);
        EXPECT_LT(subset.size(), bytes.size());
    }
}

TEST(TrueTypeSubset, ACompositeGlyphKeepsItsComponents)
{
    const auto face = CSfntFont::Read(Bytes(kSans), 0, nullptr);
    ASSERT_TRUE(face);
    // "oacute" is built of "o" (82) and "acute" (116) in this face.
    EXPECT_EQ(GlyphClosure(*face, {179}), (std::vector<quint32>{0, 82, 116, 179}));
    // Ids past the face's last glyph are dropped, repeats counted once.
    EXPECT_EQ(GlyphClosure(*face, {82, 82, 100000}), (std::vector<quint32>{0, 82}));
}

} // namespace
