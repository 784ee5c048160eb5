// The texts on a chant view: which editors each staff line gets, their fonts, the lyrics spread
// over the lines and gathered back, typing into them, and their text drawn into print and export.
#include "RecordingDC.h"
#include "ViewTextFixture.h"

#include <QApplication>
#include <QPointer>
#include <QScrollBar>

namespace {

TEST_F(ViewTextTest, EditorsOfEachLineInStyleWithTheirTexts)
{
    doc.m_notation.m_strTitle = "Puer natus est";
    doc.m_notation.m_strMode = "VII";
    doc.m_notation.m_strInitial = "p";
    OpenWithLines(3);
    ASSERT_EQ(view->Page().m_nLines, 3);

    struct Case { CMetaEdit* pEdit; tagRect rect; unsigned style; QString text; CDcFont layout; };
    const Case cases[] = {
        {Text(TEXT_TITLE), First().rcTitle, 0, "Puer natus est", view->Page().m_fontTitle},
        {Text(TEXT_MODE), view->Page().TextArea(0, TEXT_MODE), ES_RIGHT, "VII", view->Page().m_fontMode},
        {Text(TEXT_INITIAL), First().rcInitial, ES_RIGHT | ES_UPPERCASE, "P", view->Page().m_fontInitial},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.pEdit, nullptr);
        EXPECT_EQ(c.pEdit->GetLogicalRect(), c.rect);
        EXPECT_EQ(c.pEdit->GetStyle(), c.style);
        EXPECT_EQ(c.pEdit->GetText(), c.text);
        EXPECT_EQ(c.pEdit->GetLayoutFont(), c.layout);
        EXPECT_EQ(c.pEdit->parentWidget(), view->viewport());
        EXPECT_EQ(c.pEdit->alignment() & Qt::AlignRight, (c.style & ES_RIGHT) ? Qt::AlignRight : 0);
    }
    // The mode marking may use the whole column left of the staff, whatever its text was at the
    // layout; a lyric line may reach the end of its staff.
    const tagRect modeArea = view->Page().TextArea(0, TEXT_MODE);
    EXPECT_EQ(modeArea.left, First().rcLine.left);
    EXPECT_EQ(modeArea.right, First().rcMode.right);
    EXPECT_LT(modeArea.left, First().rcMode.left);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(Lyric(i), nullptr);
        const tagLineDef& line = view->Page().m_lines[i];
        EXPECT_EQ(Lyric(i)->GetLogicalRect(),
                  (tagRect{line.rcLyric.left, line.rcLyric.top, line.rcStaff.right, line.rcLyric.bottom}));
        EXPECT_EQ(Lyric(i)->GetStyle(), unsigned(ES_AUTOHSCROLL));
        EXPECT_EQ(Lyric(i)->GetText(), "Lyric");
        if (i > 0) {
            EXPECT_FALSE(view->TextFields().Edit(i, TEXT_TITLE) || view->TextFields().Edit(i, TEXT_MODE)
                         || view->TextFields().Edit(i, TEXT_INITIAL));
        }
    }
    EXPECT_FALSE(doc.IsModified());
    // A removed line takes its editor with it.
    QPointer<CMetaEdit> pLast = Lyric(2);
    GrowTo(2);
    EXPECT_TRUE(pLast.isNull());
    EXPECT_EQ(view->TextFields().Edit(2, TEXT_LYRIC), nullptr);
}

