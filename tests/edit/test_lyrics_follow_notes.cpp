// Lyrics that stay under their notes, in the real view: note keys and deletion keys move the
// syllables with their notes, a new page rewrites the lines and the old page brings them back, typed
// lines give the anchors, and undo takes lines and anchors back together.
#include "DocumentEdits.h"
#include "Gabc.h"
#include "InputBarLink.h"
#include "LyricAnchoring.h"
#include "MetaEdit.h"
#include "NMADoc.h"
#include "NMAView.h"
#include "Printers.h"

#include <QMainWindow>
#include <QTest>
#include <QUndoStack>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

using neumora::DeriveLyricAnchors;
using neumora::RebuildLyricLines;

namespace {

// An input bar that offers the punctum, as the view sees it.
class PunctumBar : public QObject, public CInputBarLink {
public:
    int CurrentGlyph() const override { return GLYPH_PUNCTUM; }
    uint32_t GetActiveModifiers() const override { return 0; }
    void AnnounceClef(QObject*, const tagInputDef&) override {}
    QObject* LinkObject() override { return this; }
};

// The step the key E enters.
constexpr int kStepE = 2;

class LyricsFollowNotesTest : public ::testing::Test {
protected:
    // A recitation on one pitch over three staff lines, a syllable on every other note (words of
    // two syllables), its lyric lines written for the page as it stands; then the view opens it.
    // Every note alike: a note that goes in or out could be any of its neighbours, and only the
    // place of the edit tells which syllables move.
    void SetUp() override
    {
        doc.m_lyricAnchors.m_bKeepUnderNotes = true;
        CNotation& n = doc.m_notation;
        CChantPage page(&doc);
        page.LayoutPage();
        // The third line half full.
        while (page.LinesNeeded(n.GetEndX() * 4 / 5) < 3)
            n.AddNote(n.m_nCount, GLYPH_PUNCTUM, 0, kStepE);
        page.LayoutPage();
        static const char* const kSyllables[] = {"do", "mi", "ne", "De", "us", "me", "us"};
        for (int r = 0, k = 0; r < n.m_nCount; r += 2, ++k)
            doc.m_lyricAnchors.m_anchors.push_back({r, QString::fromLatin1(kSyllables[k % 7]), k % 2 == 0});
        doc.m_notation.m_strLyrics = RebuildLyricLines(page, doc.m_lyricAnchors);

        view = std::make_unique<CNMAView>(&doc);
        view->resize(900, 700);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        view->setFocus();
        QTest::qWait(0);
        CInputBarNoteEvent hello(&bar, std::nullopt);
        QCoreApplication::sendEvent(view.get(), &hello);
        ASSERT_EQ(view->Page().m_nLines, 3);
        ASSERT_EQ(DeriveLyricAnchors(view->Page()), doc.m_lyricAnchors) << "the fixture's lines read back";
        doc.SetModifiedFlag(false);
    }

    const tagLineDef& Line(int i) const { return view->Page().m_lines[i]; }
    int LeftOf(int record) const { return doc.m_notation.m_notes[record].rect.left; }
    CMetaEdit* Lyric(int line) const { return view->TextFields().Edit(line, TEXT_LYRIC); }

    // The lines the document holds read back onto the notes the anchors name, and each staff
    // line's editor shows its line.
    void ExpectLinesFollowAnchors()
    {
        EXPECT_EQ(DeriveLyricAnchors(view->Page()).m_anchors, doc.m_lyricAnchors.m_anchors);
        for (int i = 0; i < view->Page().m_nLines; ++i) {
            SCOPED_TRACE(i);
            ASSERT_NE(Lyric(i), nullptr);
            EXPECT_EQ(Lyric(i)->GetText(), CChantPage::LyricLine(doc.m_notation.m_strLyrics, i).value_or(""));
        }
    }

    PunctumBar bar;
    CNMADoc doc;
    std::unique_ptr<CNMAView> view;
};

} // namespace

