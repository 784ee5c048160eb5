// Lyric anchors against the laid-out page: read from typed lines, the lines written again from them,
// and the lines kept under their notes through edits of the strip and a change of the paper.
#include "ChantFile.h"
#include "ChantPage.h"
#include "GabcDocument.h"
#include "InfoDC.h"
#include "LyricAnchoring.h"
#include "LyricPlacement.h"
#include "NMADoc.h"
#include "Printers.h"
#include "RecordingDC.h"

#include <QDir>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

using neumora::DeriveLyricAnchors;
using neumora::LyricTokens;
using neumora::RebuildLyricLines;
using neumora::RecordX;
using neumora::StaffLineRecords;

namespace {

using Anchors = std::vector<tagLyricAnchor>;

class LyricAnchoringTest : public ::testing::Test {
protected:
    // A chant of count punctums (a spacer first when asked) on a laid-out page.
    void MakeChant(int count, bool spacerFirst = false)
    {
        doc.m_notation.ClearNotes();
        if (spacerFirst)
            doc.m_notation.AddNote(0, GLYPH_SPACER, 0, 0);
        for (int i = 0; i < count; ++i)
            doc.m_notation.AddNote(doc.m_notation.m_nCount, GLYPH_PUNCTUM, 0, i % 5 - 2);
        Relayout();
    }
    void Relayout()
    {
        doc.m_notation.Layout();
        page = std::make_unique<CChantPage>(&doc);
        page->LayoutPage();
    }

    std::vector<tagLineRecords> Lines() const { return StaffLineRecords(*page, true); }

    // A lyric line typed by hand: each piece starts where spaces first bring it under its record.
    QString Typed(int line, const std::vector<std::pair<int, QString>>& pieces) const
    {
        const tagLineRecords l = Lines()[size_t(line)];
        QString text;
        for (const auto& [record, piece] : pieces) {
            while (PrintedWidth(text) < RecordX(doc.m_notation, l, record) - l.lyricLeft)
                text += u' ';
            text += piece;
        }
        return text;
    }

    // The text's width as a printer draws it (600 dpi), in layout units.
    double PrintedWidth(const QString& text) const
    {
        CInfoDC dc(600);
        page->PrepareDC(dc);
        page->ApplyNoteFontScale(dc);
        dc.SelectFont(page->m_fontLyric);
        return dc.RealisedFont().Offsets(text).back() / dc.ScaleX();
    }

    // Where the page, drawn as it prints (at 600 dpi), puts the left edge of each character of lyric
    // line k, in layout units: text.size() + 1 edges.
    std::vector<double> PrintedEdges(int k, const QString& text)
    {
        CRecordingDC dc(600);
        page->PrepareDC(dc);
        page->DrawPage(dc);
        const tagRect& rc = page->m_lines[k].rcLyric;
        for (const tagDcCall& call : dc.TextCalls(text)) {
            if (call.from != QPoint(rc.left, rc.top))
                continue;
            dc.SelectFont(call.font);
            const double origin = dc.LPtoDP(QPoint(0, 0)).x(), start = dc.LPtoDP(call.from).x();
            std::vector<double> edges;
            for (const double x : dc.RealisedFont().Offsets(text))
                edges.push_back((start + x - origin) / dc.ScaleX());
            return edges;
        }
        ADD_FAILURE() << "lyric line " << k << " is not drawn";
        return std::vector<double>(size_t(text.size()) + 1, 0.0);
    }

    Anchors Derived() const { return DeriveLyricAnchors(*page).m_anchors; }
    // The lines rebuilt from anchors, put in the chant.
    QString Rebuild(const Anchors& anchors)
    {
        CLyricAnchors a;
        a.m_anchors = anchors;
        doc.m_notation.m_strLyrics = RebuildLyricLines(*page, a);
        return doc.m_notation.m_strLyrics;
    }