TEST_F(ViewTextTest, TextFontsFollowTheSettingsAndTheNoteSize)
{
    struct Case { int noteSize; int title, lyric, initial, mode; };
    for (const Case c : {Case{300, 20, 15, 52, 13}, Case{600, 10, 7, 26, 6}}) {
        doc.m_settings.m_nNoteSize = c.noteSize;
        Open();
        EXPECT_EQ(view->Page().m_fontTitle, (CDcFont{"Arial", c.title}));
        EXPECT_EQ(view->Page().m_fontLyric, (CDcFont{"Arial", c.lyric}));
        EXPECT_EQ(view->Page().m_fontInitial, (CDcFont{"Arial", c.initial}));
        EXPECT_EQ(view->Page().m_fontMode, (CDcFont{"Arial", c.mode}));
        // Screen fonts: the point size in 96-dpi pixels, whatever the note size.
        EXPECT_EQ(view->Page().m_fontTitleScreen, (CDcFont{"Arial", -21}));
        EXPECT_EQ(view->Page().m_fontLyricScreen, (CDcFont{"Arial", -16}));
        EXPECT_EQ(view->Page().m_fontInitialScreen, (CDcFont{"Arial", -53}));
        EXPECT_EQ(view->Page().m_fontModeScreen, (CDcFont{"Arial", -13}));
        // The editors are handed both, and show the layout font: the one that prints.
        EXPECT_EQ(Text(TEXT_TITLE)->GetScreenFont(), view->Page().m_fontTitleScreen);
        EXPECT_EQ(Text(TEXT_TITLE)->GetLayoutFont(), view->Page().m_fontTitle);
        EXPECT_EQ(Text(TEXT_INITIAL)->GetLayoutFont(), view->Page().m_fontInitial);
    }
}

TEST(LyricLine, PiecesBetweenLineFeeds)
{
    const QString lyrics = "Ky\n\nri\ne";
    EXPECT_EQ(CChantPage::LyricLine(lyrics, 0), "Ky");
    EXPECT_EQ(CChantPage::LyricLine(lyrics, 1), "");
    EXPECT_EQ(CChantPage::LyricLine(lyrics, 2), "ri");
    EXPECT_EQ(CChantPage::LyricLine(lyrics, 3), "e");
    EXPECT_EQ(CChantPage::LyricLine(lyrics, 4), std::nullopt);
    EXPECT_EQ(CChantPage::LyricLine("a\n", 1), std::nullopt);
    EXPECT_EQ(CChantPage::LyricLine("", 0), std::nullopt);
}

TEST_F(ViewTextTest, LyricsSpreadOverTheLinesAndGatheredBack)
{
    // committed: after "X" went into the third line's editor.
    struct Case { QString stored; QStringList shown; QString committed; };
    const Case cases[] = {
        // Two lines on three staves: the third shows its placeholder until typed in.
        {"Kyrie\neleison\n", {"Kyrie", "eleison", "Lyric"}, "Kyrie\neleison\nX\n"},
        // An empty line between two others stays an empty line.
        {"Ky\n\nri\n", {"Ky", "", "ri"}, "Ky\n\nX\n"},
        // One line without a final line feed; the line before the typed one takes its placeholder.
        {"Christe", {"Christe", "Lyric", "Lyric"}, "Christe\nLyric\nX\n"},
        // A new chant.
        {"", {"Lyric", "Lyric", "Lyric"}, "Lyric\nLyric\nX\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        doc.m_notation.ClearNotes();
        doc.m_notation.m_strLyrics = c.stored;
        OpenWithLines(3);
        doc.m_notation.m_strLyrics = c.stored; // as loaded, before any commit
        view->TextFields().DestroyAll();
        view->Page().RemoveAllLines();
        view->LayoutPage();
        ASSERT_EQ(view->Page().m_nLines, 3);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Lyric(i)->GetText(), c.shown[i]) << "line " << i;
        // Untouched editors store nothing, not even their placeholders.
        view->CommitTextFields();
        EXPECT_EQ(doc.m_notation.m_strLyrics, c.stored);
        EditUncommitted(Lyric(2), "X");
        view->CommitTextFields();
        EXPECT_EQ(doc.m_notation.m_strLyrics, c.committed);
    }
}

