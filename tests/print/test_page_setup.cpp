// Page setup on the real dialog: what it opens with, and what a confirmed or cancelled dialog
// leaves in the document and the application's printer.
#include "AppPrinter.h"
#include "MyPageSetup.h"
#include "NMADoc.h"

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPrinter>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

using namespace neumora;

namespace {

// Runs the Page Setup command on doc while act works the dialog once it is shown.
bool RunPageSetupWith(CNMADoc& doc, const std::function<void(QDialog&)>& act)
{
    // The zero-delay timer is queued before RunPageSetup blocks, so act runs inside the dialog's
    // own event loop. act has to accept or reject the dialog, because nothing else here ends that
    // loop.
    QTimer::singleShot(0, [act] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* dialog = dynamic_cast<CMyPageSetup*>(w); dialog && dialog->isVisible()) {
                act(*dialog);
                return;
            }
        }
        ADD_FAILURE() << "no page setup dialog shown";
    });
    return RunPageSetup(doc, nullptr);
}

template <class W> W& Child(QDialog& dialog, const char* name)
{
    // findChild matches class and object name together, so a widget of another class under this
    // name counts as missing too. Throwing keeps a null pointer from being turned into a
    // reference.
    W* w = dialog.findChild<W*>(name);
    if (!w)
        throw std::runtime_error(std::string("the dialog has no ") + name);
    return *w;
}

void ChooseItem(QComboBox& combo, const QString& text)
{
    // findText compares the whole item text and gives -1 when there is no such item. The ASSERT
    // then leaves this helper only, and the caller goes on. setCurrentIndex does not emit
    // activated, which is why the unit box is worked through ActivateItem instead.
    const int i = combo.findText(text);
    ASSERT_GE(i, 0) << text.toStdString();
    combo.setCurrentIndex(i);
}

// Steps a combo box with the arrow keys to the item, as a user would; the dialog acts on activation.
void ActivateItem(QComboBox& combo, const QString& text)
{
    const int target = combo.findText(text);
    ASSERT_GE(target, 0) << text.toStdString();
    while (combo.currentIndex() != target)
        QTest::keyClick(&combo, combo.currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
}

// Margins are hundredths of an inch, so 100 shows as 1.0 in the dialog. Orientation is 1 for
// portrait and 2 for landscape. The modified flag is cleared last, so that filling in the settings
// does not count as a change.
void SetPaper(CNMADoc& doc, qint16 code, qint16 orientation, int margin)
{
    doc.m_settings.m_nPaperSize = code;
    doc.m_settings.m_nOrientation = orientation;
    doc.m_settings.m_rcMargins = {margin, margin, margin, margin};
    doc.SetModifiedFlag(false);
}

} // namespace

TEST(PageSetup, OpensOnTheDocumentsPaperAndConfirmingSetsThePage)
{
    CNMADoc doc;
    SetPaper(doc, 1, 1, 100);
    doc.SetPageSize(100, 100); // the page is taken from the paper, not kept
    const bool ok = RunPageSetupWith(doc, [](QDialog& d) {
        EXPECT_TRUE(Child<QComboBox>(d, "pageSizeCombo").currentText().startsWith("Letter"));
        EXPECT_TRUE(Child<QRadioButton>(d, "portrait").isChecked());
        for (const char* m : {"leftMargin", "topMargin", "rightMargin", "bottomMargin"})
            EXPECT_DOUBLE_EQ(Child<QDoubleSpinBox>(d, m).value(), 1.0) << m;
        d.accept();
    });
    ASSERT_TRUE(ok);
    // Letter is 8.5 by 11 inches, held in hundredths; the 100 by 100 set above is gone.
    EXPECT_EQ(doc.m_settings.m_nPageWidth, 850);
    EXPECT_EQ(doc.m_settings.m_nPageHeight, 1100);
    EXPECT_EQ(doc.m_settings.m_nPaperSize, 1);
    EXPECT_EQ(doc.m_settings.m_nOrientation, 1);
    EXPECT_EQ(doc.m_settings.m_rcMargins, (tagRect{100, 100, 100, 100}));
    EXPECT_TRUE(doc.IsModified());
}

