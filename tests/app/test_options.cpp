// The Options sheet with real widgets and events: the spacing edit and its arrows, the text page's
// switches and font dialogs, the view's switches, and what OK and Cancel leave in the document and
// the view (test_options_in_app.cpp: the sheet through the program's own window).
#include "OptionsTestSupport.h"

using namespace neumora;
using namespace neumora::test;

namespace {

// Drives the Options sheet over a fresh document and a shown view for each test. RunOptions
// registers what to do with the sheet, then opens it and returns once the sheet is closed, so a
// test sets up the document first, works the sheet inside the callback and checks the stored
// result afterwards. SpacingSteps builds on it for the first page and collects the texts of the
// edit. Spacing and font sizes are stored in tenths: 1.5 on the sheet is 15 in the document.
class OptionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        view = std::make_unique<CNMAView>(&doc);
        view->resize(600, 400);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        // Clears whatever mark the setup left, so a later IsModified speaks for the test's own
        // actions.
        doc.SetModifiedFlag(false);
    }
    void TearDown() override { ExpectNoneWaiting(); }

    // The Options command on the view while act works the sheet; act must close it.
    bool RunOptions(const std::function<void(COptionsSheet&)>& act)
    {
        // The callback has to be registered before OnOptions, which does not return while the
        // sheet is open. The result is true after OK and false after Cancel.
        WhenShown<COptionsSheet>(act);
        const bool ok = OnOptions(*view, view.get());
        Settle();
        return ok;
    }
    // Opens the sheet, works the spacing edit and presses OK; the texts the edit showed after each step.
    QStringList SpacingSteps(const std::function<void(COptionsSheet&, QStringList&)>& act)
    {
        // The first entry is the text on opening; act appends the others. Capturing the list by
        // reference is sound because RunOptions returns after the sheet has closed.
        QStringList shown;
        RunOptions([&](COptionsSheet& sheet) {
            shown << sheet.Layout().SpacingEdit()->text();
            act(sheet, shown);
            Press(sheet, QDialogButtonBox::Ok);
        });
        return shown;
    }

    // Members are destroyed in reverse order, so the view, which was given a pointer to the
    // document, goes before it. Keep doc declared first.
    CNMADoc doc;
    std::unique_ptr<CNMAView> view;
};

} // namespace

TEST_F(OptionsTest, TheSheetHasFourPagesAndOnlyOkAndCancel)
{
    RunOptions([](COptionsSheet& sheet) {
        EXPECT_EQ(sheet.windowTitle(), "Options");
        QTabWidget& tabs = sheet.Tabs();
        ASSERT_EQ(tabs.count(), 4);
        EXPECT_EQ(tabs.tabText(0), "Note Spacing");
        EXPECT_EQ(tabs.tabText(1), "Text");
        EXPECT_EQ(tabs.tabText(2), "Testing");
        EXPECT_EQ(tabs.tabText(3), "Export");
        EXPECT_EQ(tabs.currentIndex(), 0);
        QStringList buttons;
        // Button texts may carry an ampersand that marks the shortcut letter; it is removed so
        // that the plain words are compared, in the order the box lists them.
        for (QAbstractButton* b : sheet.findChild<QDialogButtonBox*>()->buttons())
            buttons << b->text().remove('&');
        EXPECT_EQ(buttons, QStringList({"OK", "Cancel"}));
        Press(sheet, QDialogButtonBox::Cancel);
    });
}

TEST_F(OptionsTest, OkUntouchedKeepsEverySettingAndTheCleanStateButStillRebuilds)
{
    // The text editors' own first commit (a new chant's empty lyric line) is not the sheet's doing.
    view->CommitTextFields();
    doc.SetModifiedFlag(false);
    const QByteArray before = WriteChantStream(doc);
    const tagViewSwitches switches = GetViewSwitches(*view);
    // A QPointer turns null when its object is deleted. Holding the title's editor this way shows
    // at the end whether the layout was rebuilt, without touching a deleted widget.
    const QPointer<CMetaEdit> title = view->TextFields().Edit(0, TEXT_TITLE);
    ASSERT_TRUE(title);
    const QStringList shown = SpacingSteps([](COptionsSheet&, QStringList&) {});
    EXPECT_EQ(shown, QStringList({"1"}));
    EXPECT_EQ(WriteChantStream(doc), before);
    EXPECT_EQ(GetViewSwitches(*view), switches);
    // The modified mark follows the undo steps, and an unchanged chant makes none.
    EXPECT_FALSE(doc.IsModified());
    EXPECT_FALSE(title) << "the layout was rebuilt with new text editors";
}