TEST_F(LyricsFollowNotesTest, NotesEnteredAndDeletedKeepEverySyllableOnItsNote)
{
    enum Op { Insert, Delete, Backspace };
    enum Where { Start, Middle, End };
    struct Case {
        const char* name;
        int line;
        Where where;
        Op op;
    };
    const Case cases[] = {
        {"insert at the start of the second line", 1, Start, Insert},
        {"insert in the middle of the first line", 0, Middle, Insert},
        {"insert at the end of the second line", 1, End, Insert},
        {"delete the first note of the second line", 1, Start, Delete},
        {"delete a note in the middle of the third line", 2, Middle, Delete},
        {"backspace over the last note of the first line", 0, End, Backspace},
        {"backspace over the last note of the chant", 2, End, Backspace},
    };
    const CLyricAnchors original = doc.m_lyricAnchors;
    const QString originalLines = doc.m_notation.m_strLyrics;
    const int count = doc.m_notation.m_nCount;
    QUndoStack& stack = CDocumentEdits::Of(&doc).Stack();

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const tagLineDef& line = Line(c.line);
        const int first = line.nFirstNote, end = line.nEndNote;
        // The record the edit is about: before which a note goes in, or which goes.
        const int record = c.where == Start ? first : c.where == Middle ? (first + end) / 2 : end;
        const int deleted = c.op == Backspace ? record - 1 : record;
        view->MoveInsertionPoint(record < doc.m_notation.m_nCount ? LeftOf(record) : doc.m_notation.GetEndX());

        std::vector<tagLyricAnchor> expected = original.m_anchors;
        if (c.op == Insert) {
            QTest::keyClick(view.get(), 'E');
            ASSERT_EQ(doc.m_notation.m_notes[record].step, kStepE) << "a note like its neighbours";
            for (tagLyricAnchor& a : expected)
                a.nRecord += a.nRecord >= record;
        } else {
            QTest::keyClick(view.get(), c.op == Delete ? Qt::Key_Delete : Qt::Key_Backspace);
            // A deleted note's syllable goes to the next note of its line, or at the line's end
            // to the one before.
            const int heir = deleted + 1 < end ? deleted : deleted - 1;
            for (tagLyricAnchor& a : expected)
                a.nRecord = a.nRecord > deleted ? a.nRecord - 1 : a.nRecord == deleted ? heir : a.nRecord;
        }
        ASSERT_EQ(doc.m_notation.m_nCount, count + (c.op == Insert ? 1 : -1));
        EXPECT_EQ(doc.m_lyricAnchors.m_anchors, expected);
        ExpectLinesFollowAnchors();
        if (record < count) { // syllables after the edit moved
            EXPECT_NE(doc.m_notation.m_strLyrics, originalLines);
        }
        EXPECT_TRUE(doc.IsModified());

        // One step takes notes, lines and anchors back.
        stack.undo();
        EXPECT_EQ(doc.m_lyricAnchors, original);
        EXPECT_EQ(doc.m_notation.m_strLyrics, originalLines);
        EXPECT_EQ(Lyric(c.line)->GetText(), CChantPage::LyricLine(originalLines, c.line));
        EXPECT_FALSE(doc.IsModified());
    }
}