TEST_F(ViewTextTest, TypingCommitsAtOnceAndSettingTextDoesNot)
{
    doc.m_notation.m_strTitle = "Introitus";
    Open();
    Show();
    EXPECT_FALSE(doc.IsModified());

    TypeInto(Text(TEXT_TITLE), "s");
    EXPECT_EQ(doc.m_notation.m_strTitle, "Introituss");
    EXPECT_TRUE(doc.IsModified());

    doc.SetModifiedFlag(false);
    TypeInto(Text(TEXT_INITIAL), "r", true);
    EXPECT_EQ(Text(TEXT_INITIAL)->GetText(), "R");
    EXPECT_EQ(doc.m_notation.m_strInitial, "R");
    EXPECT_TRUE(doc.IsModified());

    TypeInto(Lyric(0), "Ad te", true);
    QTest::keyClick(Lyric(0), Qt::Key_E, Qt::ControlModifier);
    QTest::keyClick(Lyric(0), Qt::Key_Tab);
    EXPECT_EQ(doc.m_notation.m_strLyrics, QStringLiteral("Ad te\u00e9\u00ed\n"));
    EXPECT_TRUE(Lyric(0)->hasFocus());

    // The layout setting texts (as a full layout does) commits nothing.
    doc.SetModifiedFlag(false);
    doc.m_notation.m_strLyrics = "Populus\n";
    view->DistributeLyrics();
    EXPECT_EQ(Lyric(0)->GetText(), "Populus");
    Text(TEXT_TITLE)->SetText("Graduale");
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.m_notation.m_strTitle, "Introituss");
}

TEST_F(ViewTextTest, HiddenTextsKeepTheirStoredValues)
{
    doc.m_notation.m_strLyrics = "Gaudeamus\nomnes\n";
    doc.m_notation.m_strInitial = "G";
    doc.m_settings.m_bShowLyrics = 0;
    OpenWithLines(2);
    // No lyric editors, and no initial letter without lyrics.
    EXPECT_EQ(Lyric(0), nullptr);
    EXPECT_EQ(Text(TEXT_INITIAL), nullptr);
    EditUncommitted(Text(TEXT_TITLE), "In festo");
    GrowTo(1); // an edit of the notes commits the texts
    EXPECT_EQ(doc.m_notation.m_strLyrics, "Gaudeamus\nomnes\n");
    EXPECT_EQ(doc.m_notation.m_strInitial, "G");
    EXPECT_EQ(doc.m_notation.m_strTitle, "In festo");

    // Showing them again (the Options sheet rebuilds the layout).
    GrowTo(2);
    doc.m_settings.m_bShowLyrics = 1;
    view->RebuildLayout();
    EXPECT_EQ(Lyric(0)->GetText(), "Gaudeamus");
    EXPECT_EQ(Lyric(1)->GetText(), "omnes");
    EXPECT_EQ(Text(TEXT_INITIAL)->GetText(), "G");
}

TEST_F(ViewTextTest, LyricsOfRemovedLinesComeBackWithTheirLines)
{
    OpenWithLines(3);
    Show();
    for (int i = 0; i < 3; ++i)
        TypeInto(Lyric(i), QStringList{"Ky", "ri", "e"}[i], true);
    EXPECT_EQ(doc.m_notation.m_strLyrics, "Ky\nri\ne\n");
    // Deleting notes takes the last staff line away; the commits keep its lyric...
    GrowTo(2);
    EXPECT_EQ(view->Page().m_nLines, 2);
    TypeInto(Lyric(0), "e");
    EXPECT_EQ(doc.m_notation.m_strLyrics, "Kye\nri\ne\n");
    // ...and the line shows it again when the chant grows back onto it.
    GrowTo(3);
    EXPECT_EQ(Lyric(2)->GetText(), "e");
    EXPECT_EQ(doc.m_notation.m_strLyrics, "Kye\nri\ne\n");
}

