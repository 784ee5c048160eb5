// A chant edited inside another program's window, on the offscreen platform: the in-place frame's
// menus, bars and keys, Esc writing the chant back, the resize bar's page rule and the container's
// zoom, and the view's in-place branches. The frame is not embedded here (test_inplace_x11 does
// that on a real X server); everything else is the frame as the program makes it.
#include "AppTestSupport.h"

#include "ChantFile.h"
#include "DeviceContext.h"
#include "ChildFrame.h"
#include "Commands.h"
#include "DocManager.h"
#include "InPlaceFrame.h"
#include "InPlaceGeometry.h"
#include "MainFrame.h"
#include "NMADoc.h"
#include "NMASrvrItem.h"
#include "NMAView.h"
#include "ResizeBar.h"

#include <QAction>
#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

using namespace neumora;
using namespace neumora::test;

namespace {

QStringList Texts(const QList<QAction*>& actions)
{
    QStringList texts;
    for (const QAction* a : actions)
        texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return texts;
}

// The program's application with an in-place frame made as --embed makes it, shown as a window
// of its own.
struct InPlace {
    explicit InPlace(const QString& path, QSize size = QSize(1000, 700))
    {
        ClearSettings();
        app = StartApp();
        doc = QFileInfo::exists(path) ? app->Docs().OpenEmbeddedFile(path) : nullptr;
        frame = std::make_unique<CInPlaceFrame>(app->Docs(), doc, path, [this](int code) { ended << code; });
        created = frame->OnCreate() && frame->OnCreateControlBars([this] { app->MainFrame()->DestroyInputBar(); });
        frame->resize(size);
        frame->show();
        frame->activateWindow();
        active = QTest::qWaitForWindowActive(frame.get());
        frame->View()->OnActivateView(true);
        Settle();
    }
    ~InPlace() { frame.reset(); }

    CNMAView* View() const { return frame->View(); }
    QAction* Command(int id) const { return frame->Commands().Action(id); }

    std::unique_ptr<CNMAApp> app;
    CNMADoc* doc = nullptr;
    std::unique_ptr<CInPlaceFrame> frame;
    bool created = false;
    bool active = false;
    QList<int> ended;
};

std::unique_ptr<CNMADoc> ReadBack(const QString& path)
{
    auto doc = std::make_unique<CNMADoc>();
    EXPECT_TRUE(ReadChantFile(path, *doc).ok) << path.toStdString();
    return doc;
}

} // namespace