// The sheet keeps an unrounded value behind the text, and an arrow moves that value by 0.11. From
// 15, two steps up give 1.61 and 1.72, shown as 1.6 and 1.7 and stored as 17. The text on opening
// has no trailing zero ("1", "0"), while an arrow writes one decimal ("10.0", "0.0").
TEST_F(OptionsTest, SpacingArrowsStepTheValueNotTheText)
{
    struct Case {
        int spacing;
        QList<Arrow> arrows;
        QStringList shown;
        int stored;
    };
    const QList<Case> cases = {
        {15, {Arrow::Up, Arrow::Up}, {"1.5", "1.6", "1.7"}, 17},
        // A step of 0.11 skips a tenth now and then.
        {10, {Arrow::Up, Arrow::Up, Arrow::Up, Arrow::Up, Arrow::Up, Arrow::Up},
            {"1", "1.1", "1.2", "1.3", "1.4", "1.6", "1.7"}, 17},
        {99, {Arrow::Up, Arrow::Up}, {"9.9", "10.0", "10.0"}, 100},
        {0, {Arrow::Down}, {"0", "0.0"}, 0},
        {5, {Arrow::Down}, {"0.5", "0.4"}, 4},
    };
    for (const Case& c : cases) {
        // All cases share one document, so each sets its own start value before the sheet reads
        // it.
        doc.m_notation.m_nSpacing = c.spacing;
        const QStringList shown = SpacingSteps([&](COptionsSheet& sheet, QStringList& shown) {
            for (Arrow a : c.arrows) {
                ClickArrow(*sheet.Layout().SpacingEdit(), a);
                shown << sheet.Layout().SpacingEdit()->text();
            }
        });
        EXPECT_EQ(shown, c.shown) << "from " << c.spacing;
        EXPECT_EQ(doc.m_notation.m_nSpacing, c.stored) << "from " << c.spacing;
    }
}

TEST_F(OptionsTest, TypedSpacingIsStoredAndTheArrowsDoNotSeeIt)
{
    // Enter in the edit is OK.
    EXPECT_TRUE(RunOptions([](COptionsSheet& sheet) {
        TypeSpacing(sheet, "2.3");
        QTest::keyClick(sheet.Layout().SpacingEdit(), Qt::Key_Return);
    }));
    EXPECT_EQ(doc.m_notation.m_nSpacing, 23);

    // The arrows go on from the value the sheet opened with.
    const QStringList shown = SpacingSteps([](COptionsSheet& sheet, QStringList& shown) {
        // The typed 5 is overwritten by the arrow: the sheet opened with 2.3, one step makes 2.41,
        // and the edit shows 2.4. OK then stores 24, not 50 or 51.
        TypeSpacing(sheet, "5");
        ClickArrow(*sheet.Layout().SpacingEdit(), Arrow::Up);
        shown << sheet.Layout().SpacingEdit()->text();
    });
    EXPECT_EQ(shown, QStringList({"2.3", "2.4"}));
    EXPECT_EQ(doc.m_notation.m_nSpacing, 24);
}

