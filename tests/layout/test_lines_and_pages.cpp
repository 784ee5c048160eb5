// Line breaks and pages: where a record goes when a line is full, its custos, and the page a strip reaches.
#include "ChantGlyphs.h"
#include "ChantPageFixture.h"

namespace {

QString C(char code) { return neumora::ChantChar(code); }

} // namespace

// Two punctums with a spacing that puts the second one's right edge at the first line's end + over.
class LineBreakTest : public ChantPageTest {
protected:
    void Build(int over, int secondStep)
    {
        doc.m_settings.m_bShowMode = doc.m_settings.m_bShowInitial = 0;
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
        doc.m_settings.m_bShowMode = doc.m_settings.m_bShowInitial = 0;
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
    doc.m_settings.m_nPageHeight = 150; // not even one staff band fits
    Layout();
    ASSERT_EQ(page->m_nLines, 0);
    Add(GLYPH_PUNCTUM, 0);
    EXPECT_EQ(page->NotesOnPage(), 0);
    auto dc = NotesDC();
    page->DrawPage(*dc);
    EXPECT_TRUE(dc->Calls().empty()) << dc->Dump().toStdString();
}
