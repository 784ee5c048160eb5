// Printing and print preview: every page on the chant's paper, a PDF file chosen by the user when the
// system has no printer, and the preview window.
#include "AppPrinter.h"
#include "ChantPage.h"
#include "MyPageSetup.h"
#include "PagePrinter.h"
#include "PrintFixtures.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

using namespace neumora;
using neumora::test::FillSampleChant;

namespace {

// The media boxes of a PDF's pages, in whole points.
QStringList PdfPages(const QString& path)
{
    QFile f(path);
    // A file that cannot be read gives one odd entry, so the failed comparison says why instead of
    // showing an empty list.
    if (!f.open(QIODevice::ReadOnly))
        return {QStringLiteral("no file")};
    // Matches the objects of single pages but not the /Pages node that groups them, which would
    // add to the count.
    static const QRegularExpression page(QStringLiteral(R"(/Type\s*/Page\b(?!s))"));
    static const QRegularExpression box(QStringLiteral(R"(/MediaBox\s*\[([^\]]*)\])"));
    QStringList boxes;
    // Latin-1 turns every byte into one character, so binary streams in the file cannot upset the
    // split into objects.
    for (const QString& object : QString::fromLatin1(f.readAll()).split(QStringLiteral("endobj"))) {
        if (!page.match(object).hasMatch())
            continue;
        QStringList numbers;
        // Rounding hides the fractions of metric paper: an A4 height of 841.89 points becomes 842.
        for (const QString& v : box.match(object).captured(1).split(u' ', Qt::SkipEmptyParts))
            numbers << QString::number(qRound(v.toDouble()));
        boxes << numbers.join(u' ');
    }
    return boxes;
}

// Calls act on the first visible top-level widget of type W once the event loop runs.
template <class W> void WhenShown(std::function<void(W&)> act)
{
    // Call this before the function that opens the window, since that function blocks until the
    // window closes. act is copied into the timer's lambda and gets a single try: if no such
    // window is visible when the timer fires, the test fails.
    QTimer::singleShot(0, [act] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* found = qobject_cast<W*>(w); found && found->isVisible()) {
                act(*found);
                return;
            }
        }
        ADD_FAILURE() << "the window was not shown";
    });
}

// Answers every modal window while it lives: message boxes are counted and confirmed, the rest
// (print, file and preview dialogs) are cancelled.
class ModalAnswers {
public:
    ModalAnswers()
    {
        // Modal windows run their own event loops, in which this timer keeps firing, so they are
        // answered while the code under test is still blocked.
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal == m_last)
                return;
            // Remembering the window keeps a box that is still closing from being counted twice.
            // The QPointer turns null when the window is destroyed, so a later one at the same
            // address is not mistaken for it.
            m_last = modal;
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                boxes << box->text();
                box->accept();
            } else {
                modal->close();
            }
        });
        m_timer.start(5);
    }
    QStringList boxes;

private:
    QTimer m_timer;
    QPointer<QWidget> m_last;
};

// The pages the Print Preview window shows of a chant.
int PreviewPages(CChantPage& page)
{
    // Stays -1 if no preview window or widget was found, which no real page count can equal.
    int pages = -1;
    WhenShown<QPrintPreviewDialog>([&pages](QPrintPreviewDialog& d) {
        if (auto* widget = d.findChild<QPrintPreviewWidget*>())
            pages = widget->pageCount();
        // Closing the window lets PreviewPage return; until then the captured pages is still in
        // scope.
        d.close();
    });
    PreviewPage(page, nullptr, nullptr);
    return pages;
}

class Printing : public testing::Test {
protected:
    void SetUp() override
    {
        // The layout is made from the notes, so the chant is filled in first. A test that changes
        // the notes or the page height afterwards has to lay the page out again.
        FillSampleChant(m_doc);
        m_page.LayoutPage();
    }
    QString Out(const char* name) const { return m_dir.filePath(QLatin1String(name)); }

    QTemporaryDir m_dir;
    CNMADoc m_doc;
    // Holds a pointer to m_doc and so is declared after it: built later, destroyed earlier.
    CChantPage m_page{&m_doc};
};

} // namespace

