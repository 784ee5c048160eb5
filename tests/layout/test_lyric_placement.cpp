// Lyrics against notes: an imported chant's syllables written under their notes, and lyric lines
// read back as syllables on notes, measured with the page's lyric font.
#include "ChantFile.h"
#include "ChantGlyphs.h"
#include "ChantPage.h"
#include "GabcDocument.h"
#include "InfoDC.h"
#include "LyricAnchoring.h"
#include "LyricMeasure.h"
#include "LyricPlacement.h"
#include "NMADoc.h"
#include "RecordingDC.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <memory>

using namespace neumora;

namespace {

class LyricPlacementTest : public ::testing::Test {
public:
    std::unique_ptr<CNMADoc> Import(const QByteArray& gabc)
    {
        auto doc = std::make_unique<CNMADoc>();
        const GabcFileResult r = ImportGabc(gabc, *doc);
        EXPECT_TRUE(r.ok) << r.message.toStdString();
        return doc;
    }

    // Every syllable of the lyric lines with the page x of its first letter, of the middle of its
    // first vowel, and of its note's box.
    struct Placed {
        QString text;
        int textX;
        int noteX;
        int vowelMid;
        int noteRight;
    };
    // The text's width as a printer draws it (600 dpi), to the nearest layout unit.
    static int PrintedWidth(const CChantPage& page, const QString& text)
    {
        CInfoDC printer(600);
        page.PrepareDC(printer);
        page.ApplyNoteFontScale(printer);
        printer.SelectFont(page.m_fontLyric);
        return int(std::lround(printer.RealisedFont().Offsets(text).back() / printer.ScaleX()));
    }
    static std::vector<Placed> Placements(CNMADoc& doc)
    {
        CChantPage page(&doc);
        page.LayoutPage();
        const auto width = [&page](const QString& text) { return PrintedWidth(page, text); };
        const std::vector<tagLineRecords> lines = StaffLineRecords(page);
        const QStringList text = doc.m_notation.m_strLyrics.split(u'\n');
        std::vector<Placed> out;
        size_t line = 0;
        qsizetype from = 0;
        for (const GabcSyllable& s : GatherSyllables(doc)) {
            while (line + 1 < lines.size() && s.record >= lines[line].end) {
                ++line;
                from = 0;
            }
            const QString& t = text[qsizetype(line)];
            const qsizetype at = t.indexOf(s.text, from);
            EXPECT_GE(at, 0) << s.text.toStdString() << " in " << t.toStdString();
            from = at + s.text.size();
            const int textX = lines[line].lyricLeft + width(t.left(at));
            const int noteX = RecordX(doc.m_notation, lines[line], s.record);
            const tagRect& box = doc.m_notation.m_notes[s.record].rect;
            const qsizetype vowel = s.text.indexOf(QRegularExpression(QStringLiteral("[aeiouyAEIOUYáéíóúýæœ]")));
            const int vowelMid = vowel < 0 ? textX
                                           : textX + width(s.text.left(vowel)) + width(s.text.mid(vowel, 1)) / 2;
            out.push_back({s.text, textX, noteX, vowelMid, noteX + box.right - box.left});
        }
        return out;
    }
};

// Imported lines are written as every change of the layout writes them: the first vowel of each
// syllable over its note's box, centred under the head where the syllable before leaves room (one
// pushed right by it may stand a few units past).
void ExpectVowelOverItsNote(const LyricPlacementTest::Placed& p)
{
    EXPECT_GE(p.vowelMid, p.noteX) << p.text.toStdString();
    EXPECT_LE(p.vowelMid, p.noteRight + 3) << p.text.toStdString();
}

const QByteArray kPopulus =
    "name: Populus Sion;\nmode: 7;\n%%\n"
    "(c3) Pó(eh)pu(h)lus(h) Si(hi)on,(hgh.) *(;) ec(g..h/hihi)ce(e.) Dó(e)mi(eh)nus(h) (,)\n"
    "vé(h)ni(hg)et(hi) (;) ad(h) sal(hi)ván(h)das(gh) gen(h)tes:(hgh.) (:) "
    "et(ixi) au(jh)dí(ixhi)tam(hj) fa(hhg)ci(hiHG)et(gh) Dó(e)mi(eh)nus(h) (,) "
    "gló(h)ri(hg)am(hi) vo(h)cis(hi) su(h)ae(gh) in(h) lae(hgh.)tí(ixi)ti(jh)a(ixhi) cor(hj)dis(hhg) ve(hiHG)stri.(gh) (::)\n";

// Syllables are placed by the widths the lyric line prints with: a sign the lyric face lacks, drawn
// from another face, and a letter past the basic plane (one character of two code units) included.
TEST_F(LyricPlacementTest, LyricsAreMeasuredAsTheyPrint)
{
    CNMADoc doc;
    CChantPage page(&doc);
    page.LayoutPage();
    CLyricMeasure measure(page);
    for (const QString& text : {QStringLiteral("Ec-ce"), QStringLiteral("\u2123. Ec-ce"), QStringLiteral("\u211F. Et"),
                                QString::fromUcs4(U"\U0001D54E\U0001D54E")}) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_NEAR(measure.Width(text), PrintedWidth(page, text), 1.0);
    }
}

