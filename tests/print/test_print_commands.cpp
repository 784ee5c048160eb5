// The File menu's Print Preview and Page Setup and the View menu's Fit Chant on One Page on the real
// main window, and the printer following the chant whose window was activated last.
#include "../app/AppTestSupport.h"

#include "AppPrinter.h"
#include "ChildFrame.h"
#include "CommandIds.h"
#include "Commands.h"
#include "MainFrame.h"
#include "NMADoc.h"
#include "NMAView.h"

#include <QAction>
#include <QComboBox>
#include <QMessageBox>
#include <QMdiArea>
#include <QPageSetupDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTest>
#include <gtest/gtest.h>

using namespace neumora;
using namespace neumora::test;

namespace {

void Activate(CChildFrame* child)
{
    child->mdiArea()->setActiveSubWindow(child);
    Settle();
}

} // namespace

TEST(PrintCommands, PreviewAndPageSetupFromTheFileMenu)
{
    auto app = StartApp();
    ASSERT_TRUE(app);
    CMainFrame* frame = app->MainFrame();
    CNMADoc* doc = ActiveDoc(*app);
    ASSERT_TRUE(doc);

    int pages = -1;
    {
        ModalScript script({[&pages](QWidget* modal) {
            auto* preview = qobject_cast<QPrintPreviewDialog*>(modal);
            ASSERT_TRUE(preview);
            pages = preview->findChild<QPrintPreviewWidget*>()->pageCount();
            preview->close();
        }});
        frame->Commands().Action(ID_FILE_PRINT_PREVIEW)->trigger();
        EXPECT_EQ(script.Answered(), 1);
    }
    EXPECT_EQ(pages, 1);

    {
        ModalScript script({[](QWidget* modal) {
            auto* dialog = qobject_cast<QPageSetupDialog*>(modal);
            ASSERT_TRUE(dialog);
            auto* combo = dialog->findChild<QComboBox*>("pageSizeCombo");
            combo->setCurrentIndex(combo->findText("Legal"));
            dialog->accept();
        }});
        frame->Commands().Action(ID_FILE_PRINT_SETUP)->trigger();
        EXPECT_EQ(script.Answered(), 1);
    }
    EXPECT_EQ(doc->m_settings.m_nPaperSize, 5);
    EXPECT_EQ(doc->m_settings.m_nPageHeight, 1400);
    EXPECT_TRUE(doc->IsModified());
}

TEST(PrintCommands, PrinterFollowsTheActivatedChant)
{
    auto app = StartApp();
    ASSERT_TRUE(app);
    CMainFrame* frame = app->MainFrame();
    CChildFrame* first = frame->ActiveChild();
    ASSERT_TRUE(first);
    first->Document()->m_settings.m_nPaperSize = 5;
    frame->Commands().Action(ID_FILE_NEW)->trigger();
    Settle();
    CChildFrame* second = frame->ActiveChild();
    ASSERT_NE(second, first);
    second->Document()->m_settings.m_nPaperSize = 11;
    second->Document()->m_settings.m_nOrientation = 2;

    Activate(first);
    EXPECT_EQ(AppPrinter().pageLayout().pageSize().id(), QPageSize::Legal);
    EXPECT_EQ(AppPrinter().pageLayout().orientation(), QPageLayout::Portrait);
    Activate(second);
    EXPECT_EQ(AppPrinter().pageLayout().pageSize().id(), QPageSize::A5);
    EXPECT_EQ(AppPrinter().pageLayout().orientation(), QPageLayout::Landscape);
}

TEST(PrintCommands, FitChantOnOnePageIsOneUndoStepOrSaysWhyNot)
{
    auto app = StartApp();
    ASSERT_TRUE(app);
    CMainFrame* frame = app->MainFrame();
    CNMAView* view = frame->ActiveChild()->View();
    CNMADoc* doc = view->GetDocument();
    for (int i = 0; i < 300; ++i)
        doc->m_notation.AddNote(i, GLYPH_PUNCTUM, 0, i % 7 - 3);
    doc->m_notation.Layout();
    view->RebuildLayout();
    ASSERT_EQ(view->Page().PageCount(), 2);

    frame->Commands().Action(ID_VIEW_FIT_ON_ONE_PAGE)->trigger();
    EXPECT_EQ(doc->m_settings.m_nNoteSize, 220);
    EXPECT_EQ(doc->m_settings.m_nLyricsSize, 88);
    EXPECT_EQ(view->Page().PageCount(), 1);
    EXPECT_TRUE(doc->IsModified());
    frame->Commands().Action(ID_EDIT_UNDO)->trigger();
    EXPECT_EQ(doc->m_settings.m_nNoteSize, 300);
    EXPECT_EQ(doc->m_settings.m_nLyricsSize, 120);
    EXPECT_EQ(view->Page().PageCount(), 2);

    // No size will do on a small page: the user is told, and nothing changes.
    for (int i = 300; i < MAX_NOTES; ++i)
        doc->m_notation.AddNote(i, GLYPH_PUNCTUM, 0, i % 7 - 3);
    doc->SetPageSize(300, 400);
    view->ApplySettings();
    QString told;
    {
        ModalScript script({[&told](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_TRUE(box);
            told = box->text();
            box->accept();
        }});
        frame->Commands().Action(ID_VIEW_FIT_ON_ONE_PAGE)->trigger();
        EXPECT_EQ(script.Answered(), 1);
    }
    EXPECT_EQ(told, QStringLiteral("The chant does not fit on one page at any note size from 8 points up."));
    EXPECT_EQ(doc->m_settings.m_nNoteSize, 300);
}
