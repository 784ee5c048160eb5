#pragma once
// A chant's paper in printer terms. Chant files store Windows paper-size codes, orientation codes and
// margins in hundredths of an inch; page setup works in thousandths of an inch. This unit maps the codes
// to Qt page sizes and converts between the document's numbers and a QPageLayout, with no display needed.
#include <QMargins>
#include <QPageLayout>
#include <QPageSize>
#include <QSize>

namespace neumora {

// Windows' code for a paper size of the user's own (DMPAPER_USER).
constexpr qint16 kPaperUser = 256;
constexpr qint16 kOrientationPortrait = 1;
constexpr qint16 kOrientationLandscape = 2;

// The page information of a document; page size and margins in hundredths of an inch.
struct PagePaper {
    qint16 paperSize = 18;
    qint16 orientation = kOrientationPortrait;
    QMargins margins{100, 100, 100, 100}; // left, top, right, bottom
    QSize page{850, 1100};                // width, height

    bool operator==(const PagePaper&) const = default;
};

// The page size a paper code names. A code with no known size keeps the document's own paper
// (in hundredths of an inch, as defined before orientation) as a custom size.
QPageSize PageSizeForPaper(qint16 code, QSize pageHundredths);

// The page size of a document's paper: its code's size, or the page turned back to portrait when the
// code names none.
QPageSize PageSizeOfPaper(const PagePaper& paper);

// The code for a page size chosen in a dialog. The document's current code is kept when it names that
// same size, so codes that share a size (Letter and Note, a size and its rotated form) and codes we do
// not know survive a round trip; otherwise the size's own code, or kPaperUser for a size without one.
qint16 PaperForPageSize(const QPageSize& size, qint16 currentCode, QSize currentPageHundredths);

QPageLayout::Orientation OrientationFromCode(qint16 code);
qint16 OrientationToCode(QPageLayout::Orientation orientation);

// A length in one of Qt's page units, rounded to the nearest thousandth of an inch.
int ToThousandths(double value, QPageLayout::Unit unit);

// What the page-setup dialog opens with: the document's paper in its orientation, and its margins
// times ten as thousandths of an inch.
QPageLayout PageLayoutForPaper(const PagePaper& paper);

// What a confirmed page-setup dialog gives back to the document: the paper's width and height in its
// orientation, its code and orientation, and the margins, each thousandths of an inch divided by ten
// with integer division (0.755 inch is stored as 75).
PagePaper PaperFromPageLayout(const QPageLayout& layout, const PagePaper& current);

} // namespace neumora
