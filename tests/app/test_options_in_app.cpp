// View > Options in the program's own window: one undo step whose changes a save keeps, and the
// sheet of the view whose menu opened it.
#include "OptionsTestSupport.h"

using namespace neumora;
using namespace neumora::test;

TEST(OptionsInApp, ViewOptionsIsOneUndoStepAndItsChangesSurviveSaveAndReopen)
{
    TempFiles files;
    const QString path = files.Path("options.nma");
    QString face;
    {
        auto app = StartApp();
        ASSERT_TRUE(app);
        CMainFrame* frame = app->MainFrame();
        CNMADoc* doc = ActiveDoc(*app);
        ASSERT_TRUE(doc);
        face = OtherFace(doc->m_settings.m_strLyricsFace);
        ASSERT_FALSE(face.isEmpty());

        // View > Options, as the menu shows it.
        QAction* options = nullptr;
        for (QAction* menu : frame->menuBar()->actions())
            if (menu->text() == "&View")
                for (QAction* item : menu->menu()->actions())
                    if (item->text() == "Options")
                        options = item;
        ASSERT_TRUE(options);
        EXPECT_EQ(options->statusTip(), "Show property sheet");
        ASSERT_TRUE(options->isEnabled());

        WhenShown<COptionsSheet>([&](COptionsSheet& sheet) {
            TypeSpacing(sheet, "1.8");
            ChooseTab(sheet, 1);
            WhenShown<CNMAFontDialog>([&](CNMAFontDialog& dialog) {
                ClickItem(Named<QListWidget>(dialog, "faceList"), face);
                ClickItem(Named<QListWidget>(dialog, "sizeList"), "14");
                Press(dialog, QDialogButtonBox::Ok);
            });
            QTest::mouseClick(&Find<QPushButton>(sheet.Text(), "Lyrics Font"), Qt::LeftButton);
            Press(sheet, QDialogButtonBox::Ok);
        });
        options->trigger();
        Settle();
        EXPECT_EQ(doc->m_notation.m_nSpacing, 18);
        EXPECT_TRUE(doc->IsModified());
        auto* view = frame->ActiveChild()->View();
        ASSERT_TRUE(view);
        EXPECT_EQ(view->Page().m_fontLyricScreen.face, face) << "the view lays out with the new font";

        // The whole sheet is one step: Ctrl+Z takes every change back, and the view lays out again.
        // Offscreen, no window manager gives the main window its activation back after the sheet.
        frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
        QTest::keyClick(frame, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(doc->m_notation.m_nSpacing, 10);
        EXPECT_EQ(doc->m_settings.m_strLyricsFace, "Arial");
        EXPECT_EQ(doc->m_settings.m_nLyricsSize, 120);
        EXPECT_FALSE(doc->IsModified());
        EXPECT_EQ(view->Page().m_fontLyricScreen.face, "Arial");
        QTest::keyClick(frame, Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(doc->m_notation.m_nSpacing, 18);
        EXPECT_EQ(doc->m_settings.m_strLyricsFace, face);
        EXPECT_TRUE(doc->IsModified());
        EXPECT_EQ(view->Page().m_fontLyricScreen.face, face);

        ModalScript save({ChooseFile(path)});
        frame->Commands().Action(ID_FILE_SAVE)->trigger();
        EXPECT_EQ(save.Answered(), 1);
        EXPECT_FALSE(doc->IsModified());
    }
    Settle();
    auto app = StartApp({path});
    ASSERT_TRUE(app);
    CNMADoc* reopened = ActiveDoc(*app);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->m_notation.m_nSpacing, 18);
    EXPECT_EQ(reopened->m_settings.m_strLyricsFace, face);
    EXPECT_EQ(reopened->m_settings.m_nLyricsSize, 140);
    ExpectNoneWaiting();
}

// The view's own menu opens the sheet too, and the switch it sets is the view's: the pointer's
// position then shows in the status bar.
TEST(OptionsInApp, TheViewsMenuOpensTheSheetForThatView)
{
    auto app = StartApp();
    ASSERT_TRUE(app);
    CMainFrame* frame = app->MainFrame();
    auto* view = frame->ActiveChild()->View();
    ASSERT_TRUE(view);
    // On the first staff, clear of the text editors.
    const tagLineDef& line = view->Page().m_lines[0];
    const QPoint inPage = view->GetPreparedDC()->LPtoDP(
        QPoint(line.rcNotes.left + 15, (line.rcStaff.top + line.rcStaff.bottom) / 2));

    QStringList items;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_TRUE(menu);
        QAction* options = nullptr;
        for (QAction* a : menu->actions()) {
            items << a->text();
            if (a->text() == "Options")
                options = a;
        }
        if (!options) {
            menu->close();
            return;
        }
        WhenShown<COptionsSheet>([](COptionsSheet& sheet) {
            ChooseTab(sheet, 2);
            Tick(Find<QCheckBox>(sheet.Testing(), "Show Mouse Coordinates"));
            Press(sheet, QDialogButtonBox::Ok);
        });
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(options).center());
    });
    QTest::mouseClick(view->viewport(), Qt::RightButton, {}, inPage);
    Settle();
    EXPECT_TRUE(items.contains("Options")) << items.join(", ").toStdString();
    EXPECT_EQ(view->m_bShowMouseCoords, 1);

    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    QTest::mouseMove(view->viewport(), inPage + QPoint(3, 0));
    EXPECT_TRUE(frame->statusBar()->currentMessage().startsWith("Mouse X,Y:"))
        << frame->statusBar()->currentMessage().toStdString();
    ExpectNoneWaiting();
}
