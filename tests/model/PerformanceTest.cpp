/*
 * Checks how a chant is turned into timed notes and then into a MIDI file. FromNotation walks the
 * records and yields key, start and length in ticks, and the table compares these with
 * hand-computed lists. Slice cuts a range of records out of a finished performance, so pitches
 * settled by earlier accidentals and clefs are kept. The MIDI tests feed such a performance to the
 * byte writer, and try to write to a folder that does not exist.
 */
#include "MidiFile.h"
#include "Notation.h"
#include "Performance.h"

#include "RecordBuilders.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace {

using neumora::test::R;

struct Clef
{
    int isDo = 1, flat = 0, line = 3;
};

// One sounding note as the tables state it, with start and length in ticks. The record index is
// left out here and has a test of its own.
struct E
{
    int key, start, length;
};

std::unique_ptr<CNotation> Chant(const std::vector<R>& records, Clef clef = {})
{
    return neumora::test::RecordChant(records, clef.isDo, clef.flat, clef.line);
}

std::vector<E> Events(const CPerformance& p)
{
    std::vector<E> out;
    for (const tagPerfNote& n : p.Notes())
        out.push_back({n.key, n.start, n.length});
    return out;
}

// Comparing text instead of structs lets a failure print both event lists in full.
std::string Show(const std::vector<E>& events)
{
    std::string s;
    for (const E& e : events)
        s += "(" + std::to_string(e.key) + " " + std::to_string(e.start) + " " + std::to_string(e.length) + ") ";
    return s;
}

constexpr char M = GLYPH_PUNCTUM;
constexpr int B = CPerformance::TICKS_PER_BEAT;   // one beat
// The silence that detaches a note is an eighth of its own duration, so longer notes scale with
// it: a dotted note lasts 2 * B and sounds 2 * B - B / 4, a liquescent lasts B / 2 and sounds B /
// 2 - B / 16.
constexpr int P = B - B / 8;                      // a detached plain note sounds this long

struct Case
{
    const char* name;
    std::vector<R> records;
    Clef clef;
    int transpose;
    std::vector<E> expected;
    // Where the chant ends, silences included: the end of the last note's full duration, or of a
    // closing pausa, and so later than the last note stops sounding.
    int endTick;
};

