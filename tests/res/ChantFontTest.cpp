// The chant font as the program sees it through Qt: its characters, the measurements the
// staff layout takes from it, and where each outline lies against the point it is drawn at.
#include "ChantFont.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImage>
#include <QPainterPath>
#include <QRawFont>
#include <gtest/gtest.h>

#include <cmath>

using namespace neumora;

namespace {

constexpr double kUnitsPerLayoutUnit = 50;  // the em, 1950, is the 39-unit cell height

class ChantFontTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        QString error;
        ASSERT_TRUE(LoadChantFontFile(NEUMORA_BUILD_FONT_FILE, &error)) << error.toStdString();
    }

    // The font at one pixel per font unit, so outlines come back in font units.
    static QRawFont Units() { return QRawFont(QStringLiteral(NEUMORA_BUILD_FONT_FILE), 1950); }

    static quint32 Glyph(const QRawFont& raw, char code)
    {
        const QList<quint32> glyphs = raw.glyphIndexesForString(QString(QChar(code)));
        return glyphs.isEmpty() ? 0 : glyphs.first();
    }

    static QFont ChantFont()
    {
        QFont font(QString::fromLatin1(kChantFontFamily));
        font.setStyleStrategy(QFont::NoFontMerging);
        return font;
    }
};

TEST_F(ChantFontTest, LoadsFromBesideTheProgramAndResolvesByFamily)
{
    QString error;
    EXPECT_TRUE(LoadChantFont(&error)) << error.toStdString();
    EXPECT_TRUE(LoadChantFont(&error)) << "a second call must succeed too";
    EXPECT_TRUE(QFontDatabase::families().contains(kChantFontFamily));
    EXPECT_EQ(QFontInfo(ChantFont()).family(), kChantFontFamily);
}

TEST_F(ChantFontTest, EveryCharacterOfTheTableHasAGlyph)
{
    const QRawFont raw = Units();
    ASSERT_TRUE(raw.isValid());
    const char drawn[] = {'\0', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'K', 'L', 'M', 'N', 'O',
                          'P', 'Q', 'R', 'S', 'T', 'U', 'V', 'Y', 'Z', '[', '\\', 'c', 'l', 'r',
                          // the signs beyond the first set
                          'o', 'p', 's', 't', 'u', 'v', 'q', 'x', 'e', 'f', 'a', 'd', 'k', 'W'};
    for (char code : drawn) {
        SCOPED_TRACE(testing::Message() << "character 0x" << std::hex << int(code));
        const quint32 glyph = Glyph(raw, code);
        ASSERT_NE(glyph, 0u);
        EXPECT_FALSE(raw.pathForGlyph(glyph).isEmpty());
    }
}

TEST_F(ChantFontTest, SpacerIsBlankWithANotesAdvance)
{
    const QRawFont raw = Units();
    const quint32 spacer = Glyph(raw, ']');
    ASSERT_NE(spacer, 0u);
    EXPECT_TRUE(raw.pathForGlyph(spacer).isEmpty());
    const quint32 glyphs[] = {spacer, Glyph(raw, 'M')};
    const QList<QPointF> advances = raw.advancesForGlyphIndexes(QList<quint32>(glyphs, glyphs + 2));
    EXPECT_EQ(advances[0], advances[1]);
}

TEST_F(ChantFontTest, NoteFontScaleAtThirtyPointsIsTen)
{
    QFont font = ChantFont();
    font.setPointSize(30);
    QImage screen(1, 1, QImage::Format_ARGB32);
    screen.setDotsPerMeterX(3780);  // 96 dpi
    screen.setDotsPerMeterY(3780);
    for (const QFontMetrics& fm : {QFontMetrics(font, &screen), QFontMetrics(font)}) {
        EXPECT_EQ(fm.horizontalAdvance(QStringLiteral("M")), 10);
        EXPECT_EQ(fm.ascent() + fm.descent(), 40) << "at 96 dpi 30 pt is a 40 px cell";
    }
}

