// The notes pass and the drawing pass, checked through the calls they make on a recording context.
#include "ChantGlyphs.h"
#include "ChantPageFixture.h"
#include "InfoDC.h"
#include "NeumeStrokes.h"
#include "PainterDC.h"

#include <QImage>
#include <QPainter>
#include <QStringList>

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

QString C(char code) { return ChantChar(code); }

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
    doc.m_nNoteSize = 600; // "M" twice as wide: twice the unit, half the layout units on the page
    Layout();
    EXPECT_EQ(page->NoteScale(), 20);
    EXPECT_EQ(page->m_metrics.pageWidth, 425);
    EXPECT_EQ(page->m_fontTitle.height, 10);

    doc.m_nNoteSize = 0; // a font of no size still lays out, with the smallest unit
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
    doc.m_bShowMode = doc.m_bShowInitial = 0;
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

// Two punctums with a spacing that puts the second one's right edge at the first line's end + over.
class LineBreakTest : public ChantPageTest {
protected:
    void Build(int over, int secondStep)
    {
        doc.m_bShowMode = doc.m_bShowInitial = 0;
        Layout();
        const int c1 = page->LineCapacity(true);
        doc.m_notation.m_nSpacing = c1 - 20 + over;
        Add(GLYPH_PUNCTUM, 0);
        Add(GLYPH_PUNCTUM, secondStep);
        page->UpdateLineCount();
        dc = NotesDC();
        page->DrawNotes(*dc);
    }
    std::unique_ptr<CRecordingDC> dc;
};

TEST_F(LineBreakTest, ARecordEndingAtTheLineEndStaysOnIt)
{
    Build(0, 0);
    ASSERT_EQ(page->m_nLines, 1);
    EXPECT_EQ(page->NotesOnPage(), 2);
    const tagLineDef& l = page->m_lines[0];
    EXPECT_EQ(l.nStripStart, 0);
    EXPECT_EQ(l.nStripEnd, l.nCapacity - 10);
    const auto ms = dc->TextCalls(C('M'));
    ASSERT_EQ(ms.size(), 2u);
    EXPECT_EQ(ms[1].pageFrom, QPoint(l.rcNotes.left + l.nCapacity - 10, l.rcNotes.top - 50));
    EXPECT_EQ(dc->CallsOf(tagDcCall::Line).size(), 4u + 2u); // staff and final double bar
}

TEST_F(LineBreakTest, OneUnitPastMovesToTheNextLineWithItsCustos)
{
    struct Case { int step; QString custos; int dy; };
    // Box bottom −50 (top −40): code 5, the low custos at t − 25; bottom −10 (top 0): code 1, the high
    // custos at t + 15.
    for (const Case& c : {Case{0, C(CH_CUSTOS_LOW), -25}, Case{4, C(CH_CUSTOS_HIGH), 15}}) {
        doc.m_notation.ClearNotes();
        Build(1, c.step);
        ASSERT_EQ(page->m_nLines, 2);
        const tagLineDef& l0 = page->m_lines[0];
        const tagLineDef& l1 = page->m_lines[1];
        const int secondLeft = doc.m_notation.m_notes[1].rect.left;
        EXPECT_EQ(l0.nStripEnd, secondLeft);
        EXPECT_EQ(l1.nStripStart, secondLeft);
        EXPECT_EQ(l1.nStripEnd, secondLeft);

        const auto custos = dc->TextCalls(c.custos);
        ASSERT_EQ(custos.size(), 1u) << c.step;
        EXPECT_EQ(custos[0].pageFrom, QPoint(l0.rcCustos.right - 5, l0.rcCustos.top + c.dy));
        const auto ms = dc->TextCalls(C('M'));
        ASSERT_EQ(ms.size(), 2u);
        EXPECT_EQ(ms[1].pageFrom.x(), l1.rcNotes.left); // at the start of the second line
        EXPECT_EQ(ms[1].pageFrom.y(), l1.rcNotes.top + doc.m_notation.m_notes[1].rect.bottom);
        // Each line has its staff and clef; only the second ends with the double bar.
        EXPECT_EQ(dc->TextCalls(C('B')).size(), 2u);
        EXPECT_EQ(dc->CallsOf(tagDcCall::Line).size(), 8u + 2u);
    }
}

