// The notes pass, checked through the calls it makes on a recording context.
#include "ChantGlyphs.h"
#include "ChantPageFixture.h"
#include "NeumeStrokes.h"

#include <QStringList>

#include <algorithm>

namespace {

// A text call as (character, x, y) relative to a line's notes rectangle.
struct Mark {
    QString text;
    int x, y;
    bool operator==(const Mark&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Mark& m)
{
    return os << "'" << (m.text == QString(QChar(0)) ? std::string("\\0") : m.text.toStdString()) << "' (" << m.x
              << "," << m.y << ")";
}

std::vector<Mark> TextsOn(const CRecordingDC& dc, const tagRect& notes)
{
    std::vector<Mark> out;
    for (const tagDcCall& c : dc.CallsOf(tagDcCall::Text))
        out.push_back({c.text, c.pageFrom.x() - notes.left, c.pageFrom.y() - notes.top});
    return out;
}

QString C(char code) { return neumora::ChantChar(code); }

} // namespace

TEST_F(ChantPageTest, DefaultPageOnA96DpiScreen)
{
    Layout();
    EXPECT_EQ(page->NoteScale(), 10);
    EXPECT_FLOAT_EQ(page->m_fNoteUnit, 1.0f);
    const tagLayoutMetrics& m = page->m_metrics;
    EXPECT_EQ(m.pageWidth, 850);
    EXPECT_EQ(m.pageHeight, 1090);
    EXPECT_EQ(m.marginTop, 100);
    EXPECT_EQ(m.marginLeft, 100);
    EXPECT_EQ(page->m_nLines, 1);
    EXPECT_EQ(page->m_lines[0].rcLine.top, -100);
    // The measured parts are positive and the title pushes the staff down by its height and a gap.
    EXPECT_LT(m.titleHeight, 0);
    EXPECT_LT(m.lyricHeight, 0);
    EXPECT_GT(m.clefWidth, 10);
    EXPECT_GT(m.initialColumn, 0);
    EXPECT_EQ(page->m_lines[0].rcStaff.top, -100 + m.titleHeight - 10);
    EXPECT_EQ(page->m_fontTitle.height, 20);
    EXPECT_EQ(page->m_fontLyric.height, 15);
    EXPECT_EQ(page->m_fontInitial.height, 52);
    EXPECT_EQ(page->m_fontMode.height, 13);
}

TEST_F(ChantPageTest, NoteFontSizeSetsTheUnit)
{
    doc.m_settings.m_nNoteSize = 600; // "M" twice as wide: twice the unit, half the layout units on the page
    Layout();
    EXPECT_EQ(page->NoteScale(), 20);
    EXPECT_EQ(page->m_metrics.pageWidth, 425);
    EXPECT_EQ(page->m_fontTitle.height, 10);

    doc.m_settings.m_nNoteSize = 0; // a font of no size still lays out, with the smallest unit
    Layout();
    EXPECT_EQ(page->NoteScale(), 1);
    EXPECT_EQ(page->m_fontTitle.height, 0);
    EXPECT_GE(page->m_nLines, 0);
}

TEST_F(ChantPageTest, EmptyChantDrawsOneStaffWithClefAndFinalDoubleBar)
{
    Layout();
    auto dc = NotesDC();
    page->DrawNotes(*dc);
    const tagLineDef& l = page->m_lines[0];
    const int w = l.rcStaff.right - l.rcStaff.left, top = l.rcStaff.top, x = l.rcCustos.right, t = l.rcCustos.top;
    QStringList expected;
    for (int y : {-25, -45, -65, -85})
        expected << QStringLiteral("Line (%1,%2)-(%3,%2) pen 1").arg(l.rcStaff.left).arg(top + y).arg(l.rcStaff.left + w);
    expected << QStringLiteral("Text 'B' at (%1,%2)").arg(l.rcClef.left).arg(l.rcClef.top - 60);
    expected << QStringLiteral("Line (%1,%2)-(%1,%3) pen 1").arg(x).arg(t).arg(t - 60);
    expected << QStringLiteral("Line (%1,%2)-(%1,%3) pen 1").arg(x - 5).arg(t).arg(t - 60);
    EXPECT_EQ(dc->Dump(), expected.join('\n'));
    EXPECT_EQ(t, top - 25);
    EXPECT_EQ(dc->GetWindowOrg(), QPoint(0, 0));
    EXPECT_EQ(dc->GetPen(), CDcPen{});
}

TEST_F(ChantPageTest, EveryRecordKindAndModifierMarkAtItsPoint)
{
    struct Case {
        const char* name;
        char glyph;
        int step;
        int flags;
        bool noteRects;
        std::vector<Mark> marks; // relative to the record's (left, bottom)
    };
    const Case cases[] = {
        {"punctum with dot and ictus", GLYPH_PUNCTUM, 0, NF_DOT | NF_ICTUS, false,
         {{C('M'), 0, 0}, {C(CH_DOT), 0, 0}, {C(CH_ICTUS), 0, 0}}},
        {"on the upper ledger", GLYPH_PUNCTUM, 4, NF_DOT, false,
         {{C('M'), 0, 0}, {C(CH_DOT), 0, 0}, {C(CH_LEDGER), -5, 0}}},
        // Outside a falling neume the long front episema is a mark of its own, not a stem.
        {"long front episema on a single note", GLYPH_HOLLOW_PUNCTUM, 0, NF_VEPISEMA_FRONT | NF_VEPISEMA_FRONT_LONG,
         false, {{C('L'), 0, 0}, {C(CH_VEPISEMA_FRONT), 0, 0}, {C(CH_VEPISEMA_MARK), 0, 0}}},
        {"every mark, in order", GLYPH_QUILISMA, 0, 0x00FF | NF_MARK, true,
         {{C('Y'), 0, 0}, {C(CH_NOTE_RECT), 0, 0}, {C(CH_NOTE_RECT), 0, 0}, {C(CH_DOT), 0, 0},
          {C(CH_EPISEMA_UPPER), 0, 0}, {C(CH_EPISEMA_LOWER), 0, 0}, {C(CH_VEPISEMA_FRONT), 0, 0},
          {C(CH_VEPISEMA_MARK), 0, 0}, {C(CH_VEPISEMA_BACK), 0, 0}, {C(CH_VEPISEMA_BACK), 0, -6},
          {C(CH_ICTUS), 0, 0}}},
        {"above the range: the marker only", GLYPH_PUNCTUM, 5, NF_DOT | NF_MARK, true, {{C(CH_ABOVE), 0, 0}}},
        {"below the range: the marker only", GLYPH_RHOMBUS, -8, NF_ICTUS, true, {{C(CH_BELOW), 0, 0}}},
        {"spacer: nothing but its outline", GLYPH_SPACER, 0, NF_DOT, true, {{C(GLYPH_SPACER), 0, 0}, {C(CH_NOTE_RECT), 0, 0}}},
        {"clef record draws its bits too", GLYPH_CLEF_DO, 3, NF_EPISEMA_LOWER, false,
         {{C('B'), 0, 0}, {C(CH_EPISEMA_LOWER), 0, 0}}},
        {"a character of the upper half", char(0xE9), 0, 0, false, {{QString(QChar(0xE9)), 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc.m_notation.ClearNotes();
        Add(c.glyph, c.step, c.flags);
        page->m_bShowNoteRects = c.noteRects;
        Layout();
        auto dc = NotesDC();
        page->DrawNotes(*dc);
        const tagRect box = doc.m_notation.m_notes[0].rect;
        std::vector<Mark> marks = TextsOn(*dc, page->m_lines[0].rcNotes);
        // Drop the clef of the staff line, drawn after the line's records.
        ASSERT_GE(marks.size(), 1u);
        marks.pop_back();
        for (Mark& m : marks) {
            m.x -= box.left;
            m.y -= box.bottom;
        }
        EXPECT_EQ(marks, c.marks);
    }
    // Where the range markers stand.
    doc.m_notation.ClearNotes();
    Add(GLYPH_PUNCTUM, 5);
    Add(GLYPH_PUNCTUM, -8);
    EXPECT_EQ(doc.m_notation.m_notes[0].rect.bottom, -10);
    EXPECT_EQ(doc.m_notation.m_notes[1].rect.bottom, -120);
}

// Under every clef, each pitch the staff holds, alone or as a neume's head, on the screen and on
// paper: a note on a ledger position has its ledger line through it, one hanging under the lower
// ledger position has that line above it, and no other note has one.
TEST_F(ChantPageTest, EveryPitchTheStaffHoldsDrawsTheLedgerLinesItNeeds)
{
    // The ledger lines (their segments' y) that a note with its box bottom there needs.
    const auto needs = [](int bottom) {
        if (bottom == -10 || bottom == -110)
            return std::vector<int>{bottom};
        if (bottom == -120)
            return std::vector<int>{-110};
        return std::vector<int>{};
    };
    struct Clef { int isDo, line; };
    for (const Clef clef : {Clef{1, 3}, Clef{1, 4}, Clef{1, 1}, Clef{0, 3}, Clef{0, 2}}) {
        doc.m_notation.SetClef(clef.isDo, 0, clef.line);
        const int base = CNotation::ClefBaseY(clef.line, clef.isDo);
        for (int bottom = -120; bottom <= -10; bottom += 10) {
            const int step = (bottom - base) / 10;
            // In a neume: a clivis or a pes with a head a step inside the staff's range.
            const int other = bottom == -10 ? step - 1 : step + 1;
            for (const bool inNeume : {false, true}) {
                SCOPED_TRACE(testing::Message() << "clef " << clef.isDo << clef.line << ", box bottom " << bottom
                                                << (inNeume ? ", in a neume" : ""));
                doc.m_notation.ClearNotes();
                Add(GLYPH_PUNCTUM, step);
                std::vector<int> expected = needs(bottom);
                if (inNeume) {
                    Add(GLYPH_PUNCTUM, other);
                    doc.m_notation.m_notes[0].complexPart = CP_FIRST;
                    doc.m_notation.m_notes[1].complexPart = CP_LAST;
                    const std::vector<int> more = needs(base + 10 * other);
                    expected.insert(expected.end(), more.begin(), more.end());
                }
                Layout();
                ASSERT_EQ(doc.m_notation.m_notes[0].rect.bottom, bottom);
                for (const bool screen : {false, true}) {
                    auto dc = NotesDC(screen);
                    page->DrawNotes(*dc);
                    std::vector<int> ledgers;
                    for (const Mark& m : TextsOn(*dc, page->m_lines[0].rcNotes))
                        if (m.text == C(CH_LEDGER))
                            ledgers.push_back(m.y);
                    std::sort(ledgers.begin(), ledgers.end());
                    std::sort(expected.begin(), expected.end());
                    EXPECT_EQ(ledgers, expected) << (screen ? "screen" : "paper");
                }
            }
        }
    }
}

TEST_F(ChantPageTest, PausasAreLinesAtTheirBoxesRightEdge)
{
    Add(GLYPH_PAUSA_MINIMA, 0);
    Add(GLYPH_PAUSA_MINOR, 0);
    Add(GLYPH_PAUSA_MAJOR, 0);
    Add(GLYPH_PAUSA_MAXIMA, 0);
    Layout();
    auto dc = NotesDC();
    page->DrawNotes(*dc);
    const tagRect n = page->m_lines[0].rcNotes;
    QStringList lines;
    for (const tagDcCall& c : dc->CallsOf(tagDcCall::Line)) {
        if (c.from.x() != c.to.x())
            continue; // staff lines
        lines << QStringLiteral("%1: %2..%3").arg(c.pageFrom.x() - n.left).arg(c.pageFrom.y() - n.top).arg(c.pageTo.y() - n.top);
    }
    // Boxes at 0, 20, 40, 60 (right edges 10, 30, 50, 70), top −25. The chant ends on the pausa
    // maxima, which is its final double bar: none follows at the band's end.
    EXPECT_EQ(lines.join(", "), QStringLiteral("10: -15..-35, 30: -35..-75, 50: -25..-85, 70: -25..-85, 65: -25..-85"));
    EXPECT_TRUE(dc->CallsOf(tagDcCall::Text).size() == 1); // the clef only
}

// The vertical strokes of the notes pass that are neither pausas nor bars: the joins of neumes,
// relative to the line's notes rectangle.
std::vector<tagNeumeStroke> JoinsOn(const CRecordingDC& dc, const tagLineDef& line, const CDcPen& pen)
{
    std::vector<tagNeumeStroke> out;
    for (const tagDcCall& c : dc.CallsOf(tagDcCall::Line)) {
        if (c.from.x() != c.to.x() || c.pen != pen || c.pageFrom.x() >= line.rcCustos.left)
            continue;
        out.push_back({c.pageFrom.x() - line.rcNotes.left, c.pageFrom.y() - line.rcNotes.top,
                       c.pageTo.y() - line.rcNotes.top});
    }
    return out;
}

TEST_F(ChantPageTest, NotesOfANeumeAreJoinedAndTheLongFrontEpisemaIsNoMarkInsideOne)
{
    struct Note { char glyph; int step; int part; int flags = 0; };
    struct Case {
        const char* name;
        std::vector<Note> notes;
        std::vector<tagNeumeStroke> joins; // x, and from the middle of one head to the other's
        QString frontLong;                 // what the first note's long front episema draws, and where:
                                           // in a neume nothing, the shape draws its own stem
    };
    // Default clef: step 0 has its box bottom at -50, each step 10 higher; a head's middle is 5 above.
    const int L = NF_VEPISEMA_FRONT_LONG;
    const Case cases[] = {
        {"clivis", {{'M', 2, CP_FIRST, L}, {'M', 0, CP_LAST}}, {{10, -25, -45}}, ""},
        {"clivis of a fifth", {{'M', 4, CP_FIRST, L}, {'M', 0, CP_LAST}}, {{10, -5, -45}}, ""},
        {"pes: one column, its stroke part of the shape", {{'M', 0, CP_FIRST, L}, {'M', 2, CP_LAST}}, {}, ""},
        {"torculus", {{'M', 0, CP_FIRST, L}, {'M', 2, CP_INNER}, {'M', 0, CP_LAST}},
         {{10, -45, -25}, {20, -25, -45}}, ""},
        {"quilisma and liquescent join too", {{'Y', 0, CP_FIRST}, {'M', 1, CP_INNER}, {'l', 0, CP_LAST}},
         {{10, -45, -35}, {20, -35, -45}}, ""},
        {"porrectus then a punctum", {{'c', 2, CP_FIRST}, {'M', 3, CP_LAST}}, {{10, -25, -15}}, ""},
        {"heads at one pitch touch", {{'M', 2, CP_FIRST, L}, {'M', 2, CP_LAST}}, {}, ""},
        {"climacus: rhombi stand apart", {{'M', 3, CP_FIRST, L}, {'Z', 2, CP_INNER}, {'Z', 1, CP_LAST}}, {}, ""},
        {"an accidental is not joined, the pes after it is a column", {{'D', 1, CP_FIRST}, {'M', 1, CP_INNER},
         {'M', 2, CP_LAST}}, {}, ""},
        // A pes and a clivis, centred on the four boxes (5 in), their heads at one pitch 3 apart.
        {"the shapes of a long melisma stand side by side", {{'M', 0, CP_FIRST}, {'M', 1, CP_INNER},
         {'M', 1, CP_INNER}, {'M', 0, CP_LAST}}, {{27, -35, -45}}, ""},
        {"single notes are not joined", {{'M', 0, CP_SINGLE, L}, {'M', 2, CP_SINGLE}}, {}, "r (0,-50)"},
        {"two neumes are not joined to each other", {{'M', 0, CP_FIRST}, {'M', 1, CP_LAST}, {'M', 3, CP_FIRST},
                                                      {'M', 2, CP_LAST}},
         {{40, -15, -25}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc.m_notation.ClearNotes();
        for (const Note& n : c.notes) {
            tagNoteDef r;
            r.glyph = n.glyph;
            r.step = n.step;
            r.complexPart = n.part;
            r.flags = n.flags;
            doc.m_notation.InsertNote(doc.m_notation.m_nCount, r);
        }
        Layout();
        auto dc = NotesDC();
        page->DrawNotes(*dc);
        const tagLineDef& line = page->m_lines[0];
        EXPECT_EQ(JoinsOn(*dc, line, page->m_penStaff), c.joins);
        QStringList frontLong;
        for (char ch : {CH_VEPISEMA_FRONT, CH_VEPISEMA_MARK})
            for (const tagDcCall& t : dc->TextCalls(C(ch)))
                frontLong << QStringLiteral("%1 (%2,%3)").arg(t.text).arg(t.pageFrom.x() - line.rcNotes.left)
                                 .arg(t.pageFrom.y() - line.rcNotes.top);
        EXPECT_EQ(frontLong.join(' '), c.frontLong);
    }
}

TEST_F(ChantPageTest, ANeumeBrokenAcrossLinesIsNotJoinedOverTheBreak)
{
    doc.m_settings.m_bShowMode = doc.m_settings.m_bShowInitial = 0;
    Layout();
    // A single note and a spacing that leaves room for the neume's first note only.
    doc.m_notation.m_nSpacing = page->LineCapacity(true) - 20;
    Add(GLYPH_PUNCTUM, 0);
    for (int part : {CP_FIRST, CP_LAST}) {
        tagNoteDef r;
        r.glyph = GLYPH_PUNCTUM;
        r.step = part == CP_FIRST ? 0 : 2;
        r.complexPart = part;
        doc.m_notation.InsertNote(doc.m_notation.m_nCount, r);
    }
    page->UpdateLineCount();
    ASSERT_EQ(page->m_nLines, 2);
    auto dc = NotesDC();
    page->DrawNotes(*dc);
    ASSERT_EQ(page->m_lines[1].nStripStart, doc.m_notation.m_notes[2].rect.left);
    EXPECT_TRUE(JoinsOn(*dc, page->m_lines[0], page->m_penStaff).empty());
    EXPECT_TRUE(JoinsOn(*dc, page->m_lines[1], page->m_penStaff).empty());
}

TEST_F(ChantPageTest, TheStaffEndsWithAPausaMaximaThatEndsTheChant)
{
    struct Case { std::vector<char> glyphs; bool endsAtPausa; };
    for (const Case& c : {Case{{'M', 'I'}, true}, Case{{'I', 'M'}, false}, Case{{'M', 'I', ']'}, false}}) {
        doc.m_notation.ClearNotes();
        for (char g : c.glyphs)
            Add(g, 0);
        Layout();
        auto dc = NotesDC();
        page->DrawNotes(*dc);
        const tagLineDef& l = page->m_lines[0];
        const int pausaRight = l.rcNotes.left + doc.m_notation.m_notes[c.endsAtPausa ? 1 : 0].rect.right;
        int rules = 0, finalBars = 0;
        for (const tagDcCall& line : dc->CallsOf(tagDcCall::Line)) {
            if (line.from.y() == line.to.y()) {
                ++rules;
                EXPECT_EQ(line.pageTo.x(), c.endsAtPausa ? pausaRight : l.rcStaff.right) << c.glyphs.size();
            } else {
                finalBars += line.pageFrom.x() >= l.rcCustos.left;
            }
        }
        EXPECT_EQ(rules, 4);
        EXPECT_EQ(finalBars, c.endsAtPausa ? 0 : 2);
        EXPECT_EQ(dc->TextCalls(C('B')).size(), 1u); // the clef is drawn either way
    }
}

TEST_F(ChantPageTest, OpeningClefAndItsFlat)
{
    struct Case { int isDo, flat, line; QStringList expected; };
    const Case cases[] = {
        {1, 0, 3, {"B (0,-60)"}},
        {1, 1, 4, {"B (0,-40)", "D (13,-40)"}},
        {0, 1, 3, {"C (0,-60)", "D (26,-20)"}},
        {0, 1, 2, {"C (0,-80)", "D (26,-40)"}},
        {0, 0, 2, {"C (0,-80)"}},
    };
    for (const Case& c : cases) {
        doc.m_notation.SetClef(c.isDo, c.flat, c.line);
        Layout();
        auto dc = NotesDC();
        const tagRect clef = page->m_lines[0].rcClef;
        page->DrawLineClef(*dc, clef);
        QStringList got;
        for (const tagDcCall& t : dc->CallsOf(tagDcCall::Text))
            got << QStringLiteral("%1 (%2,%3)").arg(t.text).arg(t.pageFrom.x() - clef.left).arg(t.pageFrom.y() - clef.top);
        EXPECT_EQ(got, c.expected) << c.isDo << c.flat << c.line;
    }
    // Under either clef on any line the flat stands where the store puts a note on te, the B
    // under middle C (step -1); the notes share the staff band's top with the clef.
    for (int isDo : {1, 0}) {
        for (int line = 1; line <= 4; ++line) {
            doc.m_notation.SetClef(isDo, 1, line);
            Layout();
            auto dc = NotesDC();
            const tagRect clef = page->m_lines[0].rcClef;
            ASSERT_EQ(clef.top, page->m_lines[0].rcNotes.top);
            page->DrawLineClef(*dc, clef);
            const std::vector<tagDcCall> texts = dc->CallsOf(tagDcCall::Text);
            ASSERT_EQ(texts.size(), 2u);
            EXPECT_EQ(texts[1].pageFrom.y() - clef.top, CNotation::ClefBaseY(line, isDo) - 10)
                << (isDo ? "Do" : "Fa") << " clef on line " << line;
        }
    }
}
