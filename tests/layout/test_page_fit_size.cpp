// The note size at which a chant stands on its first page, its texts scaled with the notes.
#include "ChantPage.h"
#include "NMADoc.h"
#include "PageFit.h"

#include <gtest/gtest.h>

using namespace neumora;

namespace {

bool FitsOnePage(CNMADoc& doc)
{
    CChantPage page(&doc);
    page.LayoutPage();
    return page.m_nLines > 0 && page.PageCount() == 1 && page.NotesBeyondPage() == 0;
}

} // namespace

TEST(PageFitSize, TheLargestWholePointSizeAtWhichTheChantFitsItsFirstPage)
{
    struct Case {
        const char* what;
        int records, width, height;
        int size;
    };
    const Case cases[] = {
        {"an antiphon grows", 100, 850, 1100, 340},
        {"a longer chant shrinks", 300, 850, 1100, 220},
        {"a small page", 100, 400, 600, 130},
        {"fits nowhere from 8 points up", MAX_NOTES, 300, 400, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CNMADoc doc;
        doc.m_settings.m_nPageWidth = c.width;
        doc.m_settings.m_nPageHeight = c.height;
        for (int i = 0; i < c.records; ++i)
            doc.m_notation.AddNote(i, GLYPH_PUNCTUM, 0, i % 7 - 3);
        const int size = LargestNoteSizeOnOnePage(doc);
        EXPECT_EQ(size, c.size);
        if (size == 0)
            continue;
        // It fits there, and a point more does not.
        CNMADoc at;
        at.CopyContentFrom(doc);
        ScaleToNoteSize(at, size);
        EXPECT_TRUE(FitsOnePage(at));
        if (size < 720) {
            at.CopyContentFrom(doc);
            ScaleToNoteSize(at, size + 10);
            EXPECT_FALSE(FitsOnePage(at));
        }
    }
}

TEST(PageFitSize, TextsKeepTheirProportionToTheNotes)
{
    CNMADoc doc; // 30-point notes, title 16, lyrics 12, initial 40, mode 10
    ScaleToNoteSize(doc, 210);
    EXPECT_EQ(doc.m_settings.m_nNoteSize, 210);
    EXPECT_EQ(doc.m_settings.m_nTitleSize, 112);
    EXPECT_EQ(doc.m_settings.m_nLyricsSize, 84);
    EXPECT_EQ(doc.m_settings.m_nInitialSize, 280);
    EXPECT_EQ(doc.m_settings.m_nModeSize, 70);
    // A note font of no size scales from 1.
    doc.m_settings.m_nNoteSize = 0;
    ScaleToNoteSize(doc, 100);
    EXPECT_EQ(doc.m_settings.m_nLyricsSize, 8400);
}