TEST_F(LyricPlacementTest, TheRuleGivesEachSyllableTheNearestFreeNote)
{
    const std::vector<tagNoteSpan> notes = {{0, 10}, {20, 30}, {60, 70}};
    const struct {
        std::vector<int> x;
        std::vector<int> expected;
    } cases[] = {
        {{0, 21, 65}, {0, 1, 2}},
        {{4, 45}, {0, 2}},          // 45 is as near 30 as 60: the later box
        {{-30, 17}, {0, 1}},        // the box before the first syllable still takes it
        {{0, 5, 21}, {0, -1, 1}},   // two syllables under one note: the second joins the first
        {{0, 50, 55, 90}, {0, 2, -1, -1}},
        {{}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AssignSyllablesToNotes(c.x, notes), c.expected);
    EXPECT_EQ(AssignSyllablesToNotes({5}, {}), std::vector<int>{-1});
}

TEST_F(LyricPlacementTest, ImportedSyllablesStandUnderTheirNotes)
{
    auto doc = Import(kPopulus);
    EXPECT_EQ(doc->m_notation.m_strInitial, "P");
    const std::vector<Placed> placed = Placements(*doc);
    ASSERT_EQ(placed.size(), 46u);
    for (const Placed& p : placed)
        ExpectVowelOverItsNote(p);
    // Syllables of one word are joined by hyphens, and a word breaks over lines with one.
    const QString lyrics = doc->m_notation.m_strLyrics;
    EXPECT_TRUE(lyrics.contains(QRegularExpression(QStringLiteral("^ *ó *- *pu *- *lus +Si *- *on, +\\*")))) << lyrics.toStdString();
    // At a book's sizes the introit takes two staff lines.
    EXPECT_GE(lyrics.count(u'\n'), 2);
}

TEST_F(LyricPlacementTest, SyllablesWiderThanTheirNotesGetSpacersBeforeTheNextSyllable)
{
    auto doc = Import("name: Gloria;\n%%\n(c4) Glo(g)ri(g)a(g) in(g) ex(g)cél(g)sis(g) De(g)o.(g) (::)");
    const CNotation& n = doc->m_notation;
    int spacers = 0;
    for (int i = 0; i < n.m_nCount; ++i)
        spacers += n.m_notes[i].glyph == GLYPH_SPACER;
    EXPECT_GT(spacers, 0);
    CChantPage page(doc.get());
    page.LayoutPage();
    const std::vector<Placed> placed = Placements(*doc);
    ASSERT_EQ(placed.size(), 9u);
    for (size_t k = 0; k < placed.size(); ++k) {
        ExpectVowelOverItsNote(placed[k]);
        if (k > 0) {
            EXPECT_GT(placed[k].textX, placed[k - 1].textX + PrintedWidth(page, placed[k - 1].text));
        }
    }
}

void ExpectWordsWithinTheStaff(CNMADoc& doc)
{
    CChantPage page(&doc);
    page.LayoutPage();
    for (int line = 0; line < page.LinesShown(); ++line) {
        const tagRect area = page.TextArea(line, TEXT_LYRIC);
        EXPECT_LE(area.left + LyricPlacementTest::PrintedWidth(page, page.LineText(line, TEXT_LYRIC)), area.right)
            << page.LineText(line, TEXT_LYRIC).toStdString();
    }
}

// The break rule cuts the strip by the notes alone: a line's last syllable whose words need more than
// the room its notes leave before the staff's end goes over to the next line with its notes, and its
// words stay under them. Short syllables before it bring each word in turn to a line's end. The
// examples' lines, set as they print, end within their staffs too.
TEST_F(LyricPlacementTest, ALinesWordsEndWithinItsStaff)
{
    for (int before = 20; before < 60; ++before) {
        SCOPED_TRACE(before);
        QByteArray gabc = "name: t;\n%%\n(c4) ";
        for (int i = 0; i < before; ++i)
            gabc += "la(g) ";
        gabc += "Hierusalémitas(h) mi(g)se(g)ri(g)cordiárum(h)na(g) (::)";
        auto doc = Import(gabc);
        ExpectWordsWithinTheStaff(*doc);
        for (const Placed& p : Placements(*doc))
            ExpectVowelOverItsNote(p);
    }
    for (const QString& name : QDir(QStringLiteral(NEUMORA_EXAMPLES_DIR)).entryList({QStringLiteral("*.nma")})) {
        SCOPED_TRACE(name.toStdString());
        CNMADoc example;
        ASSERT_TRUE(ReadChantFile(QStringLiteral(NEUMORA_EXAMPLES_DIR "/") + name, example).ok);
        ExpectWordsWithinTheStaff(example);
    }
}

TEST_F(LyricPlacementTest, LyricsTypedByHandGoToTheNotesUnderThem)
{
    auto doc = Import("name: t;\n%%\n(c3) (g) (h) (ghg) (,) (h) (g) (::)");
    doc->m_notation.m_strInitial.clear();
    doc->m_settings.m_nLyricsSize = 68; // the size the lines below were typed at, under 17-point notes
    // Typed with spaces under the notes at strip x 0, 20, 40 (a torculus), 80 (a bar) and 100.
    doc->m_notation.m_strLyrics = QStringLiteral("Ky   -ri   e              e\n");
    const std::vector<GabcSyllable> s = GatherSyllables(*doc);
    ASSERT_EQ(s.size(), 4u);
    EXPECT_EQ(s[0].text, "Ky");
    EXPECT_FALSE(s[0].endsWord);
    const int records[] = {0, 1, 2, 6};
    for (size_t k = 0; k < 4; ++k)
        EXPECT_EQ(s[k].record, records[k]) << k;
    EXPECT_TRUE(s[1].endsWord);
    EXPECT_EQ(s[3].text, "e");

    // The placeholder a new staff line shows is no lyric; a line under no notes carries none.
    doc->m_notation.m_strLyrics = QStringLiteral("Lyric\n");
    EXPECT_TRUE(GatherSyllables(*doc).empty());
    // Syllables crowded under one note make one syllable there, and the rest of the line stays put.
    doc->m_notation.m_strLyrics = QStringLiteral("Ky-ri e\n");
    const std::vector<GabcSyllable> crowded = GatherSyllables(*doc);
    ASSERT_EQ(crowded.size(), 2u);
    EXPECT_EQ(crowded[0].text, "Kyri");
    EXPECT_EQ(crowded[0].record, 0);
    EXPECT_EQ(crowded[1].record, 1);
}

TEST_F(LyricPlacementTest, ImportExportImportKeepsTheChant)
{
    auto first = Import(kPopulus);
    const GabcWriteResult gabc = ExportGabc(*first);
    EXPECT_TRUE(gabc.notes.isEmpty()) << gabc.notes.join(u'\n').toStdString();
    auto second = Import(gabc.text);
    const CNotation &a = first->m_notation, &b = second->m_notation;
    ASSERT_EQ(a.m_nCount, b.m_nCount) << gabc.text.toStdString();
    EXPECT_EQ(std::memcmp(a.m_notes, b.m_notes, sizeof(tagNoteDef) * size_t(a.m_nCount)), 0);
    EXPECT_EQ(a.m_strLyrics, b.m_strLyrics);
    EXPECT_EQ(a.m_strTitle, b.m_strTitle);
    EXPECT_EQ(a.m_strMode, b.m_strMode);
    EXPECT_EQ(a.m_strInitial, b.m_strInitial);
    EXPECT_EQ(ExportGabc(*second).text, gabc.text);
}

// While the lyrics follow their notes, export takes the syllables' notes from the anchors: two
// syllables on one note (as after the other note went) crowd their line, whose text alone would put
// the second under the next note.
TEST_F(LyricPlacementTest, LyricsKeptUnderTheirNotesExportOnTheNotesTheyBelongTo)
{
    auto doc = Import("name: t;\n%%\n(c4) Ky(g)ri(g)e(g) e(h)lei(h)son.(g) (::)");
    std::vector<tagLyricAnchor>& anchors = doc->m_lyricAnchors.m_anchors;
    ASSERT_EQ(anchors.size(), 6u);
    ASSERT_TRUE(doc->m_lyricAnchors.m_bKeepUnderNotes);
    // Notes close together, without the room the import gave the words: the pushed syllable stands
    // nearer the next one.
    CNotation& n = doc->m_notation;
    std::vector<int> moved(size_t(n.m_nCount) + 1);
    int kept = 0;
    for (int i = 0; i <= n.m_nCount; ++i) {
        moved[size_t(i)] = kept;
        if (i < n.m_nCount && n.m_notes[i].glyph != GLYPH_SPACER)
            n.m_notes[kept++] = n.m_notes[i];
    }
    n.m_nCount = kept;
    for (tagLyricAnchor& a : anchors)
        a.nRecord = moved[size_t(a.nRecord)];
    anchors[2].nRecord = anchors[1].nRecord;
    doc->m_notation.m_nSpacing = 0;
    doc->m_notation.Layout();
    CChantPage page(doc.get());
    page.LayoutPage();
    doc->m_notation.m_strLyrics = RebuildLyricLines(page, doc->m_lyricAnchors);
    std::vector<int> read;
    for (const GabcSyllable& s : GatherSyllables(*doc))
        read.push_back(s.record);
    ASSERT_NE(read, (std::vector<int>{anchors[0].nRecord, anchors[1].nRecord, anchors[3].nRecord,
                        anchors[4].nRecord, anchors[5].nRecord}))
        << "the crowded line reads back otherwise";

    const GabcReadResult back = ReadGabc(ExportGabc(*doc).text);
    ASSERT_TRUE(back.ok);
    std::vector<std::pair<QString, int>> syllables;
    for (const GabcSyllable& s : back.chant.syllables)
        if (s.hasNotes)
            syllables.emplace_back(s.text, s.record);
    // (The reader takes the K for the initial letter again.)
    const std::vector<std::pair<QString, int>> expected = {{"y", anchors[0].nRecord},
        {"rie", anchors[1].nRecord}, {"e", anchors[3].nRecord}, {"lei", anchors[4].nRecord},
        {"son.", anchors[5].nRecord}};
    EXPECT_EQ(syllables, expected);
}

// The examples' lyrics were set centred under their notes, with spacers for room and rubrics
// under spacers: through GABC every note, clef and bar and every syllable comes back, and spacers
// only where a syllable set from its note's left edge needs more room.
TEST_F(LyricPlacementTest, ExamplesComeBackWithTheirNotesAndSyllables)
{
    const auto withoutSpacers = [](const CNotation& n) {
        std::vector<std::array<int, 4>> out;
        for (int i = 0; i < n.m_nCount; ++i)
            if (n.m_notes[i].glyph != GLYPH_SPACER)
                out.push_back({n.m_notes[i].glyph, n.m_notes[i].flags, n.m_notes[i].complexPart, n.m_notes[i].step});
        return out;
    };
    const auto texts = [](const CNMADoc& doc) {
        QStringList out;
        for (const GabcSyllable& s : GatherSyllables(doc))
            out << s.text;
        return out;
    };
    const QStringList names = QDir(QStringLiteral(NEUMORA_EXAMPLES_DIR)).entryList({QStringLiteral("*.nma")});
    ASSERT_FALSE(names.isEmpty());
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        CNMADoc example;
        ASSERT_TRUE(ReadChantFile(QStringLiteral(NEUMORA_EXAMPLES_DIR "/") + name, example).ok);
        const GabcWriteResult gabc = ExportGabc(example);
        EXPECT_TRUE(gabc.notes.isEmpty()) << gabc.notes.join(u'\n').toStdString();
        auto back = Import(gabc.text);
        const CNotation &a = example.m_notation, &b = back->m_notation;
        EXPECT_EQ(b.m_strTitle, a.m_strTitle);
        EXPECT_EQ(b.m_strMode, a.m_strMode);
        EXPECT_EQ(b.m_strInitial, a.m_strInitial);
        EXPECT_EQ(b.m_bDoClef, a.m_bDoClef);
        EXPECT_EQ(b.m_nClefLine, a.m_nClefLine);
        EXPECT_GE(b.m_nCount, a.m_nCount);
        EXPECT_EQ(withoutSpacers(b), withoutSpacers(a)) << gabc.text.toStdString();
        // Two syllables crowded on one note are one syllable in GABC ("Ký ri(g)"): they come back as
        // one, with a no-break space inside.
        EXPECT_EQ(texts(*back).join(u' ').replace(QChar::Nbsp, u' ').toStdString(), texts(example).join(u' ').toStdString());
    }
}

} // namespace