TEST_F(OptionsTest, SpacingThatIsNoNumberOrOutOfRangeKeepsTheSheetOpenOnItsPage)
{
    const QString notANumber = "Please enter a number.";
    const QString outOfRange = "Please enter a number between 0 and 10.";
    // The first two lie just outside the limits and get the range message. The others count as no
    // number at all, including "nan", which many parsers accept, and "1,5" with a comma for the
    // decimal point.
    const struct {
        QString typed, message;
    } cases[] = {{"10.5", outOfRange}, {"-0.1", outOfRange}, {"abc", notANumber}, {"", notANumber},
        {"nan", notANumber}, {"1,5", notANumber}};
    for (const auto& c : cases) {
        // The previous case ended by storing 30, so without this reset the final check could pass
        // on an old value.
        doc.m_notation.m_nSpacing = 10;
        QString seen;
        // Both start at values the test would reject, so the checks after the sheet has closed can
        // pass only if the callback really recorded them.
        bool stillOpen = false;
        int pageAfter = -1;
        const bool ok = RunOptions([&](COptionsSheet& sheet) {
            TypeSpacing(sheet, c.typed);
            // The answer is arranged before OK is pressed, because the message box holds up that
            // press until someone closes it.
            AnswerMessage(&seen);
            Press(sheet, QDialogButtonBox::Ok);
            stillOpen = sheet.isVisible();
            pageAfter = sheet.Tabs().currentIndex();
            // A valid number and a second OK show that the refusal left the sheet usable, and they
            // also close it, as RunOptions requires.
            TypeSpacing(sheet, "3");
            Press(sheet, QDialogButtonBox::Ok);
        });
        EXPECT_EQ(seen, c.message) << c.typed.toStdString();
        EXPECT_TRUE(stillOpen) << c.typed.toStdString();
        EXPECT_EQ(pageAfter, 0) << c.typed.toStdString();
        EXPECT_TRUE(ok);
        EXPECT_EQ(doc.m_notation.m_nSpacing, 30) << c.typed.toStdString();
    }
}

// Changing tabs checks the number just as OK does, and a refusal leaves the current index at 0.
// Cancel makes no such demand: it closes the sheet with "abc" still in the edit, and the document
// keeps its 10.
TEST_F(OptionsTest, LeavingTheSpacingPageWithABadNumberKeepsItInFront)
{
    QString seen;
    RunOptions([&](COptionsSheet& sheet) {
        TypeSpacing(sheet, "abc");
        AnswerMessage(&seen);
        ChooseTab(sheet, 1);
        EXPECT_EQ(sheet.Tabs().currentIndex(), 0);
        Press(sheet, QDialogButtonBox::Cancel);
    });
    EXPECT_EQ(seen, "Please enter a number.");
    EXPECT_EQ(doc.m_notation.m_nSpacing, 10);
}

TEST_F(OptionsTest, FontButtonsFollowTheirSwitches)
{
    // Title, Mode, Lyrics, Initial Letter as shown, then whether the Title, Mode and Lyrics font
    // buttons, the Initial Letter check box and its font button can be used.
    const struct {
        int title, mode, lyrics, initial;
        bool titleFont, modeFont, lyricsFont, initialCheck, initialFont;
    } cases[] = {
        {1, 1, 1, 1, true, true, true, true, true},
        {0, 0, 1, 0, false, false, true, true, false},
        {1, 0, 0, 1, true, false, false, false, false},
        {0, 1, 0, 0, false, true, false, false, false},
    };
    for (const auto& c : cases) {
        doc.m_settings.m_bShowTitle = c.title;
        doc.m_settings.m_bShowMode = c.mode;
        doc.m_settings.m_bShowLyrics = c.lyrics;
        doc.m_settings.m_bShowInitial = c.initial;
        RunOptions([&](COptionsSheet& sheet) {
            CPPText& page = sheet.Text();
            EXPECT_EQ(Find<QCheckBox>(page, "Initial Letter").isChecked(), bool(c.initial));
            EXPECT_EQ(Find<QPushButton>(page, "Title Font").isEnabled(), c.titleFont);
            EXPECT_EQ(Find<QPushButton>(page, "Mode Font").isEnabled(), c.modeFont);
            EXPECT_EQ(Find<QPushButton>(page, "Lyrics Font").isEnabled(), c.lyricsFont);
            EXPECT_EQ(Find<QCheckBox>(page, "Initial Letter").isEnabled(), c.initialCheck);
            EXPECT_EQ(Find<QPushButton>(page, "Initial Letter Font").isEnabled(), c.initialFont);
            EXPECT_TRUE(Find<QPushButton>(page, "Note Font").isEnabled());
            Press(sheet, QDialogButtonBox::Cancel);
        });
    }
}

