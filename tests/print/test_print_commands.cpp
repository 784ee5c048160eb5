// The File menu's Print Preview and Page Setup and the View menu's Fit Chant on One Page on the real
// main window, and the printer following the chant whose window was activated last.
#include "../app/AppTestSupport.h"

#include "Printing.h"
#include "ChildFrame.h"
#include "CommandIds.h"
#include "Commands.h"
#include "MainFrame.h"
#include "NMADoc.h"
#include "NMAView.h"
#include "PageExport.h"

#include <QAction>
#include <QComboBox>
#include <QMessageBox>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QMdiArea>
#include <QStatusBar>
#include <QPageSetupDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

using namespace neumora;
using namespace neumora::test;

namespace {

// Activation goes through the child's own QMdiArea, and Settle() runs before returning so that a
// test checks the printer only after the window change has been handled.
void Activate(CChildFrame* child)
{
    child->mdiArea()->setActiveSubWindow(child);
    Settle();
}

// 300 notes in the view's chant: two pages of it.
void FillTwoPages(CNMAView& view)
{
    CNotation& n = view.GetDocument()->m_notation;
    // The pitch argument, i % 7 - 3, climbs from -3 to 3 and starts over: note 0 gets -3, note 6
    // gets 3, note 7 gets -3 again. The notes go straight into the notation, so it must be laid
    // out first and the view rebuilt from it afterwards, or the page count would still be that of
    // the old chant.
    for (int i = 0; i < 300; ++i)
        n.AddNote(i, GLYPH_PUNCTUM, 0, i % 7 - 3);
    n.Layout();
    view.RebuildLayout();
}

} // namespace

TEST(PrintCommands, PreviewAndPageSetupFromTheFileMenu)
{
    auto app = StartApp();
    ASSERT_TRUE(app);
    CMainFrame* frame = app->MainFrame();
    CNMADoc* doc = ActiveDoc(*app);
    ASSERT_TRUE(doc);

    // Starts at -1, which no page count can be, so a preview that never opened cannot pass for one
    // page.
    int pages = -1;
    {
        // The script must exist before the command is triggered: trigger() does not return until
        // the modal dialog is closed, and only the script closes it. A failed ASSERT inside the
        // lambda leaves just the lambda, so the checks after the block still run.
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
            // QPageSetupDialog offers no public access to its paper list, so the combo box is
            // found by the object name Qt gives it.
            auto* combo = dialog->findChild<QComboBox*>("pageSizeCombo");
            combo->setCurrentIndex(combo->findText("Legal"));
            dialog->accept();
        }});
        frame->Commands().Action(ID_FILE_PRINT_SETUP)->trigger();
        EXPECT_EQ(script.Answered(), 1);
    }
    EXPECT_EQ(doc->m_settings.m_nPaperSize, 5);
    // Legal paper is 14 inches high, and the height is kept in hundredths of an inch: 14 x 100 =
    // 1400.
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
    // Paper 5 is read back below as Legal, 11 as A5 and orientation 2 as landscape. The two chants
    // differ in both paper and orientation, so a printer that follows only one of them is caught.
    first->Document()->m_settings.m_nPaperSize = 5;
    frame->Commands().Action(ID_FILE_NEW)->trigger();
    Settle();
    CChildFrame* second = frame->ActiveChild();
    ASSERT_NE(second, first);
    second->Document()->m_settings.m_nPaperSize = 11;
    second->Document()->m_settings.m_nOrientation = 2;

    // The printer is made, with the paper of the chant active then, at the first print command.
    EXPECT_FALSE(PrintingLoaded());
    ModalScript preview({[](QWidget* modal) { modal->close(); }});
    frame->Commands().Action(ID_FILE_PRINT_PREVIEW)->trigger();
    ASSERT_EQ(preview.Answered(), 1);
    ASSERT_TRUE(PrintingLoaded());
    // The reference is taken once and kept, so the checks below see this same printer change with
    // each activation.
    QPrinter& printer = Printing()->Printer();
    EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A5);
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);

    // Going back to the first chant must also undo the landscape set by the second; the return to
    // the second then shows that the change works in both directions.
    Activate(first);
    EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::Legal);
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);
    Activate(second);
    EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A5);
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
}