TEST_F(LineBreakTest, TheCustosPointsAtTheNextNoteNotAtAPausaOrClef)
{
    struct Case { std::vector<char> after; int custosDy; }; // none: no custos and no bar either
    // What follows the punctum that ends the first line; the note after them is at step 4 (box top 0:
    // the high custos at t + 15).
    const Case cases[] = {{{'G', 'M'}, 15}, {{'I', ']', 'D', 'M'}, 15}, {{'B', 'M'}, 15}, {{'I'}, 0}, {{'F', ']'}, 0}};
    for (const Case& c : cases) {
        doc.m_notation.ClearNotes();
        doc.m_bShowMode = doc.m_bShowInitial = 0;
        Layout();
        doc.m_notation.m_nSpacing = page->LineCapacity(true) - 20 + 1;
        Add(GLYPH_PUNCTUM, 0);
        for (char g : c.after)
            Add(g, 4);
        page->UpdateLineCount();
        dc = NotesDC();
        page->DrawNotes(*dc);
        // Each record after the first stands on a line of its own at this spacing.
        ASSERT_GE(page->m_nLines, 2);
        const tagLineDef& l0 = page->m_lines[0];
        ASSERT_EQ(l0.nStripEnd, doc.m_notation.m_notes[1].rect.left) << c.after.size();
        std::vector<tagDcCall> inCustosArea;
        for (const tagDcCall& call : dc->Calls())
            if (call.pageFrom.x() >= l0.rcCustos.left && call.pageFrom.y() <= l0.rcStaff.top + 30 &&
                call.pageFrom.y() >= l0.rcStaff.bottom - 30 && call.kind != tagDcCall::Line)
                inCustosArea.push_back(call);
        if (c.custosDy) {
            ASSERT_EQ(inCustosArea.size(), 1u) << c.after.size();
            EXPECT_EQ(inCustosArea[0].text, C(CH_CUSTOS_HIGH));
            EXPECT_EQ(inCustosArea[0].pageFrom, QPoint(l0.rcCustos.right - 5, l0.rcCustos.top + c.custosDy));
        } else {
            EXPECT_TRUE(inCustosArea.empty()) << c.after.size();
        }
        // Never a bar in the first line's custos area: only the last line has the final one.
        for (const tagDcCall& call : dc->CallsOf(tagDcCall::Line))
            EXPECT_FALSE(call.from.x() == call.to.x() && call.pageFrom.x() >= l0.rcCustos.left &&
                         call.pageFrom.y() <= l0.rcStaff.top && call.pageFrom.y() >= l0.rcStaff.bottom);
    }
}

TEST_F(ChantPageTest, AStripLongerThanAPageGoesOnOnTheNextPage)
{
    for (int i = 0; i < 400; ++i)
        Add(GLYPH_PUNCTUM, i % 7 - 3, NF_DOT);
    Layout();
    ASSERT_EQ(page->PageCount(), 3);
    int first = 0, end = 0, first2 = 0, end2 = 0;
    page->LinesOfPage(1, first2, end2);
    page->LinesOfPage(0, first, end);
    const tagLineDef& last = page->m_lines[end - 1];
    const tagLineDef& next = page->m_lines[end];

    // Page 1 draws its own records and closes its last line with the custos of page 2's first note.
    auto dc = NotesDC();
    page->DrawNotes(*dc, 0);
    EXPECT_EQ(static_cast<int>(dc->TextCalls(C('M')).size()), last.nEndNote);
    EXPECT_EQ(doc.m_notation.m_notes[last.nEndNote].rect.left, last.nStripEnd);
    EXPECT_EQ(next.nFirstNote, last.nEndNote);
    const tagDcCall& custos = dc->Calls().back();
    EXPECT_EQ(custos.kind, tagDcCall::Text);
    EXPECT_EQ(custos.pageFrom.x(), last.rcCustos.right - 5);
    EXPECT_EQ(dc->GetWindowOrg(), QPoint(0, 0));

    // Page 2 printed alone: its records at their places below its own top edge.
    auto print = NotesDC();
    page->DrawPage(*print, nullptr, 1);
    EXPECT_EQ(static_cast<int>(print->TextCalls(C('M')).size()), page->m_lines[end2 - 1].nEndNote - last.nEndNote);
    const tagDcCall firstOnPage2 = print->TextCalls(C('M')).front();
    const tagNoteDef& note = doc.m_notation.m_notes[next.nFirstNote];
    EXPECT_EQ(firstOnPage2.pageFrom, QPoint(next.rcNotes.left, next.rcNotes.top - page->PageTop(1) + note.rect.bottom));
    EXPECT_EQ(print->GetWindowOrg(), QPoint(0, 0));

    // The desk draws them all where the pages lie.
    auto desk = NotesDC(true);
    page->DrawPages(*desk);
    EXPECT_EQ(static_cast<int>(desk->TextCalls(C('M')).size()), 400);
    EXPECT_EQ(page->NotesOnPage(), 400);
}