    CNMADoc doc;
    std::unique_ptr<CChantPage> page;
};

TEST_F(LyricAnchoringTest, TypedLinesGiveEachSyllableTheNoteItStartsUnder)
{
    MakeChant(8);
    const struct {
        const char* what;
        QString lines;
        Anchors expected;
    } cases[] = {
        {"single spaces and hyphens",
         Typed(0, {{0, "Ky-"}, {1, "ri-"}, {2, "e"}, {4, "e-"}, {5, "lé-"}, {6, "i-"}, {7, "son."}}) + '\n',
         {{0, "Ky", true}, {1, "ri", true}, {2, "e", false}, {4, "e", true}, {5, "lé", true}, {6, "i", true},
          {7, "son.", false}}},
        {"many spaces and hyphens standing apart", Typed(0, {{1, "San"}, {3, "-  ctus"}, {6, "  De - us"}}) + '\n',
         {{1, "San", true}, {3, "ctus", false}, {6, "De", true}, {7, "us", false}}},
        {"two syllables on one note", Typed(0, {{2, "a b"}, {4, "c"}}) + '\n',
         {{2, "a", false}, {2, "b", false}, {4, "c", false}}},
        {"a syllable before the first note", "A" + Typed(0, {{3, "men"}}).mid(1) + '\n',
         {{0, "A", false}, {3, "men", false}}},
        {"the placeholder and empty lines", "Lyric\n\n", {}},
    };
    for (const auto& c : cases) {
        doc.m_notation.m_strLyrics = c.lines;
        EXPECT_EQ(Derived(), c.expected) << c.what << ": " << c.lines.toStdString();
    }

    // With a spacer first, a syllable before the notes goes to the first that can carry one.
    MakeChant(3, true);
    doc.m_notation.m_strLyrics = QStringLiteral("Ut\n");
    EXPECT_EQ(Derived(), (Anchors{{1, "Ut", false}}));
}

TEST_F(LyricAnchoringTest, ALineLongerThanItsStaffKeepsEverySyllable)
{
    MakeChant(80);
    const std::vector<tagLineRecords> lines = Lines();
    ASSERT_GE(lines.size(), 2u);
    const int last = lines[0].end - 1;
    // Line 0 runs on past its last note, and a lyric line stands under no staff at all.
    doc.m_notation.m_strLyrics = Typed(0, {{last, "fi-"}}) + QStringLiteral("nis  mun-di\n")
        + Typed(1, {{lines[1].first, "et"}}) + '\n' + QString(lines.size() - 2, u'\n') + QStringLiteral("a-men\n");
    EXPECT_EQ(Derived(), (Anchors{{last, "fi", true},
                                  {last, "nis", false},
                                  {last, "mun", true},
                                  {last, "di", false},
                                  {lines[1].first, "et", false},
                                  {80, "a", true},
                                  {80, "men", false}}))
        << doc.m_notation.m_strLyrics.toStdString();
}

// Where each syllable of the rebuilt lines starts, page x, in reading order with its line.
struct tagSet {
    QString text;
    int line;
    int x;
};

TEST_F(LyricAnchoringTest, RebuiltSyllablesStandUnderTheirNotesWithHyphensBetween)
{
    MakeChant(12);
    doc.m_notation.m_nSpacing = 30; // room for every syllable under its own note
    Relayout();
    const Anchors anchors = {{0, "Ky", true}, {1, "ri", true}, {2, "e", false}, {4, "e", true}, {5, "lé", true},
                             {6, "i", true},  {7, "son.", false}, {9, "Chri", true}, {10, "ste", false}};
    const QString lines = Rebuild(anchors);
    EXPECT_EQ(Derived(), anchors) << lines.toStdString();
    EXPECT_EQ(lines.count(u'\n'), 1);
    EXPECT_EQ(Rebuild({}), lines); // no anchors: the lines stand
    const QString line = lines.section(u'\n', 0, 0);
    EXPECT_TRUE(line.contains(QRegularExpression(QStringLiteral("^ *Ky +- +ri +- +e +e +- +lé +- +i +- +son\\. +Chri +- +ste$"))))
        << line.toStdString();

    // The first vowel under the middle of the note's head, to the nearest space.
    const double space = PrintedWidth(QStringLiteral(" "));
    const tagLineRecords l = Lines()[0];
    const std::vector<tagLyricToken> tokens = LyricTokens(line);
    ASSERT_EQ(tokens.size(), anchors.size());
    for (size_t k = 0; k < tokens.size(); ++k) {
        const QString& t = tokens[k].strText;
        const qsizetype vowel = t.indexOf(QRegularExpression(QStringLiteral("[aeiouyé]")));
        const double vowelMiddle = l.lyricLeft + PrintedWidth(line.left(tokens[k].nStart + vowel))
            + PrintedWidth(t.mid(vowel, 1)) / 2;
        const int r = anchors[k].nRecord;
        const int w = doc.m_notation.m_notes[r].rect.right - doc.m_notation.m_notes[r].rect.left;
        const double head = RecordX(doc.m_notation, l, r) + w / 2.0;
        // A syllable whose vowel cannot reach its head (Chri) starts no further left than halfway from
        // the note before, or it would read as that one's.
        if (vowelMiddle < head - space / 2 - 0.5 || vowelMiddle > head + space / 2 + 0.5) {
            ASSERT_GT(r, 0) << t.toStdString();
            const double halfway = (RecordX(doc.m_notation, l, r - 1) + w + RecordX(doc.m_notation, l, r)) / 2.0;
            const double start = l.lyricLeft + PrintedWidth(line.left(tokens[k].nStart));
            EXPECT_TRUE(start >= halfway - 0.5 && start <= halfway + space + 0.5) << t.toStdString();
        }
    }
}

// Long runs of padding spaces: any error in the width of a space adds up along the line.
TEST_F(LyricAnchoringTest, RebuiltSyllablesPrintUnderTheirNotesAfterLongRunsOfSpaces)
{
    MakeChant(60);
    doc.m_notation.m_nSpacing = 40; // room for each syllable under its own note
    Relayout();
    const tagLineRecords l = Lines()[0];
    Anchors anchors;
    const QStringList syllables = {"Sal", "ve", "Re", "gí", "na", "ma", "ter", "mi", "se", "ri", "cór", "di", "æ"};
    for (int r = l.first, k = 0; r < l.end && k < syllables.size(); r += 2, ++k)
        anchors.push_back({r, syllables[k], false});
    ASSERT_GE(anchors.size(), 4u);
    const QString line = Rebuild(anchors).section(u'\n', 0, 0);
    const std::vector<tagLyricToken> tokens = LyricTokens(line);
    ASSERT_EQ(tokens.size(), anchors.size()) << line.toStdString();
    Relayout();
    const std::vector<double> edges = PrintedEdges(0, line);
    for (size_t k = 0; k < tokens.size(); ++k) {
        SCOPED_TRACE(tokens[k].strText.toStdString());
        const qsizetype vowel = tokens[k].nStart + tokens[k].strText.indexOf(QRegularExpression(QStringLiteral("[aeiouyóíæ]")));
        const double vowelMiddle = (edges[size_t(vowel)] + edges[size_t(vowel) + 1]) / 2;
        const tagNoteDef& note = doc.m_notation.m_notes[anchors[k].nRecord];
        const double head = RecordX(doc.m_notation, l, anchors[k].nRecord) + (note.rect.right - note.rect.left) / 2.0;
        // A space either way is as near as padding can bring it; the measure may add nothing to that.
        EXPECT_LE(std::abs(vowelMiddle - head), (edges[1] - edges[0]) / 2 + 0.5) << line.toStdString();
    }
    EXPECT_EQ(Derived(), anchors);
}

TEST_F(LyricAnchoringTest, CrowdedSyllablesArePushedRightAndWordsKeepTheirHyphensOverLines)
{
    MakeChant(80);
    doc.m_notation.m_nSpacing = 0; // notes too close for their syllables
    Relayout();
    const std::vector<tagLineRecords> lines = Lines();
    ASSERT_GE(lines.size(), 2u);
    const int last = lines[0].end - 1, next = lines[1].first;
    const Anchors anchors = {{0, "Glo", true},        {1, "ri", true},  {2, "a", false}, {3, "in", false},
                             {4, "ex", true},         {5, "cél", true}, {6, "sis", false}, {6, "De", true},
                             {last, "in", true},      {next, "ter", true}, {next + 1, "ra", false}};
    const QStringList rebuilt = Rebuild(anchors).split(u'\n');
    // Every syllable is there, in order, none running into the one before.
    EXPECT_TRUE(rebuilt[0].contains(QRegularExpression(QStringLiteral("^ *Glo-ri-a in ex-cél-sis De +- +in-$"))))
        << rebuilt[0].toStdString();
    EXPECT_TRUE(rebuilt[1].contains(QRegularExpression(QStringLiteral("^ *ter-ra$")))) << rebuilt[1].toStdString();
    // What stands at a line's start is under its note still.
    const Anchors back = Derived();
    ASSERT_EQ(back.size(), anchors.size());
    EXPECT_EQ(back[0], anchors[0]);
    EXPECT_EQ(back[9], anchors[9]);
}

const QString kPopulus = QStringLiteral(NEUMORA_TEST_DATA "/gabc/populus-sion.gabc");

TEST_F(LyricAnchoringTest, RebuiltLinesReadBackAsTheirAnchors)
{
    const auto check = [this](const std::string& what) {
        SCOPED_TRACE(what);
        Relayout();
        const Anchors anchors = Derived();
        ASSERT_FALSE(anchors.empty());
        const QString lines = Rebuild(anchors);
        EXPECT_EQ(Derived(), anchors) << lines.toStdString();
        EXPECT_EQ(Rebuild(anchors), lines);
    };
    const QStringList names = QDir(QStringLiteral(NEUMORA_EXAMPLES_DIR)).entryList({QStringLiteral("*.nma")});
    ASSERT_FALSE(names.isEmpty());
    for (const QString& name : names) {
        ASSERT_TRUE(neumora::ReadChantFile(QStringLiteral(NEUMORA_EXAMPLES_DIR "/") + name, doc).ok);
        check(name.toStdString());
    }
    ASSERT_TRUE(neumora::ImportGabcFile(kPopulus, doc).ok);
    check("Populus Sion");
}

TEST_F(LyricAnchoringTest, LandscapeAndBackRestoresTheLines)
{
    ASSERT_TRUE(neumora::ImportGabcFile(kPopulus, doc).ok);
    Relayout();
    const Anchors anchors = Derived();
    const QString portrait = Rebuild(anchors);
    const int portraitFirstLine = Lines()[0].end;
    const int width = doc.m_settings.m_nPageWidth, height = doc.m_settings.m_nPageHeight;

    doc.SetPageSize(height, width);
    doc.m_settings.m_nOrientation = 2;
    Relayout();
    const QString landscape = Rebuild(anchors);
    EXPECT_NE(landscape, portrait);
    EXPECT_GT(Lines()[0].end, portraitFirstLine); // the wider lines hold more notes
    EXPECT_EQ(Derived(), anchors) << landscape.toStdString();

    doc.SetPageSize(width, height);
    doc.m_settings.m_nOrientation = 1;
    Relayout();
    EXPECT_EQ(Rebuild(anchors), portrait);
}

TEST_F(LyricAnchoringTest, EditsOfTheNotesKeepEverySyllableOnItsNote)
{
    enum Edit { Insert, Delete };
    const struct {
        const char* what;
        Edit edit;
        int at; // -1: the first line's last record; -2: the second line's first
        int count;
    } cases[] = {
        {"insert at the start", Insert, 0, 2},   {"insert in the middle", Insert, 5, 1},
        {"insert at a line's end", Insert, -2, 1}, {"delete at the start", Delete, 0, 1},
        {"delete in the middle", Delete, 5, 2},  {"delete a line's last note", Delete, -1, 1},
        {"delete at a line's start", Delete, -2, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MakeChant(40);
        doc.m_notation.m_nSpacing = 30;
        Relayout();
        CLyricAnchors anchors;
        for (int r = 0; r < doc.m_notation.m_nCount; ++r)
            anchors.m_anchors.push_back({r, QString::number(r), r % 3 != 2});
        Rebuild(anchors.m_anchors);
        ASSERT_GE(Lines().size(), 2u);
        const int at = c.at == -1 ? page->m_lines[0].nEndNote - 1 : c.at == -2 ? page->m_lines[1].nFirstNote : c.at;
        if (c.edit == Insert) {
            for (int k = 0; k < c.count; ++k)
                doc.m_notation.AddNote(at, GLYPH_PUNCTUM, 0, 3);
            anchors.RecordsInserted(at, c.count);
        } else {
            const tagLineDef& line = page->m_lines[at < page->m_lines[0].nEndNote ? 0 : 1];
            for (int k = 0; k < c.count; ++k)
                doc.m_notation.DeleteNote(at);
            anchors.RecordsDeleted(at, c.count, line.nFirstNote, line.nEndNote);
        }
        Relayout();
        const QString lines = Rebuild(anchors.m_anchors);
        EXPECT_EQ(Derived(), anchors.m_anchors) << lines.toStdString();
    }
}

TEST_F(LyricAnchoringTest, ATypedLineLeavesTheOtherLinesAnchorsAlone)
{
    MakeChant(80);
    doc.m_notation.m_nSpacing = 0;
    Relayout();
    const std::vector<tagLineRecords> lines = Lines();
    ASSERT_GE(lines.size(), 2u);
    const int next = lines[1].first;
    // "cél" on note 1 pushes "sis" on note 2 out under a later note.
    CLyricAnchors kept;
    kept.m_anchors = {{0, "ex", true}, {1, "cél", true}, {2, "sis", false}, {next, "De", true}, {next + 2, "o", false}};
    doc.m_notation.m_strLyrics = RebuildLyricLines(*page, kept);
    ASSERT_NE(Derived(), kept.m_anchors) << "the fixture no longer pushes a syllable past its note";
    EXPECT_EQ(DeriveLyricAnchors(*page, kept).m_anchors, kept.m_anchors);

    // The second line typed again: it is read afresh, the first keeps its anchors.
    QStringList typed = doc.m_notation.m_strLyrics.split(u'\n');
    typed[1] = Typed(1, {{next, "Do-"}, {next + 3, "mi-"}, {next + 5, "no"}});
    doc.m_notation.m_strLyrics = typed.join(u'\n');
    const Anchors expected = {{0, "ex", true}, {1, "cél", true}, {2, "sis", false},
                              {next, "Do", true}, {next + 3, "mi", true}, {next + 5, "no", false}};
    EXPECT_EQ(DeriveLyricAnchors(*page, kept).m_anchors, expected);
}

} // namespace