// Starts with Initial Letter ticked but disabled because Lyrics is off. Tick flips a box, so the
// later calls on Initial Letter and Title clear them, while Mode is never touched and must come
// out as 1.
TEST_F(OptionsTest, TickingLyricsEnablesTheInitialLetterAgain)
{
    doc.m_settings.m_bShowLyrics = 0;
    doc.m_settings.m_bShowInitial = 1;
    RunOptions([](COptionsSheet& sheet) {
        ChooseTab(sheet, 1);
        CPPText& page = sheet.Text();
        QCheckBox& initial = Find<QCheckBox>(page, "Initial Letter");
        QPushButton& initialFont = Find<QPushButton>(page, "Initial Letter Font");
        EXPECT_FALSE(initial.isEnabled());
        Tick(Find<QCheckBox>(page, "Lyrics"));
        EXPECT_TRUE(initial.isEnabled());
        EXPECT_TRUE(initial.isChecked()) << "the box's own state is left alone";
        EXPECT_TRUE(initialFont.isEnabled());
        Tick(initial);
        EXPECT_FALSE(initialFont.isEnabled());
        Tick(Find<QCheckBox>(page, "Title"));
        EXPECT_FALSE(Find<QPushButton>(page, "Title Font").isEnabled());
        Press(sheet, QDialogButtonBox::Ok);
    });
    EXPECT_EQ(doc.m_settings.m_bShowLyrics, 1);
    EXPECT_EQ(doc.m_settings.m_bShowInitial, 0);
    EXPECT_EQ(doc.m_settings.m_bShowTitle, 0);
    EXPECT_EQ(doc.m_settings.m_bShowMode, 1);
}

TEST_F(OptionsTest, TheNotesDialogOffersTheSizeAloneWithAChantSample)
{
    const QString face = doc.m_settings.m_strNoteFace;
    RunOptions([](COptionsSheet& sheet) {
        ChooseTab(sheet, 1);
        // The handler for the font dialog is registered before the click that opens it, since the
        // click returns after the dialog has closed. The same order is used wherever a dialog
        // opens from the sheet.
        WhenShown<CNMAFontDialog>([](CNMAFontDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), "Notes");
            EXPECT_FALSE(Named<QListWidget>(dialog, "faceList").isVisible());
            EXPECT_FALSE(Named<QLineEdit>(dialog, "faceEdit").isVisible());
            QListWidget& sizes = Named<QListWidget>(dialog, "sizeList");
            EXPECT_TRUE(sizes.isVisible());
            EXPECT_EQ(Named<QLineEdit>(dialog, "sizeEdit").text(), "30");
            QLabel& sample = Named<QLabel>(dialog, "sample");
            EXPECT_EQ(sample.text(), "BKMKMKMK");
            EXPECT_EQ(sample.font().family(), kChantFontFamily);
            ClickItem(sizes, "20");
            EXPECT_EQ(sample.font().pointSize(), 20);
            Press(dialog, QDialogButtonBox::Ok);
        });
        QTest::mouseClick(&Find<QPushButton>(sheet.Text(), "Note Font"), Qt::LeftButton);
        Press(sheet, QDialogButtonBox::Ok);
    });
    // Choosing 20 is stored as 200, and the face stays what it was, since the dialog hid both face
    // controls.
    EXPECT_EQ(doc.m_settings.m_nNoteSize, 200);
    EXPECT_EQ(doc.m_settings.m_strNoteFace, face);
}