TEST_F(ChantPageTest, AnEmptyLineTheCountAddsMakesNoPage)
{
    // A line holds the gap past its end, so the count reckoned from the capacities can be one too
    // many: 151 dotted notes fill page 1 that way. The empty line stays for the insertion point's
    // length, on no page that shows or prints.
    for (int n = 0; n < 151; ++n)
        Add(GLYPH_PUNCTUM, n % 7 - 3, NF_DOT);
    Layout();
    ASSERT_EQ(page->LinesNeeded(doc.m_notation.GetEndX()), 6);
    EXPECT_EQ(page->LinesShown(), 5);
    EXPECT_EQ(page->PageCount(), 1);
    EXPECT_EQ(page->NotesBeyondPage(), 0);
    EXPECT_GE(page->GetLaidOutLength(), doc.m_notation.GetEndX());
}

TEST_F(ChantPageTest, NoLineNoDrawing)
{
    doc.m_nPageHeight = 150; // not even one staff band fits
    Layout();
    ASSERT_EQ(page->m_nLines, 0);
    Add(GLYPH_PUNCTUM, 0);
    EXPECT_EQ(page->NotesOnPage(), 0);
    auto dc = NotesDC();
    page->DrawPage(*dc);
    EXPECT_TRUE(dc->Calls().empty()) << dc->Dump().toStdString();
}

TEST_F(ChantPageTest, ScreenPassDrawsFrameAndOverlaysAndEveryPassInvertsTheSelection)
{
    Add(GLYPH_PUNCTUM, 0);
    Layout();
    page->m_bShowGrid = page->m_bShowStaffRects = page->m_bShowOrigins = 1;
    const tagRect band{200, -120, 260, -240};

    CRecordingDC screen(96, true);
    page->PrepareDC(screen);
    page->DrawPage(screen, &band);
    const auto& calls = screen.Calls();
    // The frame: two shadows, then its outline.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0].ToString(), "Fill (0,-1103,853,-1100) #dcdcdc");
    EXPECT_EQ(calls[1].ToString(), "Fill (850,0,853,-1100) #dcdcdc");
    // The grid: 86 vertical and 110 horizontal lines in the grid pen.
    int grid = 0, crosses = 0;
    for (const tagDcCall& c : calls) {
        grid += c.kind == tagDcCall::Line && c.pen == page->m_penGrid;
        crosses += c.kind == tagDcCall::Line && c.pen == page->m_penOrigin;
    }
    EXPECT_EQ(grid, 86 + 110);
    EXPECT_EQ(crosses, 2 * (3 + 3)); // title, mode, initial; lyric, line and notes of the one line
    // The band is inverted after the last note and before the origin crosses.
    size_t invert = 0, lastNote = 0, firstCross = calls.size();
    for (size_t i = 0; i < calls.size(); ++i) {
        if (calls[i].kind == tagDcCall::Invert)
            invert = i;
        if (calls[i].kind == tagDcCall::Text && calls[i].text == C('M'))
            lastNote = i;
        if (calls[i].pen == page->m_penOrigin && firstCross == calls.size())
            firstCross = i;
    }
    EXPECT_GT(invert, lastNote);
    EXPECT_LT(invert, firstCross);
    EXPECT_EQ(calls[invert].pageRect, (CDcRect{200, -120, 260, -240}));

    // Any other device: the chant and the inverted band, no frame, no overlays.
    CRecordingDC print(600, false);
    page->PrepareDC(print);
    page->DrawPage(print, &band);
    for (const tagDcCall& c : print.Calls()) {
        EXPECT_NE(c.kind, tagDcCall::Fill);
        EXPECT_NE(c.pen, page->m_penGrid);
        EXPECT_NE(c.pen, page->m_penOrigin);
    }
    EXPECT_EQ(print.CallsOf(tagDcCall::Invert).size(), 1u);
    EXPECT_EQ(print.TextCalls(C('M')).size(), 1u);
    // The pass leaves the context as it found it.
    EXPECT_EQ(print.GetWindowOrg(), QPoint(0, 0));
    EXPECT_EQ(print.GetTextAlign(), TA_LEFT | TA_TOP);
    EXPECT_EQ(print.GetBkMode(), OPAQUE);
    EXPECT_EQ(print.GetFont(), CDcFont{});
}

TEST_F(ChantPageTest, ChantFontMeasuresAsTheLayoutExpects)
{
    CInfoDC plain;
    plain.SelectFont(CDcFont{QStringLiteral("QX Chant"), -40, true});
    EXPECT_EQ(plain.GetTextExtent(C(GLYPH_PUNCTUM)).width(), 10);
    plain.SelectFont(CDcFont{QStringLiteral("QX Chant"), 39, true});
    // Character 0 and the backslash are real glyphs with ink.
    EXPECT_GT(plain.GetGlyphBlackBox(0).width(), 0);
    EXPECT_GT(plain.GetGlyphBlackBox(u'\\').height(), 0);
    EXPECT_EQ(plain.GetGlyphBlackBox(u']'), QSize(0, 0));
}

