// Enter Lyrics without a window: key sequences typed into the entry over a small chant, checked in
// the anchors and in the lyric line written for them, and each syllable as one undo step.
#include "ChantFont.h"
#include "ChantPage.h"
#include "DocumentEdits.h"
#include "EditorTestSupport.h"
#include "LyricAnchoring.h"
#include "LyricEntry.h"
#include "NMADoc.h"

#include <QRegularExpression>
#include <QUndoStack>
#include <gtest/gtest.h>

#include <ostream>

namespace {

// Records: two notes, a neume of three (2..4), a pausa, a note, a spacer, two notes. The stops are
// 0, 1, 2, 6, 8 and 9.
constexpr char kGlyphs[] = {GLYPH_PUNCTUM, GLYPH_PUNCTUM, GLYPH_PUNCTUM, GLYPH_PUNCTUM, GLYPH_PUNCTUM,
    GLYPH_PAUSA_MINOR, GLYPH_PUNCTUM, GLYPH_SPACER, GLYPH_PUNCTUM, GLYPH_PUNCTUM};
constexpr int kParts[] = {CP_SINGLE, CP_SINGLE, CP_FIRST, CP_INNER, CP_LAST, CP_SINGLE, CP_SINGLE, CP_SINGLE,
    CP_SINGLE, CP_SINGLE};

// The anchors as "record:syllable" with a trailing "-" for a hyphen after, blank-separated.
QString Written(const CLyricAnchors& anchors)
{
    QStringList out;
    for (const tagLyricAnchor& a : anchors.m_anchors)
        out << QStringLiteral("%1:%2%3").arg(a.nRecord).arg(a.strSyllable, a.bHyphenAfter ? "-" : "");
    return out.join(u' ');
}

// A lyric line without its padding: "Ky  -  ri e" reads "Ky-ri e".
QString Unpadded(QString line)
{
    line.replace(QRegularExpression(QStringLiteral(" *- *")), QStringLiteral("-"));
    return line.simplified();
}

class LyricEntryTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        QString error;
        ASSERT_TRUE(neumora::LoadChantFontFile(QStringLiteral(NEUMORA_BUILD_FONT_FILE), &error))
            << error.toStdString();
    }

    void SetUp() override
    {
        CNotation& n = doc.m_notation;
        for (int i = 0; i < int(sizeof(kGlyphs)); ++i) {
            tagNoteDef r{};
            r.glyph = kGlyphs[i];
            r.complexPart = kParts[i];
            r.step = 4;
            n.InsertNote(i, r);
        }
        doc.m_notation.m_strLyrics = QStringLiteral("\n");
        page.LayoutPage();
        ASSERT_EQ(page.m_nLines, 1);
    }

    // Types keys as the entry's field hands them over: a key the entry does not take edits the field,
    // whose text is all selected after each step to another note (so the next letter replaces it). "<" is
    // Shift+Space, "^" Shift+Tab, "\t" Tab, "\b" Backspace, "#" Esc.
    void Type(CLyricEntry& entry, const char* keys)
    {
        bool selected = true;
        for (const char* c = keys; *c; ++c) {
            const QString text = QString(QChar(*c));
            int key = QChar(*c).toUpper().unicode();
            Qt::KeyboardModifiers mods;
            switch (*c) {
            case '<': key = Qt::Key_Space; mods = Qt::ShiftModifier; break;
            case '^': key = Qt::Key_Backtab; mods = Qt::ShiftModifier; break;
            case '\t': key = Qt::Key_Tab; break;
            case '\b': key = Qt::Key_Backspace; break;
            case '#': key = Qt::Key_Escape; break;
            case ' ': key = Qt::Key_Space; break;
            case '-': key = Qt::Key_Minus; break;
            default: break;
            }
            const int at = entry.Record();
            if (entry.Key(key, mods, text)) {
                selected = selected || entry.Record() != at;
                continue;
            }
            ASSERT_EQ(entry.Record(), at);
            QString field = selected ? QString() : entry.Text();
            if (key != Qt::Key_Backspace)
                field += text;
            else if (!selected)
                field.chop(1);
            selected = false;
            entry.SetText(field);
        }
    }

    QString Line() const { return Unpadded(doc.m_notation.m_strLyrics.section(u'\n', 0, 0)); }

    CNMADoc doc;
    CChantPage page{&doc};
    neumora::test::PlainHost host{doc};
    CChantEditor editor{&doc, page, &host};
};

struct tagEntryCase {
    const char* name;
    int start;          // the record Enter Lyrics starts from
    const char* keys;
    const char* anchors;
    const char* line;
};

