// The File menu's Print Preview and Page Setup on the real main window, and the printer following
// the chant whose window was activated last.
#include "../app/AppTestSupport.h"

#include "AppPrinter.h"
#include "ChildFrame.h"
#include "Commands.h"
#include "MainFrame.h"
#include "NMADoc.h"

#include <QAction>
#include <QComboBox>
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
    EXPECT_EQ(doc->m_nPaperSize, 5);
    EXPECT_EQ(doc->m_nPageHeight, 1400);
    EXPECT_TRUE(doc->IsModified());
}

TEST(PrintCommands, PrinterFollowsTheActivatedChant)
{
    auto app = StartApp();
    ASSERT_TRUE(app);
    CMainFrame* frame = app->MainFrame();
    CChildFrame* first = frame->ActiveChild();
    ASSERT_TRUE(first);
    first->Document()->m_nPaperSize = 5;
    frame->Commands().Action(ID_FILE_NEW)->trigger();
    Settle();
    CChildFrame* second = frame->ActiveChild();
    ASSERT_NE(second, first);
    second->Document()->m_nPaperSize = 11;
    second->Document()->m_nOrientation = 2;

    Activate(first);
    EXPECT_EQ(AppPrinter().pageLayout().pageSize().id(), QPageSize::Legal);
    EXPECT_EQ(AppPrinter().pageLayout().orientation(), QPageLayout::Portrait);
    Activate(second);
    EXPECT_EQ(AppPrinter().pageLayout().pageSize().id(), QPageSize::A5);
    EXPECT_EQ(AppPrinter().pageLayout().orientation(), QPageLayout::Landscape);
}