TEST(PageSetup, ChosenPaperOrientationAndMarginsReachTheDocumentAndThePrinter)
{
    CNMADoc doc;
    SetPaper(doc, 1, 1, 100);
    const bool ok = RunPageSetupWith(doc, [](QDialog& d) {
        ChooseItem(Child<QComboBox>(d, "pageSizeCombo"), "A4");
        Child<QRadioButton>(d, "landscape").click();
        // The unit has to change before the margins are typed: the dialog opens in inches, and
        // 19.2 would be read as such.
        ActivateItem(Child<QComboBox>(d, "unitCombo"), "Millimeters (mm)");
        // 19.2 mm is 0.7559 inch: 756 thousandths, stored as 75 by integer division.
        Child<QDoubleSpinBox>(d, "topMargin").setValue(19.2);
        Child<QDoubleSpinBox>(d, "leftMargin").setValue(0);
        d.accept();
    });
    ASSERT_TRUE(ok);
    EXPECT_EQ(doc.m_settings.m_nPaperSize, 9);
    EXPECT_EQ(doc.m_settings.m_nOrientation, 2);
    // A4 is 297 by 210 mm, or 11.692 by 8.267 inches, turned on its side. The hundredths are cut
    // off, not rounded: 826.7 becomes 826.
    EXPECT_EQ(doc.m_settings.m_nPageWidth, 1169);
    EXPECT_EQ(doc.m_settings.m_nPageHeight, 826);
    EXPECT_EQ(doc.m_settings.m_rcMargins.top, 75);
    EXPECT_EQ(doc.m_settings.m_rcMargins.left, 0);
    // The untouched margin comes through the change to millimetres and back without losing a
    // hundredth.
    EXPECT_EQ(doc.m_settings.m_rcMargins.right, 100);
    EXPECT_EQ(AppPrinter().pageLayout().pageSize().id(), QPageSize::A4);
    EXPECT_EQ(AppPrinter().pageLayout().orientation(), QPageLayout::Landscape);
}

TEST(PageSetup, CancelChangesNothing)
{
    CNMADoc doc;
    SetPaper(doc, 5, 1, 50);
    const bool ok = RunPageSetupWith(doc, [](QDialog& d) {
        // Something must differ from the document before the dialog is rejected, or the checks
        // below would prove nothing.
        ChooseItem(Child<QComboBox>(d, "pageSizeCombo"), "A4");
        d.reject();
    });
    EXPECT_FALSE(ok);
    EXPECT_EQ(doc.m_settings.m_nPaperSize, 5);
    // The page size is the new document's own. Taken from paper 5, Legal, the height would be
    // 1400.
    EXPECT_EQ(doc.m_settings.m_nPageWidth, 850);
    EXPECT_EQ(doc.m_settings.m_nPageHeight, 1100);
    EXPECT_EQ(doc.m_settings.m_rcMargins, (tagRect{50, 50, 50, 50}));
    EXPECT_FALSE(doc.IsModified());
}

TEST(PageSetup, UnknownPaperCodeSurvivesAConfirmedDialog)
{
    for (qint16 orientation : {1, 2}) {
        SCOPED_TRACE(orientation);
        CNMADoc doc;
        SetPaper(doc, 321, orientation, 100);
        // No paper size can be looked up for this code, so the page the document already has must
        // be kept, with its sides swapped for landscape.
        const QSize page = orientation == 2 ? QSize(917, 713) : QSize(713, 917);
        doc.SetPageSize(page.width(), page.height());
        ASSERT_TRUE(RunPageSetupWith(doc, [](QDialog& d) { d.accept(); }));
        EXPECT_EQ(doc.m_settings.m_nPaperSize, 321);
        EXPECT_EQ(doc.m_settings.m_nOrientation, orientation);
        EXPECT_EQ(doc.m_settings.PageSize(), page);
    }
}

TEST(PageSetup, PrinterFollowsTheLastActivatedDocument)
{
    CNMADoc legal;
    SetPaper(legal, 5, 1, 100);
    CNMADoc a5;
    SetPaper(a5, 11, 2, 100);
    // The two papers differ in both size and orientation, so anything left over from the first
    // document would show after the second update.
    UpdatePrinterDefaults(PaperOfDocument(legal));
    EXPECT_EQ(AppPrinter().pageLayout().pageSize().id(), QPageSize::Legal);
    EXPECT_EQ(AppPrinter().pageLayout().orientation(), QPageLayout::Portrait);
    UpdatePrinterDefaults(PaperOfDocument(a5));
    EXPECT_EQ(AppPrinter().pageLayout().pageSize().id(), QPageSize::A5);
    EXPECT_EQ(AppPrinter().pageLayout().orientation(), QPageLayout::Landscape);
}