TEST(InPlaceFrame, HasTheMenusToolbarAndKeysOfInPlaceEditingAndTheOnlyInputBar)
{
    TempFiles files;
    InPlace p(files.WriteChant(QStringLiteral("object.nma")));
    ASSERT_TRUE(p.created);
    const QList<QAction*> menus = p.frame->menuBar()->actions();
    ASSERT_EQ(Texts(menus), (QStringList{"&View", "&Help"}));
    const QList<QAction*> view = menus[0]->menu()->actions();
    EXPECT_EQ(Texts(view), (QStringList{"&Toolbars", "Options"}));
    EXPECT_EQ(Texts(view[0]->menu()->actions()), (QStringList{"Standard", "Input Bar"}));
    EXPECT_EQ(Texts(menus[1]->menu()->actions()), (QStringList{"&Help Topics", "-", "&About Neumora..."}));
    EXPECT_EQ(Texts(p.frame->ToolBar()->actions()), (QStringList{"Cu&t\tCtrl+X", "&Copy\tCtrl+C", "&Paste\tCtrl+V"}));

    // The accelerators of in-place editing, and none of the main window's others.
    const QList<std::pair<int, QStringList>> keys = {
        {ID_EDIT_UNDO, {"Ctrl+Z", "Alt+Backspace"}}, {ID_EDIT_CUT, {"Ctrl+X", "Shift+Del"}},
        {ID_EDIT_COPY, {"Ctrl+C", "Ctrl+Ins"}}, {ID_EDIT_PASTE, {"Ctrl+V", "Shift+Ins"}},
        {ID_CONTEXT_HELP, {"Shift+F1"}}, {ID_HELP, {"F1"}}, {ID_CANCEL_INPLACE, {"Esc"}},
        {ID_FILE_NEW, {}}, {ID_FILE_SAVE, {}}, {ID_FILE_PRINT, {}}, {ID_NEXT_PANE, {}}, {ID_VIEW_ZOOM_IN, {}},
    };
    for (const auto& [id, expected] : keys) {
        QStringList shown;
        for (const QKeySequence& k : p.Command(id)->shortcuts())
            shown << k.toString();
        EXPECT_EQ(shown, expected) << id;
    }
    // Esc is nothing in the main window.
    EXPECT_TRUE(p.app->MainFrame()->Commands().Action(ID_CANCEL_INPLACE)->shortcuts().isEmpty());

    // The main window's input bar went; the view heard from the frame's own.
    EXPECT_EQ(p.app->MainFrame()->InputBarWindow(), nullptr);
    ASSERT_NE(p.frame->InputBar(), nullptr);
    EXPECT_EQ(p.View()->Controller().InputBar(), p.frame->InputBar());
    EXPECT_TRUE(p.frame->InputBarWindow()->isFloating());
    // The toggle hides and shows the frame's bar; the check follows.
    p.Command(ID_VIEW_INPUTBAR)->trigger();
    EXPECT_TRUE(p.frame->InputBarWindow()->isHidden());
    EXPECT_FALSE(p.Command(ID_VIEW_INPUTBAR)->isChecked());
    p.Command(ID_VIEW_INPUTBAR)->trigger();
    EXPECT_FALSE(p.frame->InputBarWindow()->isHidden());
    EXPECT_TRUE(p.Command(ID_VIEW_INPUTBAR)->isChecked());
}

TEST(InPlaceFrame, EscWritesTheChantBackTellsTheItemAndEnds)
{
    TempFiles files;
    const QString path = files.WriteChant(QStringLiteral("object.nma"));
    InPlace p(path);
    QSignalSpy changed(GetEmbeddedItem(*p.doc), &CNMASrvrItem::changed);
    QTest::keyClicks(p.View(), QStringLiteral("CD"));
    // A MIDI key reaches the view through the frame: note 64 is step 2.
    p.frame->OnMidiData(0x90u | (64u << 8) | (100u << 16));
    EXPECT_EQ(p.doc->m_notation.m_nCount, 3);

    // Esc during a rubber-band drag ends the drag, not the editing.
    const tagLineDef& line = p.View()->Page().m_lines[0];
    const auto dc = p.View()->GetPreparedDC();
    const QPoint press = dc->LPtoDP(QPoint(line.rcNotes.left + 5, (line.rcStaff.top + line.rcStaff.bottom) / 2));
    QTest::mousePress(p.View()->viewport(), Qt::LeftButton, {}, press);
    QTest::mouseMove(p.View()->viewport(), press + QPoint(30, 0));
    ASSERT_TRUE(p.View()->Controller().Tracker().IsTracking());
    QTest::keyClick(p.View(), Qt::Key_Escape);
    EXPECT_FALSE(p.View()->Controller().Tracker().IsTracking());
    EXPECT_TRUE(p.ended.isEmpty());
    EXPECT_EQ(ReadBack(path)->m_notation.m_nCount, 0);

    QTest::keyClick(p.View(), Qt::Key_Escape);
    EXPECT_EQ(p.ended, QList<int>{0});
    EXPECT_EQ(changed.count(), 1);
    const auto back = ReadBack(path);
    ASSERT_EQ(back->m_notation.m_nCount, 3);
    EXPECT_EQ(back->m_notation.m_notes[0].step, 0);
    EXPECT_EQ(back->m_notation.m_notes[2].step, 2);
    EXPECT_FALSE(p.doc->IsModified());
    // The container's storage is no file the user opened.
    EXPECT_TRUE(p.app->RecentFiles().Files().isEmpty());
}