TEST_F(LyricsFollowNotesTest, TypedLyricsGiveTheAnchorsAndUndoTakesBothBack)
{
    const CLyricAnchors original = doc.m_lyricAnchors;
    const QString originalLines = doc.m_notation.m_strLyrics;
    QUndoStack& stack = CDocumentEdits::Of(&doc).Stack();

    // A word typed at the end of the last line (where the editor has room for it).
    CMetaEdit* edit = Lyric(2);
    edit->setFocus();
    edit->end(false);
    QTest::keyClicks(edit, " la");
    EXPECT_EQ(stack.count(), 1) << "the typing is one step";
    EXPECT_EQ(DeriveLyricAnchors(view->Page()), doc.m_lyricAnchors);
    ASSERT_EQ(doc.m_lyricAnchors.m_anchors.size(), original.m_anchors.size() + 1);
    const tagLyricAnchor la = doc.m_lyricAnchors.m_anchors.back();
    EXPECT_EQ(la.strSyllable, "la");
    EXPECT_GT(la.nRecord, original.m_anchors.back().nRecord);

    // A note entered at the start carries every syllable along, the typed one too.
    view->setFocus();
    view->MoveInsertionPoint(0);
    QTest::keyClick(view.get(), 'E');
    EXPECT_EQ(doc.m_lyricAnchors.m_anchors.back().nRecord, la.nRecord + 1);
    ExpectLinesFollowAnchors();

    stack.undo();
    EXPECT_EQ(DeriveLyricAnchors(view->Page()), doc.m_lyricAnchors);
    EXPECT_EQ(doc.m_lyricAnchors.m_anchors.back(), la);
    stack.undo();
    EXPECT_EQ(doc.m_lyricAnchors, original);
    EXPECT_EQ(doc.m_notation.m_strLyrics, originalLines);
    EXPECT_EQ(Lyric(2)->GetText(), CChantPage::LyricLine(originalLines, 2));
    EXPECT_FALSE(doc.IsModified());
    stack.redo();
    stack.redo();
    EXPECT_EQ(doc.m_lyricAnchors.m_anchors.back().nRecord, la.nRecord + 1);
    ExpectLinesFollowAnchors();
}

TEST_F(LyricsFollowNotesTest, WithTheSwitchOffTheLinesStayAsTyped)
{
    doc.m_lyricAnchors.m_bKeepUnderNotes = false;
    const CLyricAnchors original = doc.m_lyricAnchors;
    const QString originalLines = doc.m_notation.m_strLyrics;
    view->MoveInsertionPoint(0);
    QTest::keyClick(view.get(), 'E');
    QTest::keyClick(view.get(), Qt::Key_Delete);
    QTest::keyClick(view.get(), Qt::Key_Delete);
    EXPECT_EQ(doc.m_notation.m_strLyrics, originalLines);
    Lyric(2)->setFocus();
    Lyric(2)->end(false);
    QTest::keyClicks(Lyric(2), " la");
    EXPECT_EQ(Lyric(2)->GetText(), *CChantPage::LyricLine(originalLines, 2) + " la");
    EXPECT_EQ(doc.m_lyricAnchors, original) << "nor are anchors derived";
}

