#include "PageExport.h"

#include "ChantPage.h"
#include "NMADoc.h"
#include "PagePainting.h"

#include <QFileInfo>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <cmath>

namespace neumora {

namespace {

// Paints a page of the picture with its top-left corner at the device's origin; false when the
// painter cannot start on the device.
bool PaintPicture(const PictureSource& picture, QPaintDevice& device, QSize pixels, int page)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    picture.paint(painter, pixels, page);
    return painter.end();
}

bool WritePdf(const PictureSource& picture, QIODevice& file, int page)
{
    QPdfWriter writer(&file);
    writer.setResolution(kVectorExportDpi);
    writer.setCreator(QStringLiteral("Neumora"));
    writer.setTitle(picture.title);
    // The PDF page is the chant's page exactly, whatever paper it names.
    writer.setPageSize(QPageSize(picture.inches, QPageSize::Inch, QString(), QPageSize::ExactMatch));
    writer.setPageMargins(QMarginsF());
    const QSize pixels = picture.pixels(kVectorExportDpi);
    if (page != kAllPictures)
        return PaintPicture(picture, writer, pixels, page);
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    for (int p = 0; p < picture.pages; ++p) {
        if (p > 0 && !writer.newPage())
            return false;
        picture.paint(painter, pixels, p);
    }
    return painter.end();
}

bool WriteSvg(const PictureSource& picture, QIODevice& file, int page)
{
    const QSize size = picture.pixels(kVectorExportDpi);
    QSvgGenerator svg;
    svg.setOutputDevice(&file);
    svg.setResolution(kVectorExportDpi);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setTitle(picture.title);
    return PaintPicture(picture, svg, size, page);
}

// A PNG is the only format held whole in memory first: a picture of more than 2 GiB is refused before
// anything is allocated, and so is one the system cannot give memory for. So is a side longer than
// the PNG library writes (a million pixels), which it would refuse only once the page was drawn.
ExportResult WritePng(const PictureSource& picture, QIODevice& file, int dpi, int page)
{
    constexpr qint64 kMaxPictureBytes = qint64(1) << 31;
    constexpr int kMaxPngSide = 1'000'000;
    const QSize size = picture.pixels(dpi);
    QImage image;
    if (size.width() > 0 && size.height() > 0 && size.width() <= kMaxPngSide && size.height() <= kMaxPngSide
        && qint64(size.width()) * size.height() * 4 <= kMaxPictureBytes)
        image = QImage(size, QImage::Format_RGB32);
    if (image.isNull())
        return {false, QStringLiteral("the page is too large for a picture at %1 dpi; a lower --dpi will do").arg(dpi)};
    const int dotsPerMeter = static_cast<int>(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    if (!PaintPicture(picture, image, size, page))
        return {false, QStringLiteral("the page could not be drawn")};
    if (!image.save(&file, "PNG"))
        return {false, {}};
    return {true, {}};
}

} // namespace

ExportResult WritePicture(const PictureSource& picture, ExportFormat format, QIODevice& out, int dpi, int page)
{
    if (picture.inches.width() <= 0 || picture.inches.height() <= 0)
        return {false, QStringLiteral("the page of %1 by %2 inches is empty")
                           .arg(picture.inches.width()).arg(picture.inches.height())};
    if (page != kAllPictures && (page < 0 || page >= picture.pages))
        return {false, QStringLiteral("there is no page %1: the chant has %2").arg(page + 1).arg(picture.pages)};
    const int onePage = page == kAllPictures ? 0 : page;
    ExportResult drawn{true, {}};
    switch (format) {
    case ExportFormat::Pdf:
        if (!WritePdf(picture, out, page))
            drawn = {false, QStringLiteral("the page could not be drawn")};
        break;
    case ExportFormat::Svg:
        if (!WriteSvg(picture, out, onePage))
            drawn = {false, QStringLiteral("the page could not be drawn")};
        break;
    case ExportFormat::Png:
        drawn = WritePng(picture, out, dpi, onePage);
        break;
    case ExportFormat::Unknown:
        drawn = {false, QStringLiteral("the name must end in .pdf, .svg or .png")};
        break;
    }
    return drawn;
}

ExportResult WritePictureFile(const PictureSource& picture, ExportFormat format, const QString& out, int dpi, int page)
{
    return WriteExportFile(out, [&](QIODevice& file) { return WritePicture(picture, format, file, dpi, page); });
}

QString PageFileName(const QString& out, int page, int pages)
{
    if (pages <= 1)
        return out;
    const QFileInfo info(out);
    const QString suffix = info.suffix();
    const QString base = suffix.isEmpty() ? out : out.left(out.size() - suffix.size() - 1);
    return QStringLiteral("%1-%2%3").arg(base).arg(page + 1).arg(suffix.isEmpty() ? QString() : u'.' + suffix);
}

ExportResult ExportPage(CChantPage& page, const QString& out, int dpi, int onePage, QStringList* files)
{
    if (const ExportResult check = CheckPagesExport(page, out); !check.ok)
        return check;
    const ExportFormat format = ExportFormatOf(out);
    const CNMADoc& doc = *page.GetDocument();
    PictureSource picture;
    picture.title = doc.m_notation.m_strTitle;
    picture.pages = page.PageCount();
    picture.inches = QSizeF(doc.m_settings.m_nPageWidth / 100.0, doc.m_settings.m_nPageHeight / 100.0);
    picture.pixels = [&page](int dpi) { return page.PageSizeOnDevice(dpi, dpi); };
    picture.paint = [&page](QPainter& painter, QSize, int p) { PaintChantPage(page, painter, QPoint(), nullptr, p); };
    // A PDF holds every page; SVG and PNG take one file a page.
    const bool oneFile = format == ExportFormat::Pdf || onePage != kAllPictures;
    const int first = oneFile ? onePage : 0, end = oneFile ? onePage + 1 : picture.pages;
    for (int p = first; p < end; ++p) {
        const QString name = oneFile ? out : PageFileName(out, p, picture.pages);
        if (const ExportResult one = WritePictureFile(picture, format, name, dpi, p); !one.ok)
            return one;
        if (files)
            *files << name;
    }
    return {true, {}};
}

QString PdfFileNameFor(const QString& title)
{
    QString name;
    for (const QChar c : title.simplified()) {
        // Slashes would name folders; the others are refused by some file systems or shells.
        const bool bad = c.category() == QChar::Other_Control || QStringLiteral("/\\:*?\"<>|").contains(c);
        name += bad ? u'-' : c;
    }
    // Leading dots would hide the file; trailing dots and spaces are dropped by some systems.
    while (name.startsWith(u'.') || name.startsWith(u' ') || name.startsWith(u'-'))
        name.remove(0, 1);
    while (name.endsWith(u'.') || name.endsWith(u' '))
        name.chop(1);
    if (name.isEmpty())
        name = QStringLiteral("Chant");
    return name + QStringLiteral(".pdf");
}

} // namespace neumora
