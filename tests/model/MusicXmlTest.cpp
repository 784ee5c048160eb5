// The chant as a MusicXML score: each case is a small chant and the score read back as one token per
// note ("D4-1 q( Po-" is D flat, a quarter, a slur starting, the syllable "Po" beginning a word) and
// per bar line ("|dashed").
#include "MusicXml.h"
#include "Notation.h"

#include "RecordBuilders.h"

#include <gtest/gtest.h>

#include <QXmlStreamReader>

#include <memory>
#include <vector>

namespace {

using neumora::GabcSyllable;

using neumora::test::R;

using neumora::test::BareRecordChant;

// One token per note and bar line, words over the staff as "[words]".
std::string Tokens(const QByteArray& xml)
{
    QXmlStreamReader r(xml);
    std::string out;
    // A note's parts arrive as separate elements, so its token gathers here and joins out only at
    // the note's end tag.
    std::string note;
    // MusicXML puts the alteration between step and octave, while the token shows it after the
    // octave, so it has to wait here: step D, alter -1, octave 4 becomes "D4-1". Clearing it at
    // each new note keeps it from leaking into the next one.
    std::string alter;
    while (!r.atEnd()) {
        r.readNext();
        const QString name = r.name().toString();
        if (r.isStartElement()) {
            if (name == "note")
                note.clear(), alter.clear();
            else if (name == "step")
                note += r.readElementText().toStdString();
            else if (name == "octave")
                note += r.readElementText().toStdString() + alter;
            else if (name == "alter") {
                const QString a = r.readElementText();
                // A negative number brings its own sign, but a positive one needs the plus:
                // without it, alter 1 on D4 would read "D41".
                alter = (a.toInt() > 0 ? "+" : "") + a.toStdString();
            }
            else if (name == "type")
                note += " " + r.readElementText().left(1).toStdString();
            else if (name == "dot")
                note += ".";
            else if (name == "accidental")
                note += " acc:" + r.readElementText().toStdString();
            else if (name == "slur")
                note += r.attributes().value("type") == u"start" ? " (" : " )";
            else if (name == "syllabic") {
                // The hyphens are known before the text, so a % holds the text's place: begin
                // gives "%-", middle "-%-", end "-%" and single "%".
                const QString s = r.readElementText();
                note += " " + std::string(s == "begin" || s == "single" ? "" : "-");
                note += s == "begin" || s == "middle" ? "%-" : "%";
            } else if (name == "text") {
                const std::string text = r.readElementText().toStdString();
                // Relies on the % left by a syllabic element earlier in the same note; without
                // one, find returns npos and replace throws std::out_of_range.
                note.replace(note.find('%'), 1, text);
            } else if (name == "bar-style")
                out += "|" + r.readElementText().toStdString() + " ";
            else if (name == "words")
                out += "[" + r.readElementText().toStdString() + "] ";
        } else if (r.isEndElement() && name == "note") {
            // Bar lines and words go straight to out, while a note is added when it closes, so the
            // tokens keep the order of the score.
            out += note + " ";
        }
    }
    // atEnd is also true after a parse error, so malformed XML ends the loop early and is reported
    // here, next to a mismatch in the tokens read so far.
    EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
    return out;
}

constexpr char M = GLYPH_PUNCTUM;

struct Case
{
    const char* name;
    std::vector<R> records;
    // Each syllable names its record by index, counting accidentals and pausas too; its last field
    // is true where a word ends, which drops the hyphen after it.
    std::vector<GabcSyllable> syllables;
    int transpose;
    const char* expected;
    int isDo = 1, flat = 0, line = 3;
};

// A syllable need not sit on a note: in the last row "et" belongs to the flat at index 3 and comes
// out on the note at 4, while "*" on the pausa at 5 becomes words over the staff.
TEST(MusicXml, TableOfChants)
{
    // Step 0 is C4 and seven steps make an octave, so -1 is B3 and 8 is D5. A porrectus on 8
    // therefore gives D5 B4 D5, and a flat written on step 6 reaches its middle note.
    const std::vector<Case> cases = {
        {"the rhythm of playback: plain, liquescent, dot, episemas",
         {{M, 0}, {GLYPH_LIQUESCENT, 1}, {M, 2, NF_DOT}, {M, 3, NF_EPISEMA_UPPER}, {M, 4, NF_EPISEMA_LOWER},
          {GLYPH_QUILISMA, 5}, {GLYPH_RHOMBUS, 6}, {GLYPH_HOLLOW_PUNCTUM, 7}, {GLYPH_RECITATION, -1},
          {GLYPH_EPIPHONUS, 0}, {GLYPH_ORISCUS, 1}},
         {}, 0, "C4 q D4 e E4 h F4 q. G4 q. A4 q B4 q C5 q B3 q C4 e D4 q "},
        {"a distropha and a tristropha sing their pitch two and three times, slurred",
         {{GLYPH_DISTROPHA, 4}, {GLYPH_TRISTROPHA, 0}}, {{"A", 1, true, true}}, 0,
         "G4 q ( G4 q ) C4 q ( A C4 q C4 q ) "},
        {"pausas are bar lines; none before the first note or twice in a row",
         {{GLYPH_PAUSA_MAJOR}, {M, 0}, {GLYPH_PAUSA_MINIMA}, {M, 0}, {GLYPH_PAUSA_MINOR}, {M, 0},
          {GLYPH_PAUSA_MAJOR}, {GLYPH_PAUSA_MAJOR}, {M, 0}, {GLYPH_PAUSA_MAXIMA}},
         {}, 0, "C4 q |dashed C4 q |dashed C4 q |regular C4 q |light-heavy "},
        {"a neume is slurred; a porrectus sings down two steps and back",
         {{M, 0, 0, CP_FIRST}, {M, 2, 0, CP_INNER}, {M, 1, 0, CP_LAST}, {GLYPH_PORRECTUS, 4, NF_DOT},
          {M, 1, 0, CP_FIRST}, {GLYPH_PORRECTUS, 4, 0, CP_LAST}},
         {}, 0, "C4 q ( E4 q D4 q ) G4 q ( E4 q G4 h ) D4 q ( G4 q E4 q G4 q ) "},
        {"flats until the next bar, shown where they change; the clef flat's te",
         {{GLYPH_FLAT, 6}, {M, 6}, {M, 6}, {GLYPH_NATURAL, 6}, {M, 6}, {GLYPH_PAUSA_MINOR}, {M, 6},
          {GLYPH_FLAT, 2}, {M, 2}},
         {}, 0, "B4-1 q acc:flat B4-1 q B4 q acc:natural |dashed B4 q E4-1 q acc:flat "},
        {"the clef's flat, and a porrectus whose lower note is te",
         {{M, 6}, {GLYPH_PORRECTUS, 1}}, {}, 0, "B4-1 q acc:flat D4 q ( B3-1 q acc:flat D4 q ) ", 1, 1, 3},
        {"a flat written on a porrectus's lower place",
         {{GLYPH_FLAT, 6}, {GLYPH_PORRECTUS, 8}}, {}, 0, "D5 q ( B4-1 q acc:flat D5 q ) "},
        {"transposed up a tone, down a semitone: spelled by the interval",
         {{M, 0}, {GLYPH_FLAT, 6}, {M, 6}}, {}, 2, "D4 q C5 q "},
        {"transposed down a semitone", {{M, 0}, {M, 2}}, {}, -1, "B3 q D4+1 q acc:sharp "},
        {"transposed up a semitone", {{M, 0}, {M, 2}}, {}, 1, "D4-1 q acc:flat F4 q "},
        {"a Fa clef, and a clef change sounding the places after it",
         {{M, 0}, {GLYPH_CLEF_DO, 3}, {M, 0}}, {}, 0, "C4 q G4 q ", 0, 0, 3},
        {"syllables: words, an accidental's syllable on its note, text on a pausa over the staff",
         {{M, 0}, {M, 1}, {M, 2}, {GLYPH_FLAT, 6}, {M, 6}, {GLYPH_PAUSA_MAJOR}, {M, 1}},
         {{"Ky", 0, true, false}, {"ri", 1, true, false}, {"e", 2, true, true}, {"et", 3, true, true},
          {"*", 5, true, true}, {"A", 6, true, true}},
         0, "C4 q Ky- D4 q -ri- E4 q -e B4-1 q acc:flat et [*] |regular D4 q A "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto chant = BareRecordChant(c.records, c.isDo, c.flat, c.line);
        // The transposition counts semitones: E4 up one is written F4, and down one D sharp.
        const neumora::GabcWriteResult written = neumora::WriteMusicXml(*chant, c.syllables, c.transpose);
        EXPECT_EQ(Tokens(written.text), c.expected);
    }
}

// The initial is the first letter of the sung text, so "K" is joined to the syllable "y" and the
// first note carries "Ky".
TEST(MusicXml, TitleModeAndInitial)
{
    auto chant = BareRecordChant({{M, 0}, {M, 1}});
    chant->m_strTitle = "Kyrie";
    chant->m_strMode = "VIII a";
    chant->m_strInitial = "K";
    const neumora::GabcWriteResult withText = neumora::WriteMusicXml(*chant, {{"y", 0, true, false}, {"ri", 1, true, true}}, 0);
    // Looked up in the raw XML because Tokens passes over the title element.
    EXPECT_TRUE(withText.text.contains("<work-title>Kyrie</work-title>"));
    EXPECT_EQ(Tokens(withText.text), "[VIII a] C4 q Ky- D4 q -ri ");
    // Without lyrics, the initial is a syllable of its own.
    EXPECT_EQ(Tokens(neumora::WriteMusicXml(*chant, {}, 0).text), "[VIII a] C4 q K D4 q ");
}

} // namespace