TEST_F(LyricPlacementTest, ALongImportedChantGetsABooksStaffAndPrintsEveryNoteOnItsPages)
{
    QFile file(QStringLiteral(NEUMORA_TEST_DATA "/gabc/domine-jesu.gabc"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The offertory and its verse twice over: longer than a page.
    const QByteArray gabc = file.readAll();
    const qsizetype body = gabc.indexOf("%%\n") + 3;
    auto doc = Import(gabc + gabc.mid(body));
    // A book's staff, and its words at a book's reading size, not scaled down with the notes.
    EXPECT_EQ(doc->m_settings.m_nNoteSize, 170);
    EXPECT_EQ(doc->m_settings.m_nLyricsSize, 100);
    EXPECT_EQ(doc->m_settings.m_nInitialSize, 480);
    CChantPage page(doc.get());
    page.LayoutPage();
    const double spaceMm = 20.0 * doc->m_settings.m_nPageWidth / 100.0 * 25.4 / page.m_metrics.pageWidth;
    EXPECT_NEAR(spaceMm, 3.0, 0.1);
    // Nine staff lines on a Letter page, the title band's page too.
    int first = 0, end = 0;
    page.LinesOfPage(0, first, end);
    EXPECT_EQ(end - first, 9);
    ASSERT_EQ(page.PageCount(), 2);
    EXPECT_EQ(page.NotesBeyondPage(), 0);

    // Each page printed alone: together they draw every record, as many of each sign as the chant
    // has (a neume's notes may be drawn as one shape).
    const CNotation& n = doc->m_notation;
    std::map<QString, int> single, all, drawn;
    for (int k = 0; k < n.m_nCount; ++k) {
        const tagNoteDef& r = n.m_notes[k];
        if (r.glyph == GLYPH_CLEF_DO || r.glyph == GLYPH_CLEF_FA || r.glyph == GLYPH_FLAT
            || (r.glyph >= GLYPH_PAUSA_MINIMA && r.glyph <= GLYPH_PAUSA_MAXIMA))
            continue; // bars are lines; clefs and flats are drawn on every line as well
        const QString c = ChantChar(r.flags & NF_ABOVE ? CH_ABOVE : r.flags & NF_BELOW ? CH_BELOW : r.glyph);
        ++all[c];
        single[c] += r.complexPart == CP_SINGLE;
    }
    for (int p = 0; p < page.PageCount(); ++p) {
        CRecordingDC dc(600, false);
        page.PrepareDC(dc);
        page.DrawPage(dc, nullptr, p);
        for (const auto& [c, count] : all)
            drawn[c] += int(dc.TextCalls(c).size());
    }
    for (const auto& [c, count] : all) {
        EXPECT_GE(drawn[c], single[c]) << c.toStdString();
        EXPECT_LE(drawn[c], count) << c.toStdString();
    }
}
