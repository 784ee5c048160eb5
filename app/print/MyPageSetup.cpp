#include "MyPageSetup.h"

#include "AppPrinter.h"
#include "NMADoc.h"

#include <QComboBox>
#include <QDoubleSpinBox>

namespace neumora {

CMyPageSetupPrinter::CMyPageSetupPrinter(const PagePaper& info)
    : m_printer(QPrinter::HighResolution)
{
    if (!HavePrinters())
        m_printer.setOutputFormat(QPrinter::PdfFormat);
    m_printer.setPageLayout(PageLayoutForPaper(info));
}

CMyPageSetup::CMyPageSetup(const PagePaper& info, QWidget* parent)
    : CMyPageSetupPrinter(info)
    , QPageSetupDialog(&m_printer, parent)
{
    ShowCustomPaper();
}

void CMyPageSetup::ShowCustomPaper()
{
    // Qt's page-setup widget lists only named sizes and falls back to its first entry for a paper of
    // the chant's own, so that OK would silently turn it into Letter. Pick its custom entry and give it
    // the size instead; the widget is Qt's own, so nothing happens if it is not built as expected.
    const QPageLayout layout = m_printer.pageLayout();
    if (layout.pageSize().id() != QPageSize::Custom)
        return;
    auto* combo = findChild<QComboBox*>(QStringLiteral("pageSizeCombo"));
    auto* width = findChild<QDoubleSpinBox*>(QStringLiteral("pageWidth"));
    auto* height = findChild<QDoubleSpinBox*>(QStringLiteral("pageHeight"));
    if (!combo || !width || !height)
        return;
    for (int i = 0; i < combo->count(); ++i) {
        if (!combo->itemData(i).value<QPageSize>().isValid()) {
            combo->setCurrentIndex(i);
            // The widget shows the paper as it is turned.
            const QSizeF inches = layout.fullRect(QPageLayout::Inch).size();
            width->setValue(inches.width());
            height->setValue(inches.height());
            return;
        }
    }
}

QSize CMyPageSetup::GetPageInfo(PagePaper& info) const
{
    const PagePaper chosen = PaperFromPageLayout(m_printer.pageLayout(), info);
    info.paperSize = chosen.paperSize;
    info.orientation = chosen.orientation;
    info.margins = chosen.margins;
    return chosen.page;
}

void ApplyPageSetup(CNMADoc& doc, const CMyPageSetup& dialog)
{
    QPrinter& printer = AppPrinter();
    if (dialog.DialogPrinter().outputFormat() == QPrinter::NativeFormat)
        printer.setPrinterName(dialog.DialogPrinter().printerName());
    printer.setPageLayout(dialog.DialogPrinter().pageLayout());

    PagePaper info = PaperOfDocument(doc);
    const QSize page = dialog.GetPageInfo(info);
    doc.m_settings.m_nPaperSize = info.paperSize;
    doc.m_settings.m_nOrientation = info.orientation;
    doc.m_settings.m_rcMargins = {info.margins.left(), info.margins.top(), info.margins.right(), info.margins.bottom()};
    doc.SetPageSize(page.width(), page.height());
    doc.SetModifiedFlag(true);
}

bool RunPageSetup(CNMADoc& doc, QWidget* parent, const std::function<void()>& accepted)
{
    CMyPageSetup dialog(PaperOfDocument(doc), parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (accepted)
        accepted();
    ApplyPageSetup(doc, dialog);
    return true;
}

} // namespace neumora
