#include "PaperSizes.h"

#include <QMarginsF>
#include <QSizeF>

#include <algorithm>
#include <cmath>

namespace neumora {

namespace {

// Codes Qt's own table leaves out: Windows' size for each, in inches.
struct ExtraPaper {
    qint16 code;
    double width;
    double height;
    const char* name;
};
constexpr ExtraPaper kExtraPapers[] = {
    {14, 8.5, 13.0, "Folio (8.5 x 13 in)"},
};

// Qt's points per unit, in the order of QPageLayout::Unit and QPageSize::Unit (the two agree).
double PointsPerUnit(int unit)
{
    switch (unit) {
    case QPageLayout::Millimeter: return 72.0 / 25.4;
    case QPageLayout::Point: return 1.0;
    case QPageLayout::Inch: return 72.0;
    case QPageLayout::Pica: return 12.0;
    case QPageLayout::Didot: return 1.065826771;
    case QPageLayout::Cicero: return 12.789921252;
    }
    return 1.0;
}

int Thousandths(double value, int unit)
{
    return static_cast<int>(std::lround(value * PointsPerUnit(unit) * 1000.0 / 72.0));
}

QPageSize CustomSize(QSize pageHundredths)
{
    const QSizeF inches(std::max(pageHundredths.width(), 1) / 100.0,
                        std::max(pageHundredths.height(), 1) / 100.0);
    return QPageSize(inches, QPageSize::Inch, QString(), QPageSize::ExactMatch);
}

// A size in thousandths of an inch, as the paper is defined (before orientation).
QSize ThousandthsOf(const QPageSize& size)
{
    const QSizeF s = size.definitionSize();
    const int unit = static_cast<int>(size.definitionUnits());
    return QSize(Thousandths(s.width(), unit), Thousandths(s.height(), unit));
}

} // namespace

QPageSize PageSizeForPaper(qint16 code, QSize pageHundredths)
{
    const QPageSize::PageSizeId id = QPageSize::id(code);
    if (id != QPageSize::Custom)
        return QPageSize(id);
    for (const ExtraPaper& extra : kExtraPapers) {
        if (extra.code == code)
            return QPageSize(QSizeF(extra.width, extra.height), QPageSize::Inch,
                             QString::fromLatin1(extra.name), QPageSize::ExactMatch);
    }
    return CustomSize(pageHundredths);
}

qint16 PaperForPageSize(const QPageSize& size, qint16 currentCode, QSize currentPageHundredths)
{
    if (ThousandthsOf(PageSizeForPaper(currentCode, currentPageHundredths)) == ThousandthsOf(size))
        return currentCode;
    if (const int code = size.windowsId(); code > 0 && code <= 0x7fff)
        return static_cast<qint16>(code);
    const QSize t = ThousandthsOf(size);
    for (const ExtraPaper& extra : kExtraPapers) {
        if (t == QSize(Thousandths(extra.width, QPageLayout::Inch), Thousandths(extra.height, QPageLayout::Inch)))
            return extra.code;
    }
    return kPaperUser;
}

QPageLayout::Orientation OrientationFromCode(qint16 code)
{
    return code == kOrientationLandscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

qint16 OrientationToCode(QPageLayout::Orientation orientation)
{
    return orientation == QPageLayout::Landscape ? kOrientationLandscape : kOrientationPortrait;
}

int ToThousandths(double value, QPageLayout::Unit unit)
{
    return Thousandths(value, unit);
}

namespace {

// The document's page as its paper is defined, before orientation: a landscape page is the paper turned.
QSize PaperDefinition(const PagePaper& paper)
{
    return paper.orientation == kOrientationLandscape ? paper.page.transposed() : paper.page;
}

} // namespace

QPageSize PageSizeOfPaper(const PagePaper& paper)
{
    return PageSizeForPaper(paper.paperSize, PaperDefinition(paper));
}

QPageLayout PageLayoutForPaper(const PagePaper& paper)
{
    // Margins are kept in inches, the unit the document counts in, so that nothing is rounded on the way
    // into the dialog; a damaged file's negative margin opens as 0.
    const auto inches = [](int hundredths) { return std::max(hundredths, 0) * 10 / 1000.0; };
    const QMarginsF margins(inches(paper.margins.left()), inches(paper.margins.top()),
                            inches(paper.margins.right()), inches(paper.margins.bottom()));
    QPageLayout layout(PageSizeOfPaper(paper), OrientationFromCode(paper.orientation),
                       QMarginsF(), QPageLayout::Inch);
    // Margins wider than the paper would be refused by the layout; take them as they come instead.
    layout.setMode(QPageLayout::FullPageMode);
    layout.setMargins(margins);
    layout.setMode(QPageLayout::StandardMode);
    return layout;
}

PagePaper PaperFromPageLayout(const QPageLayout& layout, const PagePaper& current)
{
    PagePaper paper;
    QSize t = ThousandthsOf(layout.pageSize());
    if (layout.orientation() == QPageLayout::Landscape)
        t.transpose();
    paper.page = QSize(t.width() / 10, t.height() / 10);
    paper.paperSize = PaperForPageSize(layout.pageSize(), current.paperSize, PaperDefinition(current));
    paper.orientation = OrientationToCode(layout.orientation());
    const QMarginsF m = layout.margins();
    const auto hundredths = [&](double v) { return Thousandths(v, layout.units()) / 10; };
    paper.margins = QMargins(hundredths(m.left()), hundredths(m.top()), hundredths(m.right()), hundredths(m.bottom()));
    return paper;
}

} // namespace neumora