const tagEntryCase kCases[] = {
    {"HyphenGoesOnWithinTheWord", 0, "Ky-ri-e", "0:Ky- 1:ri- 2:e", "Ky-ri-e"},
    {"NeumeIsOneStopPausaAndSpacerArePassed", 0, "Ky-ri-e e-le-i", "0:Ky- 1:ri- 2:e 6:e- 8:le- 9:i",
        "Ky-ri-e e-le-i"},
    {"TabLeavesANoteWithoutASyllable", 0, "\tKy\t\tri", "1:Ky 6:ri", "Ky ri"},
    {"ShiftSpaceGoesBackAndRetypes", 0, "Ky-ri<Ki", "0:Ki- 1:ri", "Ki-ri"},
    {"ShiftTabGoesBack", 0, "Ky-ri^A", "0:A- 1:ri", "A-ri"},
    {"BackspaceInAnEmptySyllableGoesBack", 0, "Ky-\bA", "0:A-", "A-"},
    {"BackspaceWithinTheSyllableEditsIt", 0, "Kyx\b-ri", "0:Ky- 1:ri", "Ky-ri"},
    {"AnEmptiedSyllableLeavesItsNote", 0, "Ky-ri<\b", "1:ri", "ri"},
    {"FromInsideANeumeItsFirstNote", 3, "e", "2:e", "e"},
    {"FromAPausaTheNextNote", 5, "e", "6:e", "e"},
    // Past the last note the rest is kept in its syllable, as typed, with no hyphen after it.
    {"TheLastNoteTakesTheRest", 8, "a b c", "8:a 9:b\u00A0c", "a b c"},
    {"AHyphenOnTheLastNoteStaysInItsSyllable", 8, "Ky-ri-e", "8:Ky- 9:ri\u2011e", "Ky-ri\u2011e"},
    {"TabOnTheLastNoteKeepsTheSyllable", 9, "A\tmen", "9:Amen", "Amen"},
    {"EscEndsTheEntry", 0, "Ky#", "0:Ky", "Ky"},
};

class LyricEntryKeys : public LyricEntryTest, public ::testing::WithParamInterface<tagEntryCase> {};

TEST_P(LyricEntryKeys, SyllablesGoUnderTheirNotes)
{
    const tagEntryCase& c = GetParam();
    CLyricEntry entry(editor, c.start);
    ASSERT_TRUE(entry.IsActive());
    Type(entry, c.keys);
    EXPECT_EQ(Written(doc.m_lyricAnchors).toStdString(), c.anchors);
    EXPECT_EQ(Line().toStdString(), c.line);
    // The line written reads back as the same anchors, so the next edit keeps them.
    EXPECT_EQ(Written(neumora::DeriveLyricAnchors(page, doc.m_lyricAnchors)).toStdString(), c.anchors);
}

INSTANTIATE_TEST_SUITE_P(Keys, LyricEntryKeys, ::testing::ValuesIn(kCases),
    [](const ::testing::TestParamInfo<tagEntryCase>& info) { return std::string(info.param.name); });

TEST_F(LyricEntryTest, EachSyllableIsOneUndoStep)
{
    QUndoStack& stack = CDocumentEdits::Of(&doc).Stack();
    CLyricEntry entry(editor, 0);
    Type(entry, "Ky-ri-e");
    ASSERT_EQ(stack.count(), 3) << "typed letter by letter, a syllable merges into one step";
    EXPECT_TRUE(doc.IsModified());

    editor.Undo();
    EXPECT_EQ(Written(doc.m_lyricAnchors), QStringLiteral("0:Ky- 1:ri-"));
    EXPECT_EQ(Line(), QStringLiteral("Ky-ri-"));
    editor.Undo();
    editor.Undo();
    EXPECT_EQ(Written(doc.m_lyricAnchors), QString());
    EXPECT_EQ(Line(), QString());
    EXPECT_FALSE(doc.IsModified());
    editor.Redo();
    editor.Redo();
    editor.Redo();
    EXPECT_EQ(Line(), QStringLiteral("Ky-ri-e"));
}

TEST_F(LyricEntryTest, StartsFromTheLinesAsTyped)
{
    // Lines typed by hand, with the lyrics not following the notes: the entry reads them first.
    doc.m_lyricAnchors.m_bKeepUnderNotes = false;
    doc.m_notation.m_strLyrics =
        neumora::RebuildLyricLines(page, CLyricAnchors{false, {{0, "Ky", true}, {1, "ri", false}}, false});
    CLyricEntry entry(editor, 1);
    EXPECT_EQ(entry.Text(), QStringLiteral("ri"));
    Type(entry, "-e");
    EXPECT_EQ(Written(doc.m_lyricAnchors), QStringLiteral("0:Ky- 1:ri- 2:e"));
}

TEST_F(LyricEntryTest, AChantWithoutNotesHasNothingToEnter)
{
    CNMADoc empty;
    CChantPage emptyPage(&empty);
    emptyPage.LayoutPage();
    CChantEditor emptyEditor(&empty, emptyPage);
    EXPECT_FALSE(CLyricEntry(emptyEditor, 0).IsActive());
    CLyricEntry entry(emptyEditor, 0);
    entry.SetText(QStringLiteral("a"));
    EXPECT_TRUE(empty.m_lyricAnchors.m_anchors.empty());
}

} // namespace