TEST_F(Printing, PrintsOnePageOfTheChantsPaper)
{
    struct Case {
        qint16 paper, orientation;
        const char* box;
    };
    // Boxes are in points, 72 to the inch: Letter is 8.5 x 72 = 612 by 11 x 72 = 792, Legal is 14
    // x 72 = 1008 high, and A4 on its side is 842 by 595.
    const Case cases[] = {{1, 1, "0 0 612 792"}, {9, 2, "0 0 842 595"}, {5, 1, "0 0 612 1008"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        m_doc.m_settings.m_nPaperSize = c.paper;
        m_doc.m_settings.m_nOrientation = c.orientation;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(Out("print.pdf"));
        PreparePrinterForPage(printer, PaperOfDocument(m_doc));
        ASSERT_TRUE(PrintPageOn(m_page, nullptr, printer));
        EXPECT_EQ(PdfPages(Out("print.pdf")), QStringList{QLatin1String(c.box)});
    }
}

TEST_F(Printing, WithoutAPrinterThePagePrintsIntoAChosenPdfFile)
{
    // The file dialog awaited below takes the printer's place only on a system that has none.
    if (HavePrinters())
        GTEST_SKIP() << "this system has a printer";
    m_doc.m_settings.m_nPaperSize = 1;
    WhenShown<QFileDialog>([this](QFileDialog& d) {
        d.selectFile(Out("chosen.pdf"));
        // accept is protected in QFileDialog, so it is called by name through the meta-object.
        QMetaObject::invokeMethod(&d, "accept");
    });
    EXPECT_TRUE(PrintPage(m_page, nullptr, nullptr));
    EXPECT_EQ(PdfPages(Out("chosen.pdf")), QStringList{"0 0 612 792"});

    // Cancelling the file dialog prints nothing, and the next print asks again.
    WhenShown<QFileDialog>([](QFileDialog& d) { d.reject(); });
    EXPECT_FALSE(PrintPage(m_page, nullptr, nullptr));
    // The file chosen in the first print must not stay set on the shared printer, or a later print
    // could overwrite it unasked.
    EXPECT_TRUE(AppPrinter().outputFileName().isEmpty());
}

TEST_F(Printing, AChantOfThreePagesPrintsEveryPageOrTheRangeChosen)
{
    for (int i = 0; i < 400; ++i)
        m_doc.m_notation.AddNote(m_doc.m_notation.m_nCount, GLYPH_PUNCTUM, NF_DOT, i % 7 - 3);
    // The lines laid out in SetUp are dropped before the longer chant is laid out.
    m_page.RemoveAllLines();
    m_page.LayoutPage();
    ASSERT_EQ(m_page.PageCount(), 3);
    const QStringList letter(3, QStringLiteral("0 0 612 792"));

    struct Case {
        int from, to;
        int pages;
    };
    // A from of 0 sets no range and prints all three pages. A range past the end stops at the last
    // page: 2 to 9 prints pages 2 and 3.
    for (const Case c : {Case{0, 0, 3}, {2, 3, 2}, {3, 3, 1}, {2, 9, 2}}) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(Out("range.pdf"));
        PreparePrinterForPage(printer, PaperOfDocument(m_doc));
        if (c.from > 0) {
            printer.setPrintRange(QPrinter::PageRange);
            printer.setFromTo(c.from, c.to);
        }
        ASSERT_TRUE(PrintPageOn(m_page, nullptr, printer));
        EXPECT_EQ(PdfPages(Out("range.pdf")), letter.mid(0, c.pages)) << c.from << "-" << c.to;
    }

    // The whole print command, and the preview, without a word of notes that do not fit.
    if (!HavePrinters()) {
        // answers cancels file dialogs as well, so the zero-delay act below has to accept this one
        // before the first 5 ms poll sees it.
        ModalAnswers answers;
        WhenShown<QFileDialog>([this](QFileDialog& d) {
            d.selectFile(Out("all.pdf"));
            QMetaObject::invokeMethod(&d, "accept");
        });
        EXPECT_TRUE(PrintPage(m_page, nullptr, nullptr));
        EXPECT_EQ(PdfPages(Out("all.pdf")), letter);
        EXPECT_TRUE(answers.boxes.isEmpty());
    }
    // Counted with no ModalAnswers alive, which would close the preview window itself.
    EXPECT_EQ(PreviewPages(m_page), 3);
}

TEST_F(Printing, APageTooShortForOneStaffLineWarnsOnceBeforePrintingOrPreview)
{
    {
        // Everything fits: no word.
        ModalAnswers answers;
        PreviewPage(m_page, nullptr, nullptr);
        EXPECT_TRUE(answers.boxes.isEmpty());
    }
    // Two inches of height, margins included, leave no room for a staff line, so not one note is
    // placed.
    m_doc.m_settings.m_nPageHeight = 200;
    m_page.RemoveAllLines();
    m_page.LayoutPage();
    const int total = m_doc.m_notation.m_nCount;
    ASSERT_EQ(m_page.NotesOnPage(), 0);
    // One arg fills both markers: with 12 notes the text reads "12 of 12 notes".
    const QString expected = QStringLiteral("%1 of %1 notes do not fit on the page.").arg(total);
    for (const auto& run : {std::function<void()>([this] { PrintPage(m_page, nullptr, nullptr); }),
                            std::function<void()>([this] { PreviewPage(m_page, nullptr, nullptr); })}) {
        // A fresh counter for each run shows that printing and preview each warn exactly once. The
        // dialogs that follow the warning are cancelled.
        ModalAnswers answers;
        run();
        EXPECT_EQ(answers.boxes, QStringList{expected});
    }
}

TEST(PrintFileName, TitlesBecomeFileNames)
{
    const struct {
        const char* title;
        const char* name;
    } cases[] = {
        {"Gloria 1/2", "Gloria 1-2.pdf"},
        {"Kyrie: \"orbis\" <factor> | a*b?", "Kyrie- -orbis- -factor- - a-b-.pdf"},
        {"C:\\chant\\x", "C--chant-x.pdf"},
        {"  ../../etc/passwd  ", "etc-passwd.pdf"},
        {"Tab\there\nand there", "Tab here and there.pdf"},
        {"Ave Maria.", "Ave Maria.pdf"},
        {"", "Chant.pdf"},
        {"///", "Chant.pdf"},
        {"Salve Ῥ", "Salve Ῥ.pdf"},
    };
    // Characters that file names cannot hold become dashes, tabs and line breaks become spaces,
    // and leading dots, dashes and spaces go, so "../../etc/passwd" cannot point out of the
    // folder. A title with nothing left, such as "///", falls back to Chant.
    for (const auto& c : cases)
        EXPECT_EQ(PdfFileNameFor(QString::fromUtf8(c.title)).toStdString(), c.name) << c.title;
}

TEST_F(Printing, PreviewOfAOnePageChantShowsOnePage)
{
    EXPECT_EQ(PreviewPages(m_page), 1);
}