// A note bound to the next one inside a neume sounds its full B; a detached one sounds P, yet the
// following note starts a full B later in both cases.
TEST(Performance, TableOfChants)
{
    // Step 0 is key 60 and the steps follow the white keys, so step 6 is 71 and a flat makes it
    // 70. A written flat leaves step 13 at 83, but the clef's flat also lowers 13 to 82 and -1 to
    // 58. The pausas last half a beat, one, two and three beats from minima to maxima, which is
    // why the pausa row ends at 10 * B + B / 2.
    const std::vector<Case> cases = {
        {"scale from middle C, and the B below",
         {{M, 0}, {M, 1}, {M, 2}, {M, 3}, {M, 4}, {M, 5}, {M, 6}, {M, 7}, {M, -1}, {M, -8}}, {}, 0,
         {{60, 0, P}, {62, B, P}, {64, 2 * B, P}, {65, 3 * B, P}, {67, 4 * B, P}, {69, 5 * B, P},
          {71, 6 * B, P}, {72, 7 * B, P}, {59, 8 * B, P}, {47, 9 * B, P}},
         10 * B},
        // Steps are staff places through the opening clef; a clef record rereads the places after it.
        // Fa on line 2 and Do on line 4 put do on the same place, so nothing moves here.
        {"Fa clef, and clef records inside the chant take no time",
         {{M, 0}, {GLYPH_CLEF_DO, 4}, {M, -4}, {GLYPH_CLEF_FA, 2}, {M, 0}}, {0, 0, 2}, 0,
         {{60, 0, P}, {53, B, P}, {60, 2 * B, P}}, 3 * B},
        // Do on line 4, then Fa on line 3: the third line was la and is now fa; back to Do, la again.
        {"a clef change sounds the places after it through the new clef",
         {{M, -2}, {GLYPH_CLEF_FA, 3}, {M, -2}, {M, 0}, {GLYPH_CLEF_DO, 4}, {M, -2}}, {1, 0, 4}, 0,
         {{57, 0, P}, {53, B, P}, {57, 2 * B, P}, {57, 3 * B, P}}, 4 * B},
        {"the opening clef's flat ends at a clef change",
         {{M, 6}, {GLYPH_CLEF_DO, 3}, {M, 6}}, {1, 1, 3}, 0, {{70, 0, P}, {71, B, P}}, 2 * B},
        {"a flat lowers its step until the next bar, and only that step",
         {{GLYPH_FLAT, 6}, {M, 6}, {M, 5}, {M, 13}, {M, 6}, {GLYPH_PAUSA_MINIMA}, {M, 6}}, {}, 0,
         {{70, 0, P}, {69, B, P}, {83, 2 * B, P}, {70, 3 * B, P}, {71, 4 * B + B / 2, P}},
         5 * B + B / 2},
        {"a flat on another step, then a natural restores it",
         {{GLYPH_FLAT, 2}, {M, 2}, {GLYPH_NATURAL, 2}, {M, 2}}, {}, 0,
         {{63, 0, P}, {64, B, P}}, 2 * B},
        {"the clef flat lowers every te; a natural lifts it until the bar",
         {{M, 6}, {M, -1}, {M, 13}, {GLYPH_NATURAL, 6}, {M, 6}, {M, -1}, {GLYPH_PAUSA_MINOR}, {M, 6}},
         {1, 1, 3}, 0,
         {{70, 0, P}, {58, B, P}, {82, 2 * B, P}, {71, 3 * B, P}, {58, 4 * B, P}, {70, 6 * B, P}},
         7 * B},
        {"dot, episemas, liquescent",
         {{M, 0, NF_DOT}, {M, 0, NF_EPISEMA_UPPER}, {M, 0, NF_EPISEMA_LOWER}, {GLYPH_LIQUESCENT, 0},
          {GLYPH_LIQUESCENT, 0, NF_DOT}, {M, 0, NF_ICTUS | NF_VEPISEMA_FRONT_LONG}}, {}, 0,
         {{60, 0, 2 * B - B / 4}, {60, 2 * B, 3 * B / 2 - 3 * B / 16}, {60, 7 * B / 2, 3 * B / 2 - 3 * B / 16},
          {60, 5 * B, B / 2 - B / 16}, {60, 11 * B / 2, 2 * B - B / 4}, {60, 15 * B / 2, P}},
         17 * B / 2},
        {"pausas are silences; a spacer takes no time",
         {{M, 0}, {GLYPH_PAUSA_MINIMA}, {M, 0}, {GLYPH_PAUSA_MINOR}, {M, 0}, {GLYPH_PAUSA_MAJOR},
          {M, 0}, {GLYPH_SPACER, 3}, {GLYPH_PAUSA_MAXIMA}},
         {}, 0,
         {{60, 0, P}, {60, B + B / 2, P}, {60, 3 * B + B / 2, P}, {60, 6 * B + B / 2, P}},
         10 * B + B / 2},
        {"a complex neume is bound; its last note parts from the next",
         {{M, 0, 0, CP_FIRST}, {M, 2, 0, CP_INNER}, {M, 2, 0, CP_LAST}, {M, 1}}, {}, 0,
         {{60, 0, B}, {64, B, B}, {64, 2 * B, P}, {62, 3 * B, P}}, 4 * B},
        {"every note shape sounds",
         {{GLYPH_HOLLOW_PUNCTUM, 0}, {GLYPH_RECITATION, 0}, {GLYPH_QUILISMA, 0}, {GLYPH_RHOMBUS, 0},
          {GLYPH_ORISCUS, 0}}, {}, 0,
         {{60, 0, P}, {60, B, P}, {60, 2 * B, P}, {60, 3 * B, P}, {60, 4 * B, P}}, 5 * B},
        // A porrectus turns down two steps and back, bound; its marks lengthen its last pitch.
        {"a porrectus sings three pitches",
         {{GLYPH_PORRECTUS, 4}, {GLYPH_PORRECTUS, 4, NF_DOT}}, {}, 0,
         {{67, 0, B}, {64, B, B}, {67, 2 * B, P}, {67, 3 * B, B}, {64, 4 * B, B}, {67, 5 * B, 2 * B - B / 4}},
         7 * B},
        {"a porrectus inside a neume stays bound to the note after it",
         {{GLYPH_PORRECTUS, 4, 0, CP_FIRST}, {M, 3, 0, CP_LAST}}, {}, 0,
         {{67, 0, B}, {64, B, B}, {67, 2 * B, B}, {65, 3 * B, P}}, 4 * B},
        {"a porrectus's lower pitch takes the flat of its own place",
         {{GLYPH_FLAT, 6}, {GLYPH_PORRECTUS, 8}, {GLYPH_PAUSA_MINOR}, {GLYPH_PORRECTUS, 1}}, {1, 1, 3}, 0,
         {{74, 0, B}, {70, B, B}, {74, 2 * B, P}, {62, 4 * B, B}, {58, 5 * B, B}, {62, 6 * B, P}}, 7 * B},
        // Repeated strophae are each struck anew.
        {"a distropha and a tristropha strike their pitch two and three times",
         {{GLYPH_DISTROPHA, 4}, {GLYPH_TRISTROPHA, 0, NF_EPISEMA_UPPER}}, {}, 0,
         {{67, 0, P}, {67, B, P}, {60, 2 * B, P}, {60, 3 * B, P}, {60, 4 * B, 3 * B / 2 - 3 * B / 16}},
         11 * B / 2},
        {"transposed up, with the clef flat",
         {{M, 0}, {M, 6}}, {1, 1, 3}, 3, {{63, 0, P}, {73, B, P}}, 2 * B},
        {"transposed down an octave", {{M, 0}}, {}, -12, {{48, 0, P}}, B},
        {"transposition is kept within an octave", {{M, 0}}, {}, 40, {{72, 0, P}}, B},
        {"pitches past the keyboard stay on it", {{M, 1000}, {M, -1000}}, {}, 0,
         {{127, 0, P}, {0, B, P}}, 2 * B},
        {"an empty chant", {}, {}, 0, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto chant = Chant(c.records, c.clef);
        // The transposition is held within twelve semitones either way, so 40 acts as 12 and key
        // 60 becomes 72; the resulting keys are in turn held between 0 and 127.
        const CPerformance perf = CPerformance::FromNotation(*chant, c.transpose);
        EXPECT_EQ(Show(Events(perf)), Show(c.expected));
        EXPECT_EQ(perf.EndTick(), c.endTick);
    }
}

TEST(Performance, NotesKnowTheirRecords)
{
    const auto chant = Chant({{GLYPH_FLAT, 6}, {M, 6}, {GLYPH_PAUSA_MAJOR}, {M, 1}});
    const CPerformance perf = CPerformance::FromNotation(*chant);
    ASSERT_EQ(perf.Notes().size(), 2);
    // Flats and pausas produce no notes but still count as records, so the two notes point to 1
    // and 3, not 0 and 1.
    EXPECT_EQ(perf.Notes()[0].index, 1);
    EXPECT_EQ(perf.Notes()[1].index, 3);
}

TEST(Performance, SliceStartsAtTheFirstRecordAndKeepsEarlierAccidentals)
{
    const auto chant = Chant({{M, 0}, {GLYPH_FLAT, 6}, {M, 6}, {GLYPH_PAUSA_MINOR}, {M, 6}, {M, 4}});
    const CPerformance whole = CPerformance::FromNotation(*chant);

    // The range includes its first record and excludes its end. Record 2 starts at B in the whole
    // chant, and that offset is taken from each start. The flat at record 1 is outside the slice,
    // yet its note remains 70; the note after the pausa is 71.
    const CPerformance fromFlat = whole.Slice(2, 6);
    EXPECT_EQ(Show(Events(fromFlat)), Show({{70, 0, P}, {71, 2 * B, P}, {67, 3 * B, P}}));
    EXPECT_EQ(fromFlat.EndTick(), 4 * B);

    // A selection from the pausa to the note before the last: the silence comes first.
    const CPerformance part = whole.Slice(3, 5);
    EXPECT_EQ(Show(Events(part)), Show({{71, B, P}}));
    EXPECT_EQ(part.Notes()[0].index, 4);
    EXPECT_EQ(part.EndTick(), 2 * B);
    // Slicing a slice counts records of the chant, not of the slice.
    EXPECT_EQ(Show(Events(part.Slice(4, 5))), Show({{71, 0, P}}));

    // In turn: an empty range at the end, one past the end, one before the start, and one whose
    // end precedes its first record. Each must give an empty performance.
    for (auto [first, end] : {std::pair{6, 6}, {9, 12}, {-3, 0}, {4, 1}})
        EXPECT_TRUE(whole.Slice(first, end).IsEmpty()) << first << " " << end;
    EXPECT_TRUE(CPerformance().Slice(0, 3).IsEmpty());
}

TEST(Performance, TicksToMilliseconds)
{
    // A beat lasts 60000 / tempo milliseconds, so 160 gives 375. Reading a tempo of 0 as 1 avoids
    // a division by zero and gives the full 60000.
    EXPECT_EQ(CPerformance::TicksToMs(B, 160), 375);
    EXPECT_EQ(CPerformance::TicksToMs(B, 60), 1000);
    EXPECT_EQ(CPerformance::TicksToMs(B, 0), 60000);   // a tempo of 0 is read as 1
}

// The file's exact bytes for a small chant; the independent reader (check_midi.py) checks
// the same events on a larger one.
TEST(MidiFile, BytesOfASmallChant)
{
    // Two notes of the same key bound as a neume make the order of events visible: the first must
    // end before the second starts, though both fall on tick B, or the repeated key would be cut
    // off at once. The closing pausa adds half a beat, so the track must end at 2 * B + B / 2 and
    // not with the last note.
    const auto chant = Chant({{M, 0, 0, CP_FIRST}, {M, 0, 0, CP_LAST}, {GLYPH_PAUSA_MINIMA}});
    const QByteArray bytes = neumora::MidiFileBytes(CPerformance::FromNotation(*chant), 160, 52, "Ky");
    const QByteArray expected = QByteArray::fromHex(
        "4d546864 00000006 0000 0001 01e0"
        "4d54726b 00000027"
        "00 ff03 02 4b79"          // track name
        "00 ff51 03 05b8d8"        // 375000 us a beat
        "00 c0 34"                 // voice
        "00 90 3c 50"              // legato: the same key ends and starts again at one tick
        "8360 80 3c 00"
        "00 90 3c 50"
        "8324 80 3c 00"
        "822c ff2f 00");           // end of track after the breath
    // Compared as spaced hex, so that a failure shows which byte differs.
    EXPECT_EQ(bytes.toHex(' ').toStdString(), expected.toHex(' ').toStdString());
}

TEST(MidiFile, WriteFailureIsReported)
{
    QTemporaryDir dir;
    QString error;
    // The temporary folder exists but "missing" inside it does not, and the writer is expected not
    // to create it. The content plays no part, because opening the file already fails.
    EXPECT_FALSE(neumora::WriteMidiFile(dir.filePath("missing/chant.mid"), "MThd", &error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
