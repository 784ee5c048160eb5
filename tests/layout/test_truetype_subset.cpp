// The subset a PDF embeds draws the glyphs it keeps exactly as the whole face does (outlines and
// advances read back by Qt's own font engine), keeps the parts of composite glyphs, and a damaged
// face is refused with a reason.
#include "TrueTypeSubset.h"

#include <QFile>
#include <QPainterPath>
#include <QRawFont>

#include <gtest/gtest.h>

namespace {

QByteArray Bytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

const QString kSans = QStringLiteral("/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf");

// The table directory's record of a table in a plain font file.
qsizetype RecordOf(const QByteArray& font, const char (&tag)[5])
{
    const CBigEndian b(font);
    for (int i = 0; i < b.U16(4); ++i)
        if (b.U32(12 + 16 * i) == SfntTag(tag))
            return 12 + 16 * i;
    return -1;
}

void Put32(QByteArray& b, qsizetype at, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char(v >> (24 - 8 * i));
}

TEST(TrueTypeSubset, KeptGlyphsDrawAsInTheWholeFaceAndTheRestAreEmpty)
{
    for (const QString& path : {kSans, QStringLiteral(NEUMORA_BUILD_FONT_FILE),
                                QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf")}) {
        SCOPED_TRACE(path.toStdString());
        const QByteArray bytes = Bytes(path);
        QString error;
        const auto face = CSfntFile::Open(bytes, 0, &error);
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
            EXPECT_EQ(part.advancesForGlyphIndexes(QList<quint32>{g}), whole.advancesForGlyphIndexes(QList<quint32>{g}));
        }
        // The subset ends with the last glyph kept.
        const auto sub = CSfntFile::Open(subset, 0, &error);
        ASSERT_TRUE(sub) << error.toStdString();
        EXPECT_EQ(sub->GlyphCount(), int(kept.back()) + 1);
        EXPECT_LT(subset.size(), bytes.size());
    }
}

TEST(TrueTypeSubset, ACompositeGlyphKeepsItsComponents)
{
    const auto face = CSfntFile::Open(Bytes(kSans), 0, nullptr);
    ASSERT_TRUE(face);
    // "oacute" is built of "o" (82) and "acute" (116) in this face.
    EXPECT_EQ(GlyphClosure(*face, {179}), (std::vector<quint32>{0, 82, 116, 179}));
    // Ids past the face's last glyph are dropped, repeats counted once.
    EXPECT_EQ(GlyphClosure(*face, {82, 82, 100000}), (std::vector<quint32>{0, 82}));
}

TEST(TrueTypeSubset, ADamagedFaceIsRefusedWithAReason)
{
    const QByteArray good = Bytes(kSans);
    ASSERT_FALSE(good.isEmpty());
    struct Case {
        const char* name;
        std::function<QByteArray()> bytes;
        int face;
        const char* reason;
    };
    const auto damaged = [&](auto change) {
        return [=] {
            QByteArray b = good;
            change(b);
            return b;
        };
    };
    const Case cases[] = {
        {"empty", [] { return QByteArray(); }, 0, "too short"},
        {"cut inside its table directory", [&] { return good.left(40); }, 0, "past the end"},
        {"cut before its last table", [&] { return good.left(good.size() / 2); }, 0, "past the end"},
        {"not a font", [] { return QByteArray("%PDF-1.4 and more bytes than a header"); }, 0, "not a TrueType font"},
        {"outlines of another kind", damaged([](QByteArray& b) { b.replace(0, 4, "OTTO"); }), 0, "not TrueType outlines"},
        {"a face it does not hold", [&] { return good; }, 1, "one face"},
        {"a table far past the end", damaged([](QByteArray& b) { Put32(b, RecordOf(b, "hmtx") + 8, 0x7FFFFFF0); }), 0,
         "past the end"},
        {"no glyph table", damaged([](QByteArray& b) { b.replace(RecordOf(b, "glyf"), 4, "glyX"); }), 0, "lacks a table"},
        {"glyph locations out of order", damaged([](QByteArray& b) {
             const CBigEndian r(b);
             const qsizetype loca = r.U32(RecordOf(b, "loca") + 8);
             b[loca + 20] = char(0xFF); // glyph 10's offset, short form
             b[loca + 21] = char(0xFF);
         }), 0, "outside the glyph table"},
        {"a collection without that face", [] { return QByteArray("ttcf\0\1\0\0\0\0\0\1\0\0\0\20", 16); }, 3,
         "no face 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        EXPECT_FALSE(CSfntFile::Open(c.bytes(), c.face, &error));
        EXPECT_TRUE(error.contains(QLatin1String(c.reason))) << error.toStdString();
    }
}

} // namespace