TEST(InPlaceFrame, AChantThatCannotBeWrittenBackStaysInPlace)
{
    TempFiles files;
    const QString path = files.WriteChant(QStringLiteral("object.nma"));
    InPlace p(path);
    QTest::keyClick(p.View(), 'C');
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QDir(files.Path(QString())).mkdir(QStringLiteral("object.nma")));
    BoxSeen seen;
    {
        ModalScript answers({ClickButton(QMessageBox::Ok, &seen)});
        QTest::keyClick(p.View(), Qt::Key_Escape);
    }
    EXPECT_TRUE(p.ended.isEmpty());
    EXPECT_TRUE(seen.text.contains(QStringLiteral("object.nma"))) << seen.text.toStdString();
    EXPECT_TRUE(p.frame->isVisible());
    EXPECT_TRUE(p.doc->IsModified());
}

TEST(InPlaceFrame, ANewObjectGetsTheSmallEmbeddedPage)
{
    TempFiles files;
    const QString path = files.Path(QStringLiteral("new.nma"));
    ClearSettings();
    auto app = StartApp();
    QList<int> ended;
    // As --embed makes a document for a file that is not there yet.
    CNMADoc* doc = app->Docs().AddUntitledDocument(std::make_unique<CNMADoc>(), QStringLiteral("new.nma"));
    doc->SetEmbedded(true);
    CInPlaceFrame frame(app->Docs(), doc, path, [&](int code) { ended << code; });
    ASSERT_TRUE(frame.OnCreate());
    EXPECT_EQ(doc->m_settings.PageSize(), QSize(350, 500));
    frame.OnDeactivate();
    EXPECT_EQ(ended, QList<int>{0});
    const auto back = ReadBack(path);
    EXPECT_EQ(back->m_settings.PageSize(), QSize(350, 500));
    EXPECT_EQ(back->m_settings.m_rcMargins.left, 0);
}

TEST(InPlaceGeometry, TheResizedObjectScalesThePageSideBySide)
{
    struct Case {
        QSize page, oldRect, newRect, expected;
    };
    const Case cases[] = {
        {{850, 1100}, {200, 300}, {400, 300}, {1700, 1100}}, // twice as wide: twice the page width
        {{850, 1100}, {200, 300}, {200, 150}, {850, 550}},
        {{850, 1100}, {0, 300}, {400, 600}, {850, 2200}},    // an old side of 0 keeps that side
        {{850, 1100}, {200, 300}, {0, 300}, {850, 1100}},
        {{850, 1100}, {1, 1}, {2000000000, 1}, {850, 1100}}, // out of range keeps the side
    };
    for (const Case& c : cases)
        EXPECT_EQ(SizeChildPage(c.page, c.oldRect, c.newRect), c.expected) << c.oldRect.width() << "->" << c.newRect.width();

    // The whole object fits, undistorted, at the top of its room and across its middle.
    EXPECT_EQ(FitItemRect(QRect(0, 0, 1000, 550), QSize(850, 1100)), QRect(287, 0, 425, 550));
    EXPECT_EQ(FitItemRect(QRect(10, 10, 425, 2000), QSize(850, 1100)), QRect(10, 10, 425, 550));
    EXPECT_TRUE(FitItemRect(QRect(0, 0, 0, 100), QSize(850, 1100)).isEmpty());
    EXPECT_EQ(ExtentPixels(QSize(21590, 27940), 96, 96), QSize(816, 1056));
}

