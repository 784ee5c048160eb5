// MEI neume notation both ways: each row is a chant's records, the layer MEI writes for them, and
// the records read back from that MEI.
#include "Mei.h"
#include "MeiWriter.h"
#include "Notation.h"

#include "RecordBuilders.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <memory>
#include <vector>

namespace {

using neumora::GabcSyllable;

using neumora::test::R;

using neumora::test::BareRecordChant;

// The layer without the line breaks and indentation the writer puts in.
QString Layer(const QByteArray& xml)
{
    // Cuts out what stands between the layer tags so that it can be compared with a one-line
    // literal. The white space goes first, and only where it fills the whole gap between two tags,
    // so spaces within a syllable's text survive.
    QString s = QString::fromUtf8(xml);
    s.replace(QRegularExpression(QStringLiteral(">\\s+<")), QStringLiteral("><"));
    const qsizetype a = s.indexOf(QStringLiteral("<layer n=\"1\">"));
    const qsizetype b = s.indexOf(QStringLiteral("</layer>"));
    // A marker instead of an empty string lets a failed comparison say that the writer produced no
    // layer at all.
    if (a < 0 || b < 0)
        return QStringLiteral("(no layer)");
    // 13 is the length of the opening tag searched for above; the two must change together.
    return s.mid(a + 13, b - a - 13);
}

// Turns records into text so that one string comparison covers a whole chant and a failure prints
// both sides. Only glyph, step, flags and complexPart take part, and the layout flags are masked
// out, so a difference in any other field passes unnoticed.
std::string Show(const std::vector<tagNoteDef>& records)
{
    std::string s;
    for (const tagNoteDef& r : records)
        s += std::string(1, r.glyph) + " " + std::to_string(r.step) + " f" + std::to_string(r.flags & ~NF_LAYOUT_MASK)
           + " c" + std::to_string(r.complexPart) + "; ";
    return s;
}

// Only the first m_nCount entries of the array belong to the chant.
std::string Show(const CNotation& n)
{
    return Show(std::vector<tagNoteDef>(n.m_notes, n.m_notes + n.m_nCount));
}

// The punctum is the common head in the tables below, so a short name keeps their rows readable.
constexpr char M = GLYPH_PUNCTUM;

struct Case
{
    const char* name;
    // Serves both as the writer's input and, through the chant built from it, as what the reader
    // must give back.
    std::vector<R> records;
    // The expected content of the single syllable, without its tags; the loop adds them.
    const char* layer;
};

// Writes each row, compares the layer, then reads the same bytes back. A row therefore has to be
// lossless: a record whose details MEI cannot carry would fail on the way back even with the right
// layer.
TEST(Mei, MappingBothWays)
{
    // Steps count from c4 under the opening clef, so 6 is b4 and -1 is b3. One record can stand
    // for several components: the porrectus at step 2 becomes e, c, e with its dot on the last,
    // and a tristropha becomes three strophici. The long front stem of a clivis is not written as
    // a mark, and reading has to put it back. In the accidentals row the flat sounds on the first
    // b only, since the bar ends it.
    const std::vector<Case> cases = {
        {"punctum", {{M, 0}}, R"(<neume><nc pname="c" oct="4"/></neume>)"},
        {"pes", {{M, 0, 0, CP_FIRST}, {M, 1, 0, CP_LAST}},
         R"(<neume type="pes"><nc pname="c" oct="4"/><nc pname="d" oct="4"/></neume>)"},
        {"clivis: its leading stem is the shape's own",
         {{M, 1, NF_VEPISEMA_FRONT_LONG, CP_FIRST}, {M, 0, 0, CP_LAST}},
         R"(<neume type="clivis"><nc pname="d" oct="4"/><nc pname="c" oct="4"/></neume>)"},
        {"torculus resupinus",
         {{M, 0, 0, CP_FIRST}, {M, 2, 0, CP_INNER}, {M, 1, 0, CP_INNER}, {M, 3, 0, CP_LAST}},
         R"(<neume type="torculusresupinus"><nc pname="c" oct="4"/><nc pname="e" oct="4"/><nc pname="d" oct="4"/><nc pname="f" oct="4"/></neume>)"},
        {"porrectus: an oblique and its head", {{GLYPH_PORRECTUS, 2, NF_DOT}},
         R"(<neume type="porrectus"><nc pname="e" oct="4" ligated="true"/><nc pname="c" oct="4" ligated="true"/><nc pname="e" oct="4" dots.ges="1"/></neume>)"},
        {"quilisma pes", {{GLYPH_QUILISMA, 0, 0, CP_FIRST}, {M, 1, 0, CP_LAST}},
         R"(<neume type="quilismapes"><nc pname="c" oct="4"><quilisma/></nc><nc pname="d" oct="4"/></neume>)"},
        {"quilisma quadratum", {{GLYPH_QUILISMA_QUADRATUM, 0}},
         R"(<neume><nc pname="c" oct="4" type="quadratum"><quilisma/></nc></neume>)"},
        {"rhombus", {{GLYPH_RHOMBUS, 0}}, R"(<neume><nc pname="c" oct="4" tilt="se"/></neume>)"},
        {"liquescent", {{GLYPH_LIQUESCENT, 0}}, R"(<neume><nc pname="c" oct="4"><liquescent/></nc></neume>)"},
        {"epiphonus", {{M, 0, 0, CP_FIRST}, {GLYPH_EPIPHONUS, 1, 0, CP_LAST}},
         R"(<neume type="epiphonus"><nc pname="c" oct="4"/><nc pname="d" oct="4" curve="a"><liquescent/></nc></neume>)"},
        {"cephalicus", {{M, 1, NF_VEPISEMA_FRONT_LONG, CP_FIRST}, {GLYPH_CEPHALICUS, 0, 0, CP_LAST}},
         R"(<neume type="cephalicus"><nc pname="d" oct="4"/><nc pname="c" oct="4" curve="c"><liquescent/></nc></neume>)"},
        {"ancus", {{GLYPH_ANCUS, 0}}, R"(<neume><nc pname="c" oct="4" curve="c" type="ancus"><liquescent/></nc></neume>)"},
        {"initio debilis", {{GLYPH_INITIO_DEBILIS, 0}},
         R"(<neume><nc pname="c" oct="4" type="initiodebilis"><liquescent/></nc></neume>)"},
        {"oriscus, and on its stem", {{GLYPH_ORISCUS, 0}, {GLYPH_ORISCUS_SCAPUS, 0}},
         R"(<neume><nc pname="c" oct="4"><oriscus/></nc></neume><neume><nc pname="c" oct="4" tilt="s"><oriscus/></nc></neume>)"},
        {"stropha, distropha, tristropha", {{GLYPH_STROPHA, 0}, {GLYPH_DISTROPHA, 1}, {GLYPH_TRISTROPHA, 2, NF_DOT}},
         R"(<neume><nc pname="c" oct="4"><strophicus/></nc></neume><neume type="bistropha"><nc pname="d" oct="4"><strophicus/></nc><nc pname="d" oct="4"><strophicus/></nc></neume><neume type="tristropha"><nc pname="e" oct="4"><strophicus/></nc><nc pname="e" oct="4"><strophicus/></nc><nc pname="e" oct="4" dots.ges="1"><strophicus/></nc></neume>)"},
        {"virga and virga reversa", {{M, 0, NF_VEPISEMA_BACK_LONG}, {GLYPH_VIRGA_REVERSA, 0}},
         R"(<neume><nc pname="c" oct="4" tilt="s"/></neume><neume><nc pname="c" oct="4" tilt="n"/></neume>)"},
        {"pes quadratum", {{GLYPH_PES_QUADRATUM, 0, 0, CP_FIRST}, {M, 1, 0, CP_LAST}},
         R"(<neume type="pesquadratum"><nc pname="c" oct="4" type="quadratum"/><nc pname="d" oct="4"/></neume>)"},
        {"hollow punctum and recitation note", {{GLYPH_HOLLOW_PUNCTUM, 0}, {GLYPH_RECITATION, 0}},
         R"(<neume><nc pname="c" oct="4" type="cavum"/></neume><neume><nc pname="c" oct="4" type="recitation"/></neume>)"},
        {"marks: episemas above and below, ictus, short vertical episemas",
         {{M, 0, NF_EPISEMA_UPPER | NF_EPISEMA_LOWER}, {M, 0, NF_ICTUS | NF_VEPISEMA_FRONT | NF_VEPISEMA_BACK}},
         R"(<neume><nc pname="c" oct="4"><episema form="h" place="above"/><episema form="h" place="below"/></nc></neume><neume><nc pname="c" oct="4"><episema form="v" place="below"/><episema form="v" place="left"/><episema form="v" place="right"/></nc></neume>)"},
        {"a clef change: the places after it sound through the new clef",
         {{M, 0}, {GLYPH_CLEF_FA, 3}, {M, 0}, {GLYPH_CLEF_DO, 2}, {M, 0}},
         R"(<neume><nc pname="c" oct="4"/></neume><clef shape="F" line="3"/><neume><nc pname="f" oct="3"/></neume><clef shape="C" line="2"/><neume><nc pname="e" oct="4"/></neume>)"},
        {"divisions", {{GLYPH_PAUSA_MINIMA}, {GLYPH_PAUSA_MINOR}, {GLYPH_PAUSA_MAJOR}, {GLYPH_PAUSA_MAXIMA}},
         R"(<barLine form="dotted"/><barLine form="dashed"/><barLine form="single"/><barLine form="dbl"/>)"},
        {"accidentals, as a key signature of one sign at its pitch, sung until the next bar",
         {{GLYPH_FLAT, 6}, {M, 6}, {GLYPH_PAUSA_MINOR}, {M, 6}, {GLYPH_NATURAL, -1}},
         R"(<keySig><keyAccid accid="f" pname="b" oct="4"/></keySig><neume><nc pname="b" oct="4" accid.ges="f"/></neume><barLine form="dashed"/><neume><nc pname="b" oct="4"/></neume><keySig><keyAccid accid="n" pname="b" oct="3"/></keySig>)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto chant = BareRecordChant(c.records);
        // With no syllables given, the writer puts all the records into one syllable without a syl
        // element.
        const neumora::GabcWriteResult written = neumora::WriteMei(*chant, {});
        // Every row stands in one syllable without text.
        EXPECT_EQ(Layer(written.text).toStdString(), "<syllable>" + std::string(c.layer) + "</syllable>");
        // The notes report what could not be carried over, so an empty list here and after reading
        // means nothing was dropped.
        EXPECT_TRUE(written.notes.isEmpty()) << written.notes.join(u'\n').toStdString();
        const neumora::GabcReadResult read = neumora::ReadMei(written.text);
        // An assertion rather than an expectation: the chant of a failed read is not worth
        // comparing. It ends the test, so later rows do not run.
        ASSERT_TRUE(read.ok) << read.message.toStdString();
        EXPECT_EQ(Show(read.chant.records), Show(*chant));
        EXPECT_TRUE(read.chant.notes.isEmpty()) << read.chant.notes.join(u'\n').toStdString();
    }
}

// Follows the parts outside the notes through a round trip: title, mode, initial, opening clef
// with its flat, and the syllables with their places in words.
TEST(Mei, HeaderOpeningClefAndSyllables)
{
    auto chant = BareRecordChant({{M, 0}, {M, 1}, {GLYPH_PAUSA_MAJOR}, {M, 2}, {M, 3}}, 0, 1, 2);
    chant->m_strTitle = "Kyrie & <eleison>";
    chant->m_strMode = "VIII a";
    chant->m_strInitial = "K";
    // Each entry gives the text, the index of its first record, whether it has notes, and whether
    // it ends a word. The last one points at 5, one past the final record, as it has no notes.
    const std::vector<GabcSyllable> syllables = {
        {"y", 0, true, false}, {"ri", 1, true, true}, {"*", 2, true, true}, {"e", 3, true, false}, {"le", 4, true, false},
        {"i", 5, false, true}};
    const neumora::GabcWriteResult written = neumora::WriteMei(*chant, syllables);
    const QString xml = QString::fromUtf8(written.text);
    EXPECT_TRUE(xml.contains(R"(<title>Kyrie &amp; &lt;eleison&gt;</title>)"));
    EXPECT_TRUE(xml.contains(R"(<term type="mode">VIII a</term>)"));
    // The clef's flat is written as a key signature of the staff and not as an accidental record
    // in the layer.
    EXPECT_TRUE(xml.contains(R"(notationtype="neume" key.sig="1f">)")) << xml.toStdString();
    EXPECT_TRUE(xml.contains(R"(<clef shape="F" line="2"/>)"));
    const QString layer = Layer(written.text);
    // The initial is held apart from the lyrics, so the writer joins K to the first syllable's y;
    // the reader has to split them again.
    EXPECT_TRUE(layer.contains(R"(<syl wordpos="i" con="d">Ky</syl>)")) << layer.toStdString();
    EXPECT_TRUE(layer.contains(R"(<syl wordpos="t">ri</syl>)"));
    // The syllable before it ends its word and the star ends its own, so it is a whole word and
    // gets neither wordpos nor con.
    EXPECT_TRUE(layer.contains(R"(<syllable><syl>*</syl><barLine form="single"/></syllable>)"));
    // Neither first nor last in e-le-i, so it is marked as medial, with a dash because the word
    // goes on.
    EXPECT_TRUE(layer.contains(R"(<syl wordpos="m" con="d">le</syl>)"));
    // A syllable without notes of its own stands after the last note.
    EXPECT_TRUE(layer.endsWith(R"(<syllable><syl wordpos="t">i</syl></syllable>)")) << layer.toStdString();

    const neumora::GabcReadResult read = neumora::ReadMei(written.text);
    ASSERT_TRUE(read.ok) << read.message.toStdString();
    EXPECT_EQ(read.chant.title, chant->m_strTitle);
    EXPECT_EQ(read.chant.mode, "VIII a");
    EXPECT_EQ(read.chant.initial, "K");
    EXPECT_EQ(std::tie(read.chant.doClef, read.chant.clefFlat, read.chant.clefLine), std::make_tuple(0, 1, 2));
    std::string got;
    // Puts a syllable on one line as text@record, with ! for one without notes, then a dash if the
    // word continues or a space if it ends.
    for (const GabcSyllable& s : read.chant.syllables)
        got += s.text.toStdString() + "@" + std::to_string(s.record) + (s.hasNotes ? "" : "!") + (s.endsWord ? " " : "- ");
    // The first syllable is y again, not Ky, and i is still at 5, past the last record.
    EXPECT_EQ(got, "y@0- ri@1 *@2 e@3- le@4- i@5! ");
}

// A syllable of text alone (a place of its own) ends before the sign after it: taken into the
// syllable, the accidental became the syllable's, and the place was lost on reading.
TEST(Mei, ASyllableOfTextAloneStandsApartFromTheSignAfterIt)
{
    // Record 0 is the text's own place, 1 the flat and 2 the note, so the flat falls between the
    // two syllables.
    const auto chant = BareRecordChant({{GLYPH_SPACER, 0, NF_TEXT_SLOT}, {GLYPH_FLAT, 6}, {M, 6}});
    // The initial is written in front of the first syllable's text, so one left here would spoil
    // the match on Al.
    chant->m_strInitial.clear();
    // The second syllable names record 2, the note, yet the flat at record 1 must be written
    // inside it and not at the end of the first.
    const neumora::GabcWriteResult written = neumora::WriteMei(*chant, {{"Al", 0, false, true}, {"le", 2, true, true}});
    EXPECT_TRUE(Layer(written.text).startsWith(R"(<syllable><syl>Al</syl></syllable><syllable><keySig>)"))
        << Layer(written.text).toStdString();
    const neumora::GabcReadResult read = neumora::ReadMei(written.text);
    ASSERT_TRUE(read.ok) << read.message.toStdString();
    EXPECT_EQ(Show(read.chant.records), Show(*chant));
}

// The flat holds in both octaves, at steps 6 and -1, and leaves the a at step 5 alone. The clef
// record after them ends it even though it sets the same Do clef on the same line, so the last b
// is written without accid.ges.
TEST(Mei, TheClefsFlatIsSungOnEveryTeUntilAClefChange)
{
    const auto chant = BareRecordChant({{M, 6}, {M, -1}, {M, 5}, {GLYPH_CLEF_DO, 3}, {M, 6}}, 1, 1, 3);
    EXPECT_EQ(Layer(neumora::WriteMei(*chant, {}).text).toStdString(),
              R"(<syllable><neume><nc pname="b" oct="4" accid.ges="f"/></neume><neume><nc pname="b" oct="3" accid.ges="f"/></neume>)"
              R"(<neume><nc pname="a" oct="4"/></neume><clef shape="C" line="3"/><neume><nc pname="b" oct="4"/></neume></syllable>)");
}

TEST(Mei, ReadingWhatOthersWrite)
{
    // As a web editor of neumes writes: the clef in the layer, later MEI's accidental and division
    // line, custodes and system breaks, facsimile zones and elements this chant has no place for.
    const QByteArray other = R"(<?xml version="1.0"?>
<mei xmlns="http://www.music-encoding.org/ns/mei" meiversion="5.0">
 <meiHead><fileDesc><titleStmt><title>Neon</title></titleStmt></fileDesc></meiHead>
 <music><facsimile><surface><zone xml:id="z1" ulx="1" uly="2" lrx="3" lry="4"/></surface></facsimile>
 <body><mdiv><score><scoreDef><staffGrp><staffDef n="1" lines="4" notationtype="neume"><keySig sig="1f"/></staffDef></staffGrp></scoreDef>
 <section><sb/><staff n="1"><layer n="1">
  <clef shape="F" line="3" facs="#z1"/>
  <syllable><syl>Al</syl><neume><nc pname="f" oct="3"/><nc pname="g" oct="3"/></neume><custos pname="a" oct="3"/></syllable>
  <sb/>
  <accid accid="f" pname="b" oct="3"/>
  <syllable><syl>le</syl><neume><nc pname="b" oct="3"><signifLet>t</signifLet></nc></neume><divLine form="maxima"/><dynam>f</dynam></syllable>
  <syllable><neume><nc/></neume><signifLet>x</signifLet><clef shape="G" line="2"/></syllable>
 </layer><layer n="2"/></staff></section></score></mdiv></body></music></mei>)";
    const neumora::GabcReadResult read = neumora::ReadMei(other);
    ASSERT_TRUE(read.ok) << read.message.toStdString();
    EXPECT_EQ(read.chant.title, "Neon");
    // The clef stands in the layer before any note, so it becomes the opening clef and leaves no
    // record; the flat comes from the staff's keySig.
    EXPECT_EQ(std::tie(read.chant.doClef, read.chant.clefFlat, read.chant.clefLine), std::make_tuple(0, 1, 3));
    // With c4 as 0, f3 is -4, g3 is -3 and b3 is -1. The custos and system breaks leave no record,
    // nor do the component without a pitch and the G clef. Only the records are compared, so the
    // chant's own flat argument has no effect here.
    auto expected = BareRecordChant({{M, -4, 0, CP_FIRST}, {M, -3, 0, CP_LAST}, {GLYPH_FLAT, -1}, {M, -1}, {GLYPH_PAUSA_MAXIMA}}, 0, 0, 3);
    EXPECT_EQ(Show(read.chant.records), Show(*expected));
    // Once per kind, each with where it was first met.
    const QString notes = read.chant.notes.join(u'\n');
    // signifLet counts twice because its place matters: once inside a component and once directly
    // in a syllable. The custos, the breaks and the facsimile are passed over without a note, so
    // the exact count also guards against needless ones.
    EXPECT_EQ(read.chant.notes.size(), 6) << notes.toStdString();
    for (const char* kind : {"<signifLet> elements of a neume component left out", "<dynam> elements left out",
                             "<signifLet> elements left out", "neume components without a pitch name and octave left out",
                             "clefs other than Do and Fa", "staves and layers after the first left out"})
        EXPECT_TRUE(notes.contains(QLatin1String(kind))) << kind << "\n" << notes.toStdString();
    EXPECT_TRUE(notes.contains("<dynam> elements left out (first at line 11, column")) << notes.toStdString();
}

TEST(Mei, DamagedAndForeignFilesAreRefused)
{
    const struct {
        QByteArray bytes;
        const char* message;
    } cases[] = {
        {"", "not an MEI document"},
        {"<score-partwise version=\"4.0\"/>", "not an MEI document"},
        {"<mei xmlns=\"http://www.tei-c.org/ns/1.0\"/>", "not an MEI document"},
        {"<mei xmlns=\"http://www.music-encoding.org/ns/mei\"><music><layer><syllable>\n<neume></syllable>", "line 2"},
        {"<mei xmlns=\"http://www.music-encoding.org/ns/mei\"><meiHead/></mei>", "no staff with a layer"},
    };
    for (const auto& c : cases) {
        const neumora::GabcReadResult read = neumora::ReadMei(c.bytes);
        EXPECT_FALSE(read.ok) << c.bytes.toStdString();
        // Only a part of the message is matched, so its wording can grow around these words.
        EXPECT_TRUE(read.message.contains(QLatin1String(c.message))) << read.message.toStdString();
    }
    // More records than a chant holds: refused whole, not cut.
    QByteArray many = "<mei xmlns=\"http://www.music-encoding.org/ns/mei\"><music><layer>";
    // The bound is inclusive, which makes MAX_NOTES + 1 bars, one record more than fits.
    for (int i = 0; i <= MAX_NOTES; ++i)
        many += "<barLine/>";
    many += "</layer></music></mei>";
    const neumora::GabcReadResult read = neumora::ReadMei(many);
    EXPECT_FALSE(read.ok);
    // The limit is spelled out as text, so a change of MAX_NOTES can require a change here too.
    EXPECT_TRUE(read.message.contains("at most 3276")) << read.message.toStdString();
}

} // namespace
