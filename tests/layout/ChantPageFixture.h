#pragma once
// A document and its page laid out with the real chant font, and a recording context prepared like
// a 96-dpi screen's, for checking drawing passes call by call.
#include "ChantPage.h"
#include "NMADoc.h"
#include "RecordingDC.h"

#include <gtest/gtest.h>

#include <memory>

class ChantPageTest : public ::testing::Test {
protected:
    void SetUp() override { page = std::make_unique<CChantPage>(&doc); }

    // Lays the page out afresh, as a full layout does.
    void Layout()
    {
        page->RemoveAllLines();
        page->LayoutPage();
    }

    // A context ready for the notes pass: the view mapping, the note-font scale and the chant font.
    std::unique_ptr<CRecordingDC> NotesDC(bool screen = false)
    {
        auto dc = std::make_unique<CRecordingDC>(96, screen);
        page->PrepareDC(*dc);
        page->ApplyNoteFontScale(*dc);
        dc->SelectFont(page->m_fontChant);
        dc->SetTextAlign(TA_BASELINE);
        dc->SetBkMode(TRANSPARENT);
        return dc;
    }

    void Add(char glyph, int step, int flags = 0)
    {
        doc.m_notation.AddNote(doc.m_notation.m_nCount, glyph, flags, step);
    }

    CNMADoc doc;
    std::unique_ptr<CChantPage> page;
};