TEST(InPlaceFrame, ResizeBarDragGivesANewPageAndTheRoomGivesTheZoom)
{
    TempFiles files;
    const QString path = files.WriteChant(QStringLiteral("object.nma"));
    InPlace p(path, QSize(1200, 700));
    CResizeBar* bar = p.frame->ResizeBar();
    const QRect item = p.frame->ItemRect();
    // The container's room holds the whole page; its zoom is the rectangle against the extent.
    ASSERT_FALSE(item.isEmpty());
    EXPECT_TRUE(bar->Room().contains(item));
    EXPECT_TRUE(item.height() == bar->Room().height() || item.width() == bar->Room().width());
    EXPECT_EQ(p.View()->GetTotalSize(), item.size());
    EXPECT_EQ(p.View()->geometry(), item);

    // A lyric line's worth of notes: a wider page holds more of them on its first line.
    for (int i = 0; i < 40; ++i)
        QTest::keyClick(p.View(), 'C');
    const int firstLineBefore = p.View()->Page().m_lines[0].nEndNote;

    // The right handle dragged by the object's width: the page is twice as wide, as tall as before.
    QSignalSpy changed(GetEmbeddedItem(*p.doc), &CNMASrvrItem::changed);
    const QPoint handle = bar->HandleRect(3).center();
    QTest::mousePress(bar, Qt::LeftButton, {}, handle);
    QTest::mouseMove(bar, handle + QPoint(item.width(), 0));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, handle + QPoint(item.width(), 0));
    EXPECT_EQ(p.doc->m_settings.PageSize(), QSize(1700, 1100));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_GT(p.View()->Page().m_lines[0].nEndNote, firstLineBefore);
    // The wider object still fits the room at the same zoom, twice as wide on the screen.
    EXPECT_NEAR(p.frame->ItemRect().width(), 2 * item.width(), 2);
    EXPECT_EQ(p.frame->ItemRect().height(), item.height());

    // The container giving less room changes the zoom, not the page.
    p.frame->resize(600, 700);
    Settle();
    EXPECT_EQ(p.doc->m_settings.PageSize(), QSize(1700, 1100));
    EXPECT_LE(p.frame->ItemRect().width(), bar->Room().width());
    EXPECT_EQ(p.View()->GetTotalSize(), p.frame->ItemRect().size());

    // The resize is one undo step; the object follows the page back.
    ASSERT_TRUE(QTest::qWaitFor([&] { return p.Command(ID_EDIT_UNDO)->isEnabled(); }));
    p.Command(ID_EDIT_UNDO)->trigger();
    EXPECT_EQ(p.doc->m_settings.m_nPageWidth, 850);
    EXPECT_EQ(p.View()->GetTotalSize(), p.frame->ItemRect().size());
    ASSERT_TRUE(QTest::qWaitFor([&] { return p.Command(ID_EDIT_REDO)->isEnabled(); }));
    p.Command(ID_EDIT_REDO)->trigger();
    QTest::keyClick(p.View(), Qt::Key_Escape);
    EXPECT_EQ(ReadBack(path)->m_settings.m_nPageWidth, 1700);
}

TEST(InPlaceFrame, TheViewsContextMenuIsThatOfInPlaceEditing)
{
    TempFiles files;
    InPlace p(files.WriteChant(QStringLiteral("object.nma")));
    ASSERT_EQ(p.View()->Controller().ContextMenuId(), 158);
    std::unique_ptr<QMenu> menu(p.View()->Controller().CreateContextMenu(158));
    const QList<QAction*> items = menu->actions();
    ASSERT_EQ(Texts(items), (QStringList{"Toolbars", "-", "Options"}));
    const QList<QAction*> bars = items[0]->menu()->actions();
    ASSERT_EQ(Texts(bars), (QStringList{"Standard", "Input Bar"}));
    EXPECT_TRUE(bars[0]->isChecked());
    EXPECT_TRUE(items[2]->isEnabled());
    // Its items are the frame's commands.
    bars[0]->trigger();
    EXPECT_TRUE(p.frame->ToolBar()->isHidden());
    bars[1]->trigger();
    EXPECT_TRUE(p.frame->InputBarWindow()->isHidden());
    // A view of the main window keeps its own menu.
    auto* mainView = p.app->MainFrame()->ActiveChild()->View();
    ASSERT_NE(mainView, nullptr);
    EXPECT_EQ(mainView->Controller().ContextMenuId(), 147);
}