// On paper the page draws its four texts itself, from the document, in the layout fonts: top at the
// rectangle's top, left-aligned, or right-aligned for the mode and the initial letter (in capitals).
TEST_F(ChantPageTest, PaperGetsTheTextsFromTheDocument)
{
    for (int i = 0; i < 100; ++i)
        Add(GLYPH_PUNCTUM, 0);
    doc.m_notation.m_strTitle = "Kyrie";
    doc.m_notation.m_strInitial = "k";
    doc.m_notation.m_strLyrics = "Ky-ri-e\n"; // the second line shows the editors' placeholder
    Layout();
    ASSERT_GE(page->m_nLines, 2);
    CRecordingDC print(600, false);
    page->PrepareDC(print);
    page->DrawPage(print);

    const tagLineDef& l0 = page->m_lines[0];
    const struct {
        QString text;
        QPoint at;
        int align;
        CDcFont font;
    } expected[] = {
        {"Kyrie", {l0.rcTitle.left, l0.rcTitle.top}, TA_LEFT | TA_TOP, page->m_fontTitle},
        {"K", {l0.rcInitial.right, l0.rcInitial.top}, TA_RIGHT | TA_TOP, page->m_fontInitial},
        {"VIII a", {l0.rcMode.right, l0.rcMode.top}, TA_RIGHT | TA_TOP, page->m_fontMode},
        {"Ky-ri-e", {l0.rcLyric.left, l0.rcLyric.top}, TA_LEFT | TA_TOP, page->m_fontLyric},
        {"Lyric", {page->m_lines[1].rcLyric.left, page->m_lines[1].rcLyric.top}, TA_LEFT | TA_TOP, page->m_fontLyric},
    };
    for (const auto& e : expected) {
        const auto calls = print.TextCalls(e.text);
        ASSERT_FALSE(calls.empty()) << e.text.toStdString();
        EXPECT_EQ(calls[0].pageFrom, e.at) << e.text.toStdString();
        EXPECT_EQ(calls[0].textAlign, e.align) << e.text.toStdString();
        EXPECT_EQ(calls[0].font, e.font) << e.text.toStdString();
    }
    EXPECT_EQ(print.TextCalls("Kyrie").size(), 1u);
    EXPECT_EQ(print.TextCalls("Lyric").size(), size_t(page->m_nLines - 1));

    // The screen leaves the texts to the editors.
    CRecordingDC screen(96, true);
    page->PrepareDC(screen);
    page->DrawPage(screen);
    EXPECT_TRUE(screen.TextCalls("Kyrie").empty());
}

// A paint of part of the page skips the lines out of that part, and shows there what a paint of the
// whole page shows.
TEST_F(ChantPageTest, APartialPaintShowsWhatTheWholePaintShows)
{
    for (int i = 0; i < 400; ++i)
        Add(i % 7 == 3 ? GLYPH_PAUSA_MAJOR : GLYPH_PUNCTUM, i % 13 - 7, i % 5 == 0 ? NF_DOT | NF_EPISEMA_UPPER : 0);
    Layout();
    ASSERT_GE(page->m_nLines, 4);
    const QSize size = page->PageSizeOnDevice(96, 96);
    const auto paint = [&](const QRect& part) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        CPainterDC dc(painter, true);
        page->PrepareDC(dc);
        if (!part.isNull()) {
            painter.setClipRect(part);
            dc.SetClipBox(part);
        }
        page->DrawPage(dc);
        return image;
    };
    const QImage whole = paint({});
    CRecordingDC probe(96, true);
    page->PrepareDC(probe);
    page->ApplyNoteFontScale(probe);
    // Bands that cut through a staff, run between two, and hold the bottom line's low notes.
    for (int line : {1, 2, 3}) {
        const tagLineDef& l = page->m_lines[line];
        const int top = probe.LPtoDP(QPoint(0, l.rcStaff.top + 40)).y();
        const int bottom = probe.LPtoDP(QPoint(0, l.rcStaff.bottom - 40)).y();
        const QRect part(0, top, size.width(), bottom - top);
        EXPECT_EQ(paint(part).copy(part), whole.copy(part)) << line;
        const QRect thin(0, (top + bottom) / 2, size.width(), 3);
        EXPECT_EQ(paint(thin).copy(thin), whole.copy(thin)) << line;
    }
}