TEST_F(OptionsTest, ATextFontDialogChoosesFaceAndSize)
{
    // A face different from the current one is needed, or the checks could not tell a change from
    // none; the test stops here if the machine has no other.
    const QString face = OtherFace(doc.m_settings.m_strLyricsFace);
    ASSERT_FALSE(face.isEmpty());
    RunOptions([&](COptionsSheet& sheet) {
        ChooseTab(sheet, 1);
        QPushButton& lyricsFont = Find<QPushButton>(sheet.Text(), "Lyrics Font");
        // Cancel in the font dialog leaves the page's font as it was.
        WhenShown<CNMAFontDialog>([&](CNMAFontDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), "Lyrics");
            EXPECT_EQ(Named<QLineEdit>(dialog, "faceEdit").text(), "Arial");
            EXPECT_EQ(Named<QLineEdit>(dialog, "sizeEdit").text(), "12");
            EXPECT_EQ(Named<QLabel>(dialog, "sample").text(), "AaBbYyZzlkjf");
            ClickItem(Named<QListWidget>(dialog, "faceList"), face);
            Press(dialog, QDialogButtonBox::Cancel);
        });
        QTest::mouseClick(&lyricsFont, Qt::LeftButton);
        // The page works on its own copy of the settings. Font dialogs change that copy, and the
        // document receives it when the sheet itself is closed with OK.
        EXPECT_EQ(sheet.Text().m_settings.m_strLyricsFace, "Arial");

        WhenShown<CNMAFontDialog>([&](CNMAFontDialog& dialog) {
            ClickItem(Named<QListWidget>(dialog, "faceList"), face);
            EXPECT_EQ(Named<QLineEdit>(dialog, "faceEdit").text(), face);
            EXPECT_EQ(Named<QLabel>(dialog, "sample").font().family(), face);
            QLineEdit& size = Named<QLineEdit>(dialog, "sizeEdit");
            // Selecting the old text first makes the typed characters replace the 12 instead of
            // joining it. The size 10.5 is then kept as 105, which is why sizes are stored in
            // tenths.
            size.selectAll();
            QTest::keyClicks(&size, "10.5");
            Press(dialog, QDialogButtonBox::Ok);
        });
        QTest::mouseClick(&lyricsFont, Qt::LeftButton);
        EXPECT_EQ(sheet.Text().m_settings.m_strLyricsFace, face);
        EXPECT_EQ(sheet.Text().m_settings.m_nLyricsSize, 105);
        Press(sheet, QDialogButtonBox::Ok);
    });
    EXPECT_EQ(doc.m_settings.m_strLyricsFace, face);
    EXPECT_EQ(doc.m_settings.m_nLyricsSize, 105);
    EXPECT_EQ(doc.m_settings.m_strTitleFace, "Arial");
}

TEST_F(OptionsTest, AFaceTheMachineLacksIsKeptAndAnUnknownTypedFaceRefused)
{
    doc.m_settings.m_strTitleFace = "No Such Face Here";
    QString seen;
    RunOptions([&](COptionsSheet& sheet) {
        ChooseTab(sheet, 1);
        QPushButton& titleFont = Find<QPushButton>(sheet.Text(), "Title Font");
        WhenShown<CNMAFontDialog>([&](CNMAFontDialog& dialog) {
            EXPECT_EQ(Named<QLineEdit>(dialog, "faceEdit").text(), "No Such Face Here");
            // The missing face has no row to select, yet OK accepts it because the name is
            // unchanged. A different unknown name is refused further down, and that dialog stays
            // open until Cancel.
            EXPECT_EQ(Named<QListWidget>(dialog, "faceList").currentItem(), nullptr);
            Press(dialog, QDialogButtonBox::Ok);
        });
        QTest::mouseClick(&titleFont, Qt::LeftButton);
        EXPECT_EQ(sheet.Text().m_settings.m_strTitleFace, "No Such Face Here");

        WhenShown<CNMAFontDialog>([&](CNMAFontDialog& dialog) {
            QLineEdit& face = Named<QLineEdit>(dialog, "faceEdit");
            face.selectAll();
            QTest::keyClicks(&face, "Another Missing Face");
            AnswerMessage(&seen);
            Press(dialog, QDialogButtonBox::Ok);
            EXPECT_TRUE(dialog.isVisible());
            Press(dialog, QDialogButtonBox::Cancel);
        });
        QTest::mouseClick(&titleFont, Qt::LeftButton);
        Press(sheet, QDialogButtonBox::Ok);
    });
    EXPECT_EQ(seen, "There is no font with that name.\nChoose a font from the list of fonts.");
    EXPECT_EQ(doc.m_settings.m_strTitleFace, "No Such Face Here");
}