TEST(PrintCommands, FitChantOnOnePageIsOneUndoStepOrSaysWhyNot)
{
    auto app = StartApp();
    ASSERT_TRUE(app);
    CMainFrame* frame = app->MainFrame();
    CNMAView* view = frame->ActiveChild()->View();
    CNMADoc* doc = view->GetDocument();
    FillTwoPages(*view);
    ASSERT_EQ(view->Page().PageCount(), 2);

    frame->Commands().Action(ID_VIEW_FIT_ON_ONE_PAGE)->trigger();
    EXPECT_EQ(doc->m_settings.m_nNoteSize, 220);
    // The lyrics shrink in step with the notes: 120 / 300 is 0.4, and 0.4 x 220 is 88.
    EXPECT_EQ(doc->m_settings.m_nLyricsSize, 88);
    EXPECT_EQ(view->Page().PageCount(), 1);
    EXPECT_TRUE(doc->IsModified());
    // A single undo has to bring back the note size, the lyrics size and the second page together;
    // had the two sizes been recorded as separate steps, one of them would stay small.
    frame->Commands().Action(ID_EDIT_UNDO)->trigger();
    EXPECT_EQ(doc->m_settings.m_nNoteSize, 300);
    EXPECT_EQ(doc->m_settings.m_nLyricsSize, 120);
    EXPECT_EQ(view->Page().PageCount(), 2);

    // No size will do on a small page: the user is told, and nothing changes.
    for (int i = 300; i < MAX_NOTES; ++i)
        doc->m_notation.AddNote(i, GLYPH_PUNCTUM, 0, i % 7 - 3);
    // The page is set on the document directly, so ApplySettings() has to pass it on to the view
    // before the command runs.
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

TEST(PrintCommands, ExportPdfAndPictureWriteThePagesAsTheCommandLineDoes)
{
    ClearSettings();
    auto app = StartApp();
    ASSERT_TRUE(app);
    CMainFrame* frame = app->MainFrame();
    CNMAView* view = frame->ActiveChild()->View();
    CNMADoc* doc = view->GetDocument();
    FillTwoPages(*view);
    ASSERT_EQ(view->Page().PageCount(), 2);

    TempFiles files;
    // Runs one export command with one scripted answer and returns how many dialogs were answered,
    // which the callers require to be 1. Settle() comes before the files are looked at.
    const auto exportAs = [&](int command, const ModalScript::Answer& answer) {
        ModalScript script({answer});
        frame->Commands().Action(command)->trigger();
        Settle();
        return script.Answered();
    };
    // Every page in one PDF; a name without a suffix takes the dialog's.
    ASSERT_EQ(exportAs(ID_FILE_EXPORT_PDF, ChooseFile(files.Path("pages"))), 1);
    QFile pdf(files.Path("pages.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    int pages = 0;
    // Counts page objects. The page tree's own "/Type /Pages" must not match, or two pages would
    // count as three. Latin-1 maps each byte to one character, so binary data in the file does no
    // harm, but the count relies on the page objects being written uncompressed.
    for (auto it = QRegularExpression(QStringLiteral(R"(/Type\s*/Page\b(?!s))")).globalMatch(QString::fromLatin1(bytes)); it.hasNext(); it.next())
        ++pages;
    EXPECT_EQ(pages, 2);

    // PNG at the command line's resolution, a file a page, named in the status bar.
    ASSERT_EQ(exportAs(ID_FILE_EXPORT_PICTURE, ChooseFile(files.Path("pages.png"))), 1);
    for (const char* name : {"pages-1.png", "pages-2.png"}) {
        const QImage page(files.Path(name));
        // A missing or unreadable file gives a null image of size 0 x 0, so this check fails for
        // that too.
        EXPECT_EQ(page.size(), view->Page().PageSizeOnDevice(kExportPngDpi, kExportPngDpi)) << name;
    }
    EXPECT_FALSE(QFile::exists(files.Path("pages.png")));
    EXPECT_EQ(frame->statusBar()->currentMessage(), QStringLiteral("Wrote pages-1.png, pages-2.png"));

    // SVG chosen as the type: the name typed without a suffix gets its suffix.
    const ModalScript::Answer chooseSvg = [&](QWidget* modal) {
        auto* type = modal->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        ASSERT_TRUE(type);
        // A key press is used because it makes the combo box emit activated(), as a user's choice
        // does; setCurrentIndex() would not. One step down must land on SVG, so this depends on
        // the order of the types in the dialog.
        QTest::keyClick(type, Qt::Key_Down);
        // The name proposed follows the type.
        EXPECT_TRUE(qobject_cast<QFileDialog*>(modal)->selectedFiles().value(0).endsWith(QStringLiteral(".svg")));
        // The answer is called directly on the dialog already open, so changing the type and
        // choosing the name count as one answer.
        ChooseFile(files.Path("drawn"))(modal);
    };
    ASSERT_EQ(exportAs(ID_FILE_EXPORT_PICTURE, chooseSvg), 1);
    for (const char* name : {"drawn-1.svg", "drawn-2.svg"}) {
        QFile svg(files.Path(name));
        ASSERT_TRUE(svg.open(QIODevice::ReadOnly)) << name;
        EXPECT_TRUE(svg.readAll().contains("<svg")) << name;
    }

    // A name of another kind is refused with a message, and nothing is written.
    BoxSeen seen;
    {
        // The answers are used in order: the file dialog first, then the message box that refuses
        // the name, hence the count of 2.
        ModalScript script({ChooseFile(files.Path("pages.jpg")), ClickButton(QMessageBox::Ok, &seen)});
        frame->Commands().Action(ID_FILE_EXPORT_PICTURE)->trigger();
        Settle();
        EXPECT_EQ(script.Answered(), 2);
    }
    EXPECT_TRUE(seen.text.contains("must end in .pdf, .svg or .png")) << seen.text.toStdString();
    EXPECT_FALSE(QFile::exists(files.Path("pages.jpg")));
    // The chant was never saved, so it must still have no path after all the exports above.
    EXPECT_TRUE(app->Docs().PathName(doc).isEmpty()) << "exporting is not saving";
}
