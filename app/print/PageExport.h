#pragma once
// The chant's pages as pictures for other documents: PDF (every page in one file), SVG or PNG (one
// file a page), drawn by the same pass as printing. A file is written beside its destination and
// renamed into place, so a failed export leaves no broken file behind.
#include "ExportFile.h"

#include <QSize>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <functional>

class CChantPage;
class QIODevice;
class QPainter;

namespace neumora {

// A picture of pages for WritePicture: its title, how many pages it has, each page's physical size,
// its size in pixels on a device of a given resolution, and the routine that draws one whole page
// (from 0) into a rectangle of that size at the painter's origin.
struct PictureSource {
    QString title;
    int pages = 1;
    QSizeF inches;
    std::function<QSize(int dpi)> pixels;
    std::function<void(QPainter& painter, QSize pixels, int page)> paint;
};

// Writes the picture to out in format (PNG at dpi): a PDF holds every page, or only the page asked
// for; an SVG or a PNG one page (the first when every page is asked for). On failure message says
// why, and out may hold part of it.
ExportResult WritePicture(const PictureSource& picture, ExportFormat format, QIODevice& out, int dpi,
                          int page = kAllPictures);

// Writes a picture into a file, which is replaced only when the whole picture was written.
ExportResult WritePictureFile(const PictureSource& picture, ExportFormat format, const QString& out, int dpi,
                              int page = kAllPictures);

// The file that page (from 0) of a picture of pages pages goes to, for a format of one page a file:
// out itself for a single page, out with "-N" before its extension (N from 1) for more.
QString PageFileName(const QString& out, int page, int pages);

// Draws a laid-out chant into out in the format its extension names: every page, or only onePage
// (from 0). SVG and PNG of more than one page go to one file a page (PageFileName); files, if given,
// gets the names of the files written.
ExportResult ExportPage(CChantPage& page, const QString& out, int dpi, int onePage = kAllPictures,
                        QStringList* files = nullptr);

// The name proposed for the PDF file of a chant with that title: the characters that cannot
// stand in a file name replaced, never empty, with ".pdf".
QString PdfFileNameFor(const QString& title);

} // namespace neumora