TEST_F(OptionsTest, TheTestingPageSetsTheViewsSwitches)
{
    RunOptions([](COptionsSheet& sheet) {
        ChooseTab(sheet, 2);
        CPPTesting& page = sheet.Testing();
        EXPECT_TRUE(Find<QCheckBox>(page, "Show Controls").isChecked());
        // Each of the six boxes is flipped once. Show Controls starts ticked and so ends at 0, the
        // third value in the comparison below, while the other five end at 1.
        for (const char* name : {"Show Grid", "Show Staff Rectangles", "Show Controls", "Show Mouse Coordinates",
                 "Show Note Rectangles", "Show Origins"})
            Tick(Find<QCheckBox>(page, name));
        Press(sheet, QDialogButtonBox::Ok);
    });
    // The extra parentheses keep the commas inside the braces from being taken as separators of
    // macro arguments.
    EXPECT_EQ(GetViewSwitches(*view), (tagViewSwitches{1, 1, 0, 1, 1, 1}));
    // The document knows nothing of them.
    CNMADoc plain;
    // The notation is copied over so that any difference between the two streams would have to
    // come from something else in the document.
    plain.m_notation = doc.m_notation;
    EXPECT_EQ(WriteChantStream(doc), WriteChantStream(plain));
}

TEST_F(OptionsTest, TheExportPageChoosesThePictureWrittenOnSaveForEveryChant)
{
    // Here tick means flip the check box, not set it, and a negative format leaves the format list
    // alone.
    const auto choose = [this](bool tick, int format, QDialogButtonBox::StandardButton button) {
        RunOptions([&](COptionsSheet& sheet) {
            ChooseTab(sheet, 3);
            CPPExport& page = sheet.Export();
            EXPECT_EQ(page.FormatBox()->isEnabled(), page.PictureCheck()->isChecked());
            if (tick)
                Tick(*page.PictureCheck());
            if (format >= 0)
                page.FormatBox()->setCurrentIndex(format);
            Press(sheet, button);
        });
    };
    EXPECT_EQ(PictureOnSave(), QString());
    // Flipping the cleared box and taking index 2 gives png. The cancelled choice of index 0 after
    // it must change nothing, and the last call flips the box off again, which empties the
    // setting.
    choose(true, 2, QDialogButtonBox::Ok);
    EXPECT_EQ(PictureOnSave(), QStringLiteral("png"));
    choose(false, 0, QDialogButtonBox::Cancel);
    EXPECT_EQ(PictureOnSave(), QStringLiteral("png"));
    RunOptions([](COptionsSheet& sheet) {
        EXPECT_TRUE(sheet.Export().PictureCheck()->isChecked());
        EXPECT_EQ(sheet.Export().FormatBox()->currentText(), QStringLiteral("PNG"));
        Press(sheet, QDialogButtonBox::Cancel);
    });
    choose(true, -1, QDialogButtonBox::Ok);
    EXPECT_EQ(PictureOnSave(), QString());
}

// Makes a change on three pages, including a font dialog closed with its own OK, then cancels the
// sheet. The dialog's OK reaches no further than the page's copy, so the written stream must stay
// the same byte for byte.
TEST_F(OptionsTest, CancelAfterChangesLeavesDocumentAndViewUntouched)
{
    const QByteArray before = WriteChantStream(doc);
    const tagViewSwitches switches = GetViewSwitches(*view);
    const QPointer<CMetaEdit> title = view->TextFields().Edit(0, TEXT_TITLE);
    const bool ok = RunOptions([](COptionsSheet& sheet) {
        ClickArrow(*sheet.Layout().SpacingEdit(), Arrow::Up);
        ChooseTab(sheet, 1);
        Tick(Find<QCheckBox>(sheet.Text(), "Mode"));
        WhenShown<CNMAFontDialog>([](CNMAFontDialog& dialog) {
            ClickItem(Named<QListWidget>(dialog, "sizeList"), "36");
            Press(dialog, QDialogButtonBox::Ok);
        });
        QTest::mouseClick(&Find<QPushButton>(sheet.Text(), "Note Font"), Qt::LeftButton);
        ChooseTab(sheet, 2);
        Tick(Find<QCheckBox>(sheet.Testing(), "Show Grid"));
        Press(sheet, QDialogButtonBox::Cancel);
    });
    EXPECT_FALSE(ok);
    EXPECT_EQ(WriteChantStream(doc), before);
    EXPECT_EQ(GetViewSwitches(*view), switches);
    EXPECT_FALSE(doc.IsModified());
    // The pointer is still set because the editor was never deleted; after OK the same check finds
    // it null.
    EXPECT_TRUE(title) << "the layout was not rebuilt";
}