TEST_F(ViewTextTest, TextsLongerThanAnEditorTakesSurviveACommit)
{
    const QString longTitle = QString("Dominus dixit ad me ").repeated(15); // 300 characters
    const QString longLyric = QString("filius meus es tu ").repeated(20);
    doc.m_notation.m_strTitle = longTitle;
    doc.m_notation.m_strLyrics = longLyric + "\n";
    Open();
    Show();
    CMetaEdit* pMode = Text(TEXT_MODE);
    pMode->setFocus();
    pMode->home(false);
    QTest::keyClick(pMode, Qt::Key_Delete);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.m_notation.m_strTitle, longTitle);
    EXPECT_EQ(doc.m_notation.m_strLyrics, longLyric + "\n");
}

TEST_F(ViewTextTest, PrintedPageDrawsEveryTextInItsLayoutFont)
{
    doc.m_notation.m_strTitle = "Puer natus est";
    doc.m_notation.m_strInitial = "p";
    OpenWithLines(2);
    doc.m_notation.m_strLyrics = "Pu-er na-tus est\nno-bis\n";
    view->DistributeLyrics();
    // Hidden from the screen, still printed.
    view->Page().m_bShowControls = 0;
    Show();
    Paint();
    EXPECT_FALSE(Text(TEXT_TITLE)->isVisible());

    CRecordingDC dc(600);
    view->OnPrepareDC(dc, true);
    view->OnDraw(dc);
    struct Case { QString text; tagRect rc; bool right; CDcFont font; int room = 0; };
    const Case cases[] = {
        {"Puer natus est", First().rcTitle, false, view->Page().m_fontTitle},
        {"P", First().rcInitial, true, view->Page().m_fontInitial},
        {doc.m_notation.m_strMode, First().rcMode, true, view->Page().m_fontMode, CChantPage::kModeRoom},
        {"Pu-er na-tus est", First().rcLyric, false, view->Page().m_fontLyric},
        {"no-bis", view->Page().m_lines[1].rcLyric, false, view->Page().m_fontLyric},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const auto calls = dc.TextCalls(c.text);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].pageFrom, QPoint(c.right ? c.rc.right - c.room : c.rc.left, c.rc.top));
        EXPECT_EQ(calls[0].textAlign, (c.right ? TA_RIGHT : TA_LEFT) | TA_TOP);
        EXPECT_EQ(calls[0].font, c.font);
    }
    // Title, initial letter, mode, then the lyrics line by line.
    std::vector<QString> order;
    for (const tagDcCall& c : dc.CallsOf(tagDcCall::Text))
        if (c.font.face == "Arial")
            order.push_back(c.text);
    EXPECT_EQ(order, (std::vector<QString>{"Puer natus est", "P", doc.m_notation.m_strMode,
                                           "Pu-er na-tus est", "no-bis"}));
    EXPECT_EQ(dc.GetFont(), CDcFont{});
}

// The strip's end can reach a staff line that holds no note yet: it is there for the insertion point.
// No lyric editor stands under it and no words print there, until a note reaches the line.
TEST_F(ViewTextTest, AStaffLineWithNoNotesHasNoLyricUntilANoteReachesIt)
{
    Open();
    CNotation& notation = doc.m_notation;
    notation.m_strLyrics = "Pu-er\n";
    const auto lastIsEmpty = [this] {
        const tagLineDef& last = view->Page().m_lines[view->Page().m_nLines - 1];
        return view->Page().m_nLines >= 2 && last.nFirstNote == last.nEndNote;
    };
    while (!lastIsEmpty() && notation.m_nCount < 200) {
        notation.AddNote(notation.m_nCount, GLYPH_PUNCTUM, 0, notation.m_nCount % 4);
        view->UpdateLineCount();
    }
    ASSERT_TRUE(lastIsEmpty());
    view->RebuildLayout();
    ASSERT_TRUE(lastIsEmpty());
    const int last = view->Page().m_nLines - 1;
    Show();
    Paint();
    EXPECT_TRUE(Lyric(0)->isVisible());
    EXPECT_TRUE(Lyric(last - 1)->isVisible());
    ASSERT_NE(Lyric(last), nullptr);
    EXPECT_FALSE(Lyric(last)->isVisible());
    CRecordingDC print(600);
    view->OnPrepareDC(print, true);
    view->OnDraw(print);
    EXPECT_EQ(print.TextCalls("Lyric").size(), size_t(last - 1));

    // A note on the line: it has its words to take.
    notation.AddNote(notation.m_nCount, GLYPH_PUNCTUM, 0, 2);
    view->UpdateLineCount();
    ASSERT_GT(view->Page().m_lines[last].nEndNote, view->Page().m_lines[last].nFirstNote);
    Paint();
    ASSERT_NE(Lyric(last), nullptr);
    EXPECT_TRUE(Lyric(last)->isVisible());
    EXPECT_EQ(Lyric(last)->GetText(), "Lyric");
}