TEST_F(LyricsFollowNotesTest, CutAndPasteCarryTheSyllablesAlong)
{
    CChantEditor& editor = view->Editor();
    // The band over records [first, end) of a staff line, in page units.
    const auto select = [&](int line, int first, int end) {
        const tagLineDef& l = Line(line);
        const CNotation& n = doc.m_notation;
        const int left = l.rcNotes.left + n.m_notes[first].rect.left - l.nStripStart + 1;
        const int right = l.rcNotes.left + n.m_notes[end - 1].rect.right - l.nStripStart - 1;
        ASSERT_TRUE(editor.SelectTrackedRect(tagRect{left, l.rcNotes.top, right, l.rcNotes.bottom}));
        ASSERT_EQ(editor.m_lstSelection.size(), end - first);
    };
    std::vector<tagLyricAnchor> expected = doc.m_lyricAnchors.m_anchors;
    const auto follow = [&expected](auto map) {
        for (tagLyricAnchor& a : expected)
            a.nRecord = map(a.nRecord);
    };

    // Pasted at the start, notes push every syllable on.
    select(1, Line(1).nFirstNote, Line(1).nFirstNote + 3);
    view->Controller().OnEditCopy();
    view->MoveInsertionPoint(0);
    view->Controller().OnEditPaste();
    follow([](int r) { return r + 3; });
    EXPECT_EQ(doc.m_lyricAnchors.m_anchors, expected);
    ExpectLinesFollowAnchors();

    // Three other notes pasted over two of the second line take the two's syllables.
    const int over = Line(1).nFirstNote + 4;
    select(1, over, over + 2);
    QList<tagNoteDef> others(3);
    for (tagNoteDef& r : others) {
        r.glyph = GLYPH_PUNCTUM;
        r.step = kStepE + 2;
    }
    EXPECT_EQ(editor.PasteRecords(others), 3);
    follow([&](int r) { return r >= over + 2 ? r + 1 : r >= over ? over : r; });
    EXPECT_EQ(doc.m_lyricAnchors.m_anchors, expected);
    ExpectLinesFollowAnchors();

    // The last notes of the first line cut: their syllable goes to the note before them,
    // which has one already. Two syllables on one note crowd the line: its text no longer reads
    // back exactly, so typing on another line leaves its syllables where they are.
    // (From after the line's last syllable but one to its end.)
    const int end = Line(0).nEndNote;
    std::vector<int> onLine;
    for (const tagLyricAnchor& a : expected)
        if (a.nRecord < end)
            onLine.push_back(a.nRecord);
    ASSERT_GE(onLine.size(), 2u);
    const int cut = onLine[onLine.size() - 2] + 1;
    select(0, cut, end);
    view->Controller().OnEditCut();
    follow([&](int r) { return r >= end ? r - (end - cut) : r >= cut ? cut - 1 : r; });
    EXPECT_EQ(doc.m_lyricAnchors.m_anchors, expected);
    EXPECT_TRUE(doc.m_lyricAnchors.Matches(doc.m_notation.m_strLyrics, doc.m_notation.m_nCount))
        << "every syllable in its order on the lines";
    Lyric(2)->setFocus();
    Lyric(2)->end(false);
    QTest::keyClicks(Lyric(2), " la");
    ASSERT_EQ(doc.m_lyricAnchors.m_anchors.size(), expected.size() + 1);
    EXPECT_EQ(std::vector<tagLyricAnchor>(doc.m_lyricAnchors.m_anchors.begin(), doc.m_lyricAnchors.m_anchors.end() - 1),
        expected);
}

TEST_F(LyricsFollowNotesTest, ASyllableLeftOnANeumesInnerNoteGoesOnToTheNextNote)
{
    // Notes 10 and 11 made one neume; then its first note goes, whose syllable the next record, the
    // neume's last note, cannot carry.
    const tagLineDef& l = Line(0);
    const CNotation& n = doc.m_notation;
    const int left = l.rcNotes.left + n.m_notes[10].rect.left - l.nStripStart + 1;
    const int right = l.rcNotes.left + n.m_notes[11].rect.right - l.nStripStart - 1;
    ASSERT_TRUE(view->Editor().SelectTrackedRect(tagRect{left, l.rcNotes.top, right, l.rcNotes.bottom}));
    view->Controller().OnToggleComplex();
    ASSERT_EQ(n.m_notes[11].complexPart, CP_LAST);
    const std::vector<tagLyricAnchor> before = doc.m_lyricAnchors.m_anchors;
    ASSERT_EQ(before[5].nRecord, 10);
    ASSERT_EQ(before[6].nRecord, 12);

    view->MoveInsertionPoint(n.m_notes[10].rect.left);
    QTest::keyClick(view.get(), Qt::Key_Delete);
    ASSERT_EQ(n.m_notes[10].complexPart, CP_LAST);
    const std::vector<tagLyricAnchor>& after = doc.m_lyricAnchors.m_anchors;
    EXPECT_EQ(after[5].nRecord, 11) << "with the syllable of the note after the neume";
    EXPECT_EQ(after[6].nRecord, 11);
    for (const tagLyricAnchor& a : after)
        EXPECT_TRUE(neumora::CanStartSyllable(n.m_notes[a.nRecord])) << a.strSyllable.toStdString();
}