TEST_F(ChantFontTest, CellHeightIsTheEm)
{
    const QRawFont raw = Units();
    EXPECT_EQ(raw.unitsPerEm(), 1950);
    EXPECT_EQ(raw.ascent() + raw.descent(), 1950);
    QFont font = ChantFont();
    font.setPixelSize(39);
    EXPECT_DOUBLE_EQ(QFontMetricsF(font).ascent() + QFontMetricsF(font).descent(), 39.0);
    EXPECT_EQ(QFontMetrics(font).height(), 39);
}

// The clef area is as wide as these black boxes, and the flat after a clef is drawn 13 or 26
// units right of the clef, so the boxes must have exactly these widths at the 39-unit cell.
TEST_F(ChantFontTest, ClefAndFlatBlackBoxesAtTheCellHeight)
{
    QFont font = ChantFont();
    font.setPixelSize(39);
    const QFontMetrics fm(font);
    const QRawFont raw = QRawFont::fromFont(font);
    const struct { char code; int width; } boxes[] = {{'B', 13}, {'C', 26}, {'D', 8}};
    for (const auto& box : boxes) {
        SCOPED_TRACE(box.code);
        EXPECT_EQ(fm.tightBoundingRect(QString(QChar(box.code))).width(), box.width);
        // The ink in whole pixels, from the outline itself.
        const QRectF ink = raw.pathForGlyph(Glyph(raw, box.code)).boundingRect();
        EXPECT_EQ(std::ceil(ink.right()) - std::floor(ink.left()), box.width);
    }
}

// Share of a head's extent (layout units, y up from the drawing point) that a character inks.
// A head reaches past its 10 x 10 box on every side, so the extent is the punctum's.
double InkInHeadExtent(const QPainterPath& path)
{
    int inked = 0, samples = 0;
    for (double x = -0.2; x < 10.2; x += 0.1) {
        for (double y = -1.35; y < 11.35; y += 0.1, ++samples)
            inked += path.contains(QPointF(x * kUnitsPerLayoutUnit, -y * kUnitsPerLayoutUnit));
    }
    return double(inked) / samples;
}

// A quilisma stands among punctums as a note of its own weight, not as a light ornament.
TEST_F(ChantFontTest, QuilismaIsNearlyAsHeavyAsAPunctum)
{
    const QRawFont raw = Units();
    const double punctum = InkInHeadExtent(raw.pathForGlyph(Glyph(raw, 'M')));
    const double quilisma = InkInHeadExtent(raw.pathForGlyph(Glyph(raw, 'Y')));
    EXPECT_GT(punctum, 0.93);
    EXPECT_GT(quilisma, 0.7 * punctum);
    EXPECT_LT(quilisma, 0.9 * punctum) << "its teeth leave part of the box open";
}

