// Lyric anchors in the model: the stream body they are kept in, the record bookkeeping of edits, and
// the chant file that carries them beside "Contents" without other readers noticing.
#include "ChantFile.h"
#include "CompoundFile.h"
#include "LyricAnchors.h"
#include "NMADoc.h"

#include <QtEndian>
#include <gtest/gtest.h>

#include <memory>

using namespace neumora;

namespace {

CLyricAnchors Sample()
{
    CLyricAnchors a;
    a.m_bKeepUnderNotes = true;
    a.m_anchors = {{0, "Ky", true}, {2, "ri", true}, {2, "e", false}, {5, QString::fromUtf8("eléison"), false},
                   {7, QString::fromUtf8("Χρι"), true}, {7, QString(), false}};
    return a;
}

// A chant whose lines carry exactly Sample()'s syllables.
std::unique_ptr<CNMADoc> SampleDoc()
{
    auto d = std::make_unique<CNMADoc>();
    d->m_notation.m_strLyrics = QString::fromUtf8("Ky-ri e  eléison\nLyric\nΧρι-\n");
    for (int i = 0; i < 8; ++i)
        d->m_notation.AddNote(i, GLYPH_PUNCTUM, 0, i % 5);
    d->m_lyricAnchors = Sample();
    d->m_lyricAnchors.m_anchors.pop_back(); // no empty syllable in typed lines
    return d;
}

TEST(LyricAnchors, TokensSplitAtBlanksAndHyphens)
{
    const std::vector<tagLyricToken> t = LyricTokens(QStringLiteral("  Ky-ri   e -  lé\tison-"));
    ASSERT_EQ(t.size(), 5u);
    const struct {
        const char* text;
        int start;
        bool hyphen;
    } expected[] = {{"Ky", 2, true}, {"ri", 5, false}, {"e", 10, true}, {"lé", 15, false}, {"ison", 18, true}};
    for (size_t k = 0; k < t.size(); ++k) {
        EXPECT_EQ(t[k].strText, QString::fromUtf8(expected[k].text)) << k;
        EXPECT_EQ(t[k].nStart, expected[k].start) << k;
        EXPECT_EQ(t[k].bHyphenAfter, expected[k].hyphen) << k;
    }
    EXPECT_TRUE(LyricTokens(QStringLiteral("  - ")).empty());
}

TEST(LyricAnchors, StreamBodyRoundTrips)
{
    for (CLyricAnchors a : {Sample(), CLyricAnchors()}) {
        const std::optional<CLyricAnchors> back = CLyricAnchors::Read(a.Write());
        ASSERT_TRUE(back);
        EXPECT_TRUE(back->m_bFromStream);
        a.m_bFromStream = true;
        EXPECT_EQ(*back, a);
    }
}

TEST(LyricAnchors, DamagedOrForeignBodiesAreNotRead)
{
    const QByteArray good = Sample().Write();
    // Every cut of a good body is damage, never a crash or a partial read.
    for (qsizetype n = 0; n < good.size(); ++n)
        EXPECT_FALSE(CLyricAnchors::Read(good.left(n))) << n;

    const auto patched = [&](qsizetype at, QByteArray bytes) {
        QByteArray b = good;
        b.replace(at, bytes.size(), bytes);
        return b;
    };
    const auto le32 = [](quint32 v) {
        QByteArray b(4, '\0');
        qToLittleEndian(v, b.data());
        return b;
    };
    // Header: magic 0..3, version 4..5, flags 6, count 7..10; the first anchor: record 11..14,
    // flags 15, length 16..19, text "Ky" 20..21; the second anchor's record 22..25.
    const QByteArray bad[] = {
        patched(0, "XLYR"),
        patched(4, QByteArray("\x02\x00", 2)),          // another version
        patched(7, le32(0xFFFFFFFF)),                    // more anchors than the body holds
        patched(16, le32(0x7FFFFFFF)),                   // a text longer than the body
        patched(11, le32(quint32(-1))),                  // a negative record
        patched(11, le32(MAX_NOTES + 1)),                // a record no chant has
        patched(11, le32(3)),                            // records out of reading order
        patched(20, QByteArray("\xC3\x28", 2)),          // not UTF-8
        good + '\0',                                     // bytes after the last anchor
    };
    for (const QByteArray& b : bad)
        EXPECT_FALSE(CLyricAnchors::Read(b)) << b.toHex().toStdString();
}

TEST(LyricAnchors, EditsOfTheStripMoveTheRecords)
{
    // Two staff lines: records 0..4 and 5..9, a syllable on every record.
    const auto records = [](const CLyricAnchors& a) {
        std::vector<int> out;
        for (const tagLyricAnchor& s : a.m_anchors)
            out.push_back(s.nRecord);
        return out;
    };
    const struct {
        const char* what;
        bool insert;
        int at, count, lineFirst, lineEnd;
        std::vector<int> expected;
    } cases[] = {
        {"insert at the start", true, 0, 2, 0, 5, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {"insert in the middle", true, 3, 1, 0, 5, {0, 1, 2, 4, 5, 6, 7, 8, 9, 10}},
        {"insert at a line's end", true, 5, 1, 5, 10, {0, 1, 2, 3, 4, 6, 7, 8, 9, 10}},
        {"delete the first", false, 0, 1, 0, 5, {0, 0, 1, 2, 3, 4, 5, 6, 7, 8}},
        {"delete in the middle", false, 2, 2, 0, 5, {0, 1, 2, 2, 2, 3, 4, 5, 6, 7}},
        {"delete a line's last", false, 4, 1, 0, 5, {0, 1, 2, 3, 3, 4, 5, 6, 7, 8}},
        {"delete a line's end", false, 3, 2, 0, 5, {0, 1, 2, 2, 2, 3, 4, 5, 6, 7}},
        {"delete the chant's last", false, 9, 1, 5, 10, {0, 1, 2, 3, 4, 5, 6, 7, 8, 8}},
        {"delete a whole line", false, 0, 5, 0, 5, {0, 0, 0, 0, 0, 0, 1, 2, 3, 4}},
        {"delete across lines", false, 3, 4, 0, 10, {0, 1, 2, 3, 3, 3, 3, 3, 4, 5}},
        {"delete nothing", false, 3, 0, 0, 5, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
    };
    for (const auto& c : cases) {
        CLyricAnchors a;
        for (int r = 0; r < 10; ++r)
            a.m_anchors.push_back({r, QString::number(r), false});
        if (c.insert)
            a.RecordsInserted(c.at, c.count);
        else
            a.RecordsDeleted(c.at, c.count, c.lineFirst, c.lineEnd);
        EXPECT_EQ(records(a), c.expected) << c.what;
        EXPECT_EQ(a.m_anchors.size(), 10u) << c.what << ": a syllable was lost";
    }
}

// The records an edit replaced, on two staff lines 0..4 and 5..9 (before the edit), a syllable on
// every second record: each change names its lines by itself, from the bounds.
TEST(LyricAnchors, AnchorsFollowTheReplacedRecordsOnTheirLines)
{
    const LineBounds lines = {{0, 5}, {5, 10}};
    const struct {
        const char* what;
        tagRecordChange change;
        int count; // after the edit
        std::vector<int> expected;
    } cases[] = {
        {"one went in", {3, 0, 1}, 11, {0, 2, 5, 7, 9}},
        {"one went out", {2, 1, 0}, 9, {0, 2, 3, 5, 7}},
        {"a line's last went", {4, 1, 0}, 9, {0, 2, 3, 5, 7}},
        {"one became two: its syllable to the first new one", {2, 1, 2}, 11, {0, 2, 5, 7, 9}},
        {"two became one", {6, 2, 1}, 9, {0, 2, 4, 6, 7}},
        {"the same number replaced", {2, 2, 2}, 10, {0, 2, 4, 6, 8}},
    };
    for (const auto& c : cases) {
        CLyricAnchors a;
        for (int r = 0; r < 10; r += 2)
            a.m_anchors.push_back({r, QString::number(r), false});
        a.FollowRecords(c.change, lines, c.count);
        std::vector<int> records;
        for (const tagLyricAnchor& s : a.m_anchors)
            records.push_back(s.nRecord);
        EXPECT_EQ(records, c.expected) << c.what;
    }
}

// A syllable on a neume's inner note moves to the next note of its line that can carry one, or back
// at the line's end; the reading order stays.
TEST(LyricAnchors, SyllablesMoveOntoNotesThatCanCarryThem)
{
    std::vector<tagNoteDef> notes(6);
    for (tagNoteDef& n : notes)
        n.glyph = GLYPH_PUNCTUM;
    notes[1].complexPart = CP_FIRST;
    notes[2].complexPart = CP_LAST;
    notes[4].complexPart = CP_FIRST;
    notes[5].complexPart = CP_LAST;
    CLyricAnchors a;
    a.m_anchors = {{2, "a", false}, {3, "b", false}, {5, "c", false}};
    a.OntoSyllableNotes(notes, {{0, 6}});
    std::vector<int> records;
    for (const tagLyricAnchor& s : a.m_anchors)
        records.push_back(s.nRecord);
    EXPECT_EQ(records, (std::vector<int>{3, 3, 4})) << "forward to 3, back from the line's end to 4";
}

TEST(LyricAnchors, MatchesOnlyTheLinesItWasMadeFrom)
{
    const auto doc = SampleDoc();
    const CLyricAnchors& a = doc->m_lyricAnchors;
    const QString& lines = doc->m_notation.m_strLyrics;
    EXPECT_TRUE(a.Matches(lines, 8));
    EXPECT_TRUE(a.Matches(QString(lines).replace(QStringLiteral("e  el"), QStringLiteral("e el")), 8));
    EXPECT_FALSE(a.Matches(QString(lines).replace(QStringLiteral("ri"), QStringLiteral("ry")), 8));
    EXPECT_FALSE(a.Matches(lines + QStringLiteral("amen\n"), 8));
    EXPECT_FALSE(a.Matches(QStringLiteral("Ky-ri e\n"), 8));
    EXPECT_FALSE(a.Matches(lines, 6)); // a record past the chant's end
}

TEST(LyricAnchorsFile, AnchorsAreSavedAndOpenedWithTheChant)
{
    const auto doc = SampleDoc();
    const QByteArray file = WriteChantFileData(*doc);
    CNMADoc back;
    ASSERT_TRUE(ReadChantFileData(file, back).ok);
    EXPECT_TRUE(back.m_lyricAnchors.m_bFromStream);
    CLyricAnchors expected = doc->m_lyricAnchors;
    expected.m_bFromStream = true;
    EXPECT_EQ(back.m_lyricAnchors, expected);

    // "Contents" is exactly the chant stream, so a reader of that alone sees the same lines.
    QString why;
    EXPECT_EQ(ReadCompoundStream(file, "Contents", &why), WriteChantStream(*doc));
    CNMADoc contentsOnly;
    ASSERT_TRUE(ReadChantStream(*ReadCompoundStream(file, "Contents", &why), contentsOnly).ok);
    EXPECT_EQ(contentsOnly.m_notation.m_strLyrics, doc->m_notation.m_strLyrics);
}

TEST(LyricAnchorsFile, AnUnusableAnchorsStreamIsIgnoredAndTheLinesKept)
{
    const auto doc = SampleDoc();
    const QByteArray contents = WriteChantStream(*doc);
    CLyricAnchors stale = doc->m_lyricAnchors;
    stale.m_anchors[1].strSyllable = QStringLiteral("ry"); // another program changed the lines
    QByteArray otherVersion = doc->m_lyricAnchors.Write();
    otherVersion[4] = 9;
    for (const QByteArray& body : {QByteArray("garbage"), QByteArray(), otherVersion, stale.Write()}) {
        QString why;
        const auto file = WriteCompoundFile(ChantClassId(), {{"Contents", contents}, {"NeumoraLyrics", body}}, &why);
        ASSERT_TRUE(file) << why.toStdString();
        CNMADoc back;
        const ChantFileResult r = ReadChantFileData(*file, back);
        EXPECT_TRUE(r.ok);
        EXPECT_FALSE(r.refused);
        EXPECT_TRUE(r.message.isEmpty()) << r.message.toStdString();
        EXPECT_EQ(back.m_notation.m_strLyrics, doc->m_notation.m_strLyrics);
        EXPECT_EQ(back.m_lyricAnchors, CLyricAnchors()) << body.toHex().toStdString();
    }
}

TEST(LyricAnchorsFile, AFileWithoutTheStreamOpensWithoutAnchorsAndSavesTheSameChant)
{
    const auto doc = SampleDoc();
    const QByteArray contents = WriteChantStream(*doc);
    QString why;
    const auto old = WriteCompoundFile(ChantClassId(), "Contents", contents, &why);
    ASSERT_TRUE(old);
    CNMADoc opened;
    EXPECT_TRUE(opened.m_lyricAnchors.m_bKeepUnderNotes); // a new chant has the switch on
    ASSERT_TRUE(ReadChantFileData(*old, opened).ok);
    EXPECT_FALSE(opened.m_lyricAnchors.m_bFromStream);
    EXPECT_FALSE(opened.m_lyricAnchors.m_bKeepUnderNotes);
    EXPECT_TRUE(opened.m_lyricAnchors.m_anchors.empty());
    const QByteArray saved = WriteChantFileData(opened);
    EXPECT_EQ(ReadCompoundStream(saved, "Contents", &why), contents);
    // A bare stream carries no anchors either.
    CNMADoc bare;
    ASSERT_TRUE(ReadChantFileData(contents, bare).ok);
    EXPECT_EQ(bare.m_lyricAnchors, CLyricAnchors());
}

} // namespace
