/*
 * Checks the document object on its own: the values it starts with, how a changed notation reaches
 * the layout and the modified flag, and how an embedded object gets its page. The tests set public
 * members directly and then call the method under test. Signals are counted with QSignalSpy, which
 * has to be attached before the call that emits them.
 */
#include "NMADoc.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

TEST(Document, ConstructorDefaults)
{
    CNMADoc doc;
    const tagDocSettings& s = doc.m_settings;
    EXPECT_EQ(s.m_nPageWidth, 850);
    EXPECT_EQ(s.m_nPageHeight, 1100);
    EXPECT_EQ(s.m_nPaperSize, 18);
    EXPECT_EQ(s.m_nOrientation, 1);
    EXPECT_EQ(s.m_rcMargins, (tagRect{100, 100, 100, 100}));
    EXPECT_EQ(s.m_strNoteFace, "QX Chant");
    for (const QString* face : {&s.m_strTitleFace, &s.m_strLyricsFace, &s.m_strInitialFace, &s.m_strModeFace})
        EXPECT_EQ(*face, "Arial");
    EXPECT_EQ((std::array{s.m_nNoteSize, s.m_nTitleSize, s.m_nLyricsSize, s.m_nInitialSize, s.m_nModeSize}),
        (std::array{300, 160, 120, 400, 100}));
    EXPECT_EQ((std::array{s.m_bShowTitle, s.m_bShowMode, s.m_bShowInitial, s.m_bShowLyrics}), (std::array{1, 1, 1, 1}));
    EXPECT_EQ(doc.m_bInitialised, 0);
    EXPECT_EQ(doc.m_notation.m_strTitle, "Title");
    EXPECT_FALSE(doc.IsModified());
    EXPECT_FALSE(doc.IsEmbedded());
}

TEST(Document, NotationChangedLaysOutAndMarksModifiedOnce)
{
    CNMADoc doc;
    QSignalSpy spy(&doc, &CNMADoc::modifiedChanged);
    doc.m_notation.m_notes[0].glyph = GLYPH_PUNCTUM;
    doc.m_notation.m_notes[0].step = 5;
    doc.m_notation.m_nCount = 1;
    doc.NotationChanged();
    // The document is already modified by now, so this call must not emit again; the count below
    // stays at one.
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
    // The small page without margins and the request to hide the window need both conditions:
    // embedded, and not yet initialised.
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
        // The first call has set m_bInitialised, so the second must leave the page alone and ask
        // for nothing more.
        doc.InitEmbeddedPage();
        EXPECT_EQ(doc.m_settings.m_nPageWidth, c.width);
        EXPECT_EQ(doc.m_settings.m_nPageHeight, c.height);
        EXPECT_EQ(doc.m_settings.m_rcMargins, (tagRect{c.margin, c.margin, c.margin, c.margin}));
        EXPECT_EQ(doc.m_bInitialised, 1);
        EXPECT_EQ(spy.count(), c.hides);
    }
}

} // namespace
