/*
 * Checks the document object without any stream: what a new one holds, how a change to its
 * notation reaches the layout and the modified flag, and when its page is shrunk for embedding.
 * The signals are counted with QSignalSpy, which records them as they are emitted, so no event
 * loop has to run. m_bInitialised decides the embedding case: it starts at 0, and InitEmbeddedPage
 * resizes only an embedded document that still has it at 0.
 */
#include "NMADoc.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

TEST(Document, ConstructorDefaults)
{
    CNMADoc doc;
    EXPECT_EQ(doc.m_nPageWidth, 850);
    EXPECT_EQ(doc.m_nPageHeight, 1100);
    EXPECT_EQ(doc.m_nPaperSize, 18);
    EXPECT_EQ(doc.m_nOrientation, 1);
    EXPECT_EQ(doc.m_rcMargins, (tagRect{100, 100, 100, 100}));
    EXPECT_EQ(doc.m_strNoteFace, "QX Chant");
    for (const QString* face : {&doc.m_strTitleFace, &doc.m_strLyricsFace, &doc.m_strInitialFace,
                                &doc.m_strModeFace})
        EXPECT_EQ(*face, "Arial");
    EXPECT_EQ((std::array{doc.m_nNoteSize, doc.m_nTitleSize, doc.m_nLyricsSize, doc.m_nInitialSize,
                          doc.m_nModeSize}),
              (std::array{300, 160, 120, 400, 100}));
    EXPECT_EQ((std::array{doc.m_bShowTitle, doc.m_bShowMode, doc.m_bShowInitial, doc.m_bShowLyrics}),
              (std::array{1, 1, 1, 1}));
    EXPECT_EQ(doc.m_bInitialised, 0);
    EXPECT_EQ(doc.m_notation.m_strTitle, "Title");
    EXPECT_FALSE(doc.IsModified());
    EXPECT_FALSE(doc.IsEmbedded());
}

TEST(Document, NotationChangedLaysOutAndMarksModifiedOnce)
{
    CNMADoc doc;
    QSignalSpy spy(&doc, &CNMADoc::modifiedChanged);
    // Written straight into the store, so the note has no layout until NotationChanged runs; step
    // 5 then earns NF_ABOVE.
    doc.m_notation.m_notes[0].glyph = GLYPH_PUNCTUM;
    doc.m_notation.m_notes[0].step = 5;
    doc.m_notation.m_nCount = 1;
    doc.NotationChanged();
    doc.NotationChanged();
    EXPECT_EQ(doc.m_notation.m_notes[0].flags, NF_ABOVE);
    EXPECT_TRUE(doc.IsModified());
    ASSERT_EQ(spy.count(), 1);
    EXPECT_TRUE(spy.at(0).at(0).toBool());
    doc.SetModifiedFlag(false);
    EXPECT_EQ(spy.count(), 2);
}

TEST(Document, InitEmbeddedPage)
{
    struct { bool embedded; int initialised; int width, height, margin; int hides; } cases[] = {
        {true, 0, 350, 500, 0, 1},     // a new embedded object
        {true, 1, 850, 1100, 100, 0},  // loaded from the container: keeps its page
        {false, 0, 850, 1100, 100, 0}, // a document in its own window
    };
    for (const auto& c : cases) {
        CNMADoc doc;
        doc.SetEmbedded(c.embedded);
        doc.m_bInitialised = c.initialised;
        QSignalSpy spy(&doc, &CNMADoc::hideMainWindowRequested);
        doc.InitEmbeddedPage();
        // The second call finds m_bInitialised at 1, so it must neither resize the page nor ask
        // again for the window to be hidden.
        doc.InitEmbeddedPage();
        EXPECT_EQ(doc.m_nPageWidth, c.width);
        EXPECT_EQ(doc.m_nPageHeight, c.height);
        EXPECT_EQ(doc.m_rcMargins, (tagRect{c.margin, c.margin, c.margin, c.margin}));
        EXPECT_EQ(doc.m_bInitialised, 1);
        EXPECT_EQ(spy.count(), c.hides);
    }
}

} // namespace