// A note entered below the staff takes its line's words down: that line's lyric editor stands where
// the page now prints its text, lower on the screen, still holding it; the line before keeps its own.
TEST_F(ViewTextTest, ALowNoteTakesItsLinesLyricEditorDownWithTheWords)
{
    doc.m_notation.m_strLyrics = "Ad te\nlevavi\n";
    OpenWithLines(2);
    Show();
    Paint();
    CMetaEdit* pFirst = Lyric(0);
    const QRect firstAt = pFirst->geometry();
    const int secondY = Lyric(1)->geometry().top();
    const int lines = view->Page().m_nLines;

    view->Editor().SetInsertionPoint(doc.m_notation.GetEndX());
    ASSERT_TRUE(view->Editor().EnterNote(GLYPH_PUNCTUM, 0, -16));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Paint();
    ASSERT_EQ(view->Page().m_nLines, lines);
    ASSERT_GT(view->Page().m_lines[1].nLyricDrop, 0);
    EXPECT_EQ(Lyric(0), pFirst);
    EXPECT_EQ(pFirst->geometry(), firstAt);
    ASSERT_NE(Lyric(1), nullptr);
    EXPECT_EQ(Lyric(1)->GetLogicalRect(), view->Page().TextArea(1, TEXT_LYRIC));
    EXPECT_GT(Lyric(1)->geometry().top(), secondY);
    EXPECT_EQ(Lyric(1)->GetText(), "levavi");
}

TEST_F(ViewTextTest, ScreenPaintShowsPlacesAndZoomsTheEditors)
{
    Open();
    Show();
    CMetaEdit* pTitle = Text(TEXT_TITLE);
    // The editors take the keyboard only when clicked.
    EXPECT_EQ(qobject_cast<CMetaEdit*>(QApplication::focusWidget()), nullptr);
    QTest::mouseClick(pTitle, Qt::LeftButton);
    EXPECT_TRUE(pTitle->hasFocus());
    view->Page().m_bShowControls = 0;
    Paint();
    EXPECT_FALSE(pTitle->isVisible());
    view->Page().m_bShowControls = 1;
    Paint();
    EXPECT_TRUE(pTitle->isVisible());

    // Scrolling moves the editors with the page.
    const QRect before = pTitle->geometry();
    view->verticalScrollBar()->setValue(40);
    Paint();
    EXPECT_EQ(pTitle->geometry(), before.translated(0, -40));
    view->verticalScrollBar()->setValue(0);

    // A zoomed view: the editors move and their font grows with the zoom.
    const int nHeight = pTitle->GetScaledFont().height;
    view->Page().SetZoom(200, 200, 100, 100);
    view->UpdateScrollSizes();
    Paint();
    EXPECT_EQ(pTitle->geometry().topLeft(), before.topLeft() * 2);
    EXPECT_NEAR(pTitle->GetScaledFont().height, 2 * nHeight, 1);
}

} // namespace