// Points in layout units from the point a character is drawn at (y up), and whether the
// character puts ink there. A note's box is the 10 x 10 square above and right of that point and
// its head reaches a little past it: about two thirds of a staff space high (staff lines are 20
// apart) and a box wide, as the books' heads are. A staff line through a note lies at y = 5; a clef's line lies 15 above its
// point; a custos is drawn 5 units left of the band's end at the following note's box bottom.
TEST_F(ChantFontTest, OutlinesLieWhereTheStaffExpectsThem)
{
    const struct Probe { char code; double x, y; bool ink; const char* what; } probes[] = {
        {'M', 5, 5, true, "punctum fills its box"},
        {'M', -0.1, -1.3, true, "punctum's thin sides reach past its box's corners"},
        {'M', 10.1, 11.3, true, "punctum's thin sides reach past its box's corners"},
        {'M', 5, -0.9, true, "punctum is two thirds of a space high"},
        {'M', 5, 10.9, true, "punctum is two thirds of a space high"},
        {'M', 5, 11.5, false, "punctum's upper edge is hollow"},
        {'M', 5, -1.5, false, "punctum's lower edge is hollow"},
        {'M', 10.1, 5, true, "punctum is a box wide: the heads of a neume abut"},
        {'M', -0.5, 5, false, "nothing left of the punctum"},
        {'M', 10.5, 5, false, "nothing right of the punctum"},
        {'L', 5, 5, false, "hollow punctum is open"},
        {'L', 0.3, 5, true, "hollow punctum has thin sides"},
        {'L', 5, 9.8, true, "hollow punctum has broad upper and lower strokes"},
        {'L', 5, 0.2, true, "hollow punctum has broad upper and lower strokes"},
        {'K', 14.5, 5, true, "recitation note is long"},
        {'K', 17, 5, false, "recitation note is clear of a note that follows"},
        {'Y', 5, 5, true, "quilisma is a full head"},
        {'Y', 0.0, -1.0, true, "quilisma reaches the foot of a head"},
        {'Y', 9.3, 10.9, true, "quilisma reaches the top of a head"},
        {'Y', 3.0, 11.0, false, "quilisma's upper edge is cut into teeth"},
        {'Y', 2.0, -1.0, false, "quilisma's lower edge is cut into teeth"},
        {'Y', 10.7, 5, false, "nothing right of the quilisma"},
        {'Z', 5, 5, true, "rhombus"},
        {'Z', 5.8, 11.4, true, "rhombus is as high as a head"},
        {'Z', 4.2, -1.4, true, "rhombus is as high as a head"},
        {'Z', -0.6, 5.3, true, "rhombus's side points are at the pitch"},
        {'Z', 0, 0, false, "rhombus stands on its point"},
        {'Z', 10, 10, false, "rhombus stands on its point"},
        {'l', 4, 6, true, "liquescent head"},
        {'l', 4, 0.6, false, "liquescent head is smaller than a punctum"},
        {'l', 4, 10.9, false, "liquescent head is smaller than a punctum"},
        {'l', 9.8, -8, true, "liquescent tail descends"},
        {'c', 0.2, 5, true, "porrectus starts at its pitch"},
        {'c', 0.4, -8, true, "porrectus has its stem"},
        {'c', 16, -15, true, "porrectus descends two steps"},
        {'c', 14, 5, true, "porrectus returns to its pitch"},
        {'c', 7, 5, false, "porrectus leaves a wedge before its last head"},
        {'B', 1.0, 15, true, "Do clef stem crosses its line"},
        {'B', 1.6, 15, false, "Do clef stem is thin where its line crosses it"},
        {'B', 8, 15, false, "Do clef line runs between the heads"},
        {'B', 12.5, 15, false, "Do clef counter is open to the right"},
        {'B', 8, 22, true, "Do clef upper head"},
        {'B', 8, 8, true, "Do clef lower head"},
        {'B', 7, 18.5, false, "Do clef counter is round, highest in the middle"},
        {'B', 12.5, 18.5, true, "Do clef upper head hooks down at its right"},
        {'B', 12.5, 11.5, true, "Do clef lower head hooks up at its right"},
        {'B', 6.5, 27.9, false, "Do clef heads are hollow on their outer edges, as a note's"},
        {'B', 8, 28.5, false, "Do clef keeps to the spaces beside its line"},
        {'B', 8, 1.0, false, "Do clef keeps to the spaces beside its line"},
        {'C', 5, 15, true, "Fa clef front head lies on its line"},
        {'C', 5, 22, false, "Fa clef front head is no higher than a head above its line"},
        {'C', 10.5, 3, true, "Fa clef front head's stem descends on its right"},
        {'C', 12.2, 15, false, "Fa clef front head stands apart from the rest"},
        {'C', 20, 22, true, "Fa clef upper head"},
        {'C', 20, 8, true, "Fa clef lower head"},
        {'C', 20, 15, false, "Fa clef line runs between the heads"},
        {'D', 5.7, 4.8, false, "flat's counter is at its pitch"},
        {'D', 9.5, 6, true, "flat's bowl"},
        {'D', 2.6, 15, true, "flat's stem rises"},
        {'E', 5.6, 5.7, false, "natural's counter is at its pitch"},
        {'E', 2.6, 14, true, "natural's left stem rises"},
        {'E', 8.6, -5, true, "natural's right stem descends"},
        {'[', 0, 5, true, "low custos head at the pitch"},
        {'[', 0, 1.2, true, "custos head is two thirds of a punctum high"},
        {'[', 0, 10.3, false, "custos head is two thirds of a punctum high"},
        {'[', 2.6, 15, true, "low custos tail rises"},
        {'[', 1.8, 15, false, "custos tail is thin"},
        {'[', 2.6, -8, false, "low custos has no falling tail"},
        {'[', -4, 5, false, "custos stays in the custos area"},
        {'[', 5.5, 5, false, "custos stays in the custos area"},
        {'\\', 0, 5, true, "high custos head at the pitch"},
        {'\\', 2.6, -8, true, "high custos tail falls"},
        {'\\', 2.6, 15, false, "high custos has no rising tail"},
        {'T', 0.5, 5, true, "ledger reaches 5 units left of the note"},
        {'T', 19.5, 5, true, "ledger reaches 5 units right of the note"},
        {'T', 10, 6, false, "ledger is one pen wide"},
        {'N', 15.0, 8.6, true, "dot in the gap after the note"},
        {'N', 5, 5, false, "dot leaves the note alone"},
        {'N', 12.5, 8.6, false, "dot is clear of the head"},
        {'O', 5, -5, true, "ictus under the note"},
        {'O', 5, -2.2, false, "ictus clear of the head"},
        {'P', 5, 13.7, true, "upper episema over the note"},
        {'P', 5, 12.4, false, "upper episema clear of the head"},
        {'Q', 5, -3.7, true, "lower episema under the note"},
        {'Q', 5, -2.4, false, "lower episema clear of the head"},
        // The vertical episemas are stems on the head's sides; their long forms are drawn 6 lower.
        {'R', 0.4, -7, true, "front stem runs down under the note"},
        {'R', 0.4, 2.5, true, "front stem spans 6 units, so its two forms make one stem"},
        {'R', 0.4, 7.5, true, "front stem starts high in the head, so 6 lower it still joins it"},
        {'R', 0.4, -9, false, "short front stem stays short"},
        {'R', 1.6, -3, false, "front stem is thin"},
        {'R', -0.7, -3, false, "front stem stands on the head's left side"},
        {'R', 9.6, -3, false, "front stem is at the front"},
        {'S', 9.6, -7, true, "back stem runs down under the note"},
        {'S', 9.6, 2.5, true, "back stem spans 6 units, so its two forms make one stem"},
        {'S', 9.6, 7.5, true, "back stem starts high in the head, so 6 lower it still joins it"},
        {'S', 10.6, -3, false, "back stem stands on the head's right side"},
        {'S', 0.4, -3, false, "back stem is at the back"},
        {'r', 0.8, -5, true, "long front episema as a mark of its own"},
        {'r', 0.8, -2.0, false, "the mark stands apart from the head"},
        {'r', 0.8, -9, false, "the mark is short"},
        {'U', 5, 8, true, "above-range marker"},
        {'V', 5, 2, true, "below-range marker"},
        {'F', 10, 10, true, "pausa minima through the top line"},
        {'G', 10, -20, true, "pausa minor"},
        {'H', 10, 8, true, "pausa major from the top line"},
        {'H', 10, -48, true, "pausa major to the bottom line"},
        {'I', 5, -20, true, "pausa maxima, first bar"},
        {'I', 10, -20, true, "pausa maxima, second bar"},
        {'I', 7.5, -20, false, "pausa maxima bars stand apart"},
        {'\0', 0.15, 5, true, "note box outline"},
        {'\0', 5, 5, false, "note box outline is open"},
    };
    const QRawFont raw = Units();
    for (const Probe& p : probes) {
        const QPainterPath path = raw.pathForGlyph(Glyph(raw, p.code));
        const QPointF at(p.x * kUnitsPerLayoutUnit, -p.y * kUnitsPerLayoutUnit);  // Qt's y runs down
        EXPECT_EQ(path.contains(at), p.ink)
            << "'" << p.code << "' at (" << p.x << ", " << p.y << "): " << p.what;
    }
}

} // namespace
