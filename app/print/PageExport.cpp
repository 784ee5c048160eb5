#include "PageExport.h"

#include "ChantPage.h"
#include "NMADoc.h"

#include <QFileInfo>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSvgGenerator>

#include <cmath>

namespace neumora {

namespace {

QString CannotWrite(const QString& out, const QString& reason)
{
    return QStringLiteral("Cannot write %1: %2").arg(out, reason);
}

// Paints the page with its top-left corner at the device's origin; false when the painter cannot
// start on the device.
bool PaintPage(CChantPage& page, QPaintDevice& device)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    page.PaintOn(painter);
    return painter.end();
}

bool WritePdf(CChantPage& page, QIODevice& file, const QString& title)
{
    const CNMADoc& doc = *page.GetDocument();
    QPdfWriter writer(&file);
    writer.setResolution(kVectorExportDpi);
    writer.setCreator(QStringLiteral("Neumora"));
    writer.setTitle(title);
    // The PDF page is the chant's page exactly, whatever paper it names.
    writer.setPageSize(QPageSize(QSizeF(doc.m_nPageWidth / 100.0, doc.m_nPageHeight / 100.0), QPageSize::Inch,
                                 QString(), QPageSize::ExactMatch));
    writer.setPageMargins(QMarginsF());
    return PaintPage(page, writer);
}

bool WriteSvg(CChantPage& page, QIODevice& file, const QString& title)
{
    const QSize size = page.PageSizeOnDevice(kVectorExportDpi, kVectorExportDpi);
    QSvgGenerator svg;
    svg.setOutputDevice(&file);
    svg.setResolution(kVectorExportDpi);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setTitle(title);
    return PaintPage(page, svg);
}

// A PNG is the only format held whole in memory first: a picture of more than 2 GiB is refused before
// anything is allocated, and so is one the system cannot give memory for.
ExportResult WritePng(CChantPage& page, QIODevice& file, int dpi)
{
    constexpr qint64 kMaxPictureBytes = qint64(1) << 31;
    const QSize size = page.PageSizeOnDevice(dpi, dpi);
    QImage image;
    if (size.width() > 0 && size.height() > 0 && qint64(size.width()) * size.height() * 4 <= kMaxPictureBytes)
        image = QImage(size, QImage::Format_RGB32);
    if (image.isNull())
        return {false, QStringLiteral("the page is too large for a picture at %1 dpi; a lower --dpi will do").arg(dpi)};
    const int dotsPerMeter = static_cast<int>(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    if (!PaintPage(page, image))
        return {false, QStringLiteral("the page could not be drawn")};
    if (!image.save(&file, "PNG"))
        return {false, file.errorString()};
    return {true, {}};
}

} // namespace

ExportFormat ExportFormatOf(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("pdf"))
        return ExportFormat::Pdf;
    if (suffix == QLatin1String("svg"))
        return ExportFormat::Svg;
    if (suffix == QLatin1String("png"))
        return ExportFormat::Png;
    return ExportFormat::Unknown;
}

ExportResult ExportPage(CChantPage& page, const QString& out, int dpi)
{
    const ExportFormat format = ExportFormatOf(out);
    if (format == ExportFormat::Unknown)
        return {false, QStringLiteral("Cannot export to %1: the name must end in .pdf, .svg or .png").arg(out)};
    const CNMADoc& doc = *page.GetDocument();
    if (doc.m_nPageWidth <= 0 || doc.m_nPageHeight <= 0)
        return {false, QStringLiteral("Cannot export: the chant's page of %1 by %2 hundredths of an inch is empty")
                           .arg(doc.m_nPageWidth).arg(doc.m_nPageHeight)};

    QSaveFile file(out);
    if (!file.open(QIODevice::WriteOnly))
        return {false, CannotWrite(out, file.errorString())};
    const QString title = doc.m_notation.m_strTitle;
    ExportResult drawn{true, {}};
    switch (format) {
    case ExportFormat::Pdf:
        if (!WritePdf(page, file, title))
            drawn = {false, QStringLiteral("the page could not be drawn")};
        break;
    case ExportFormat::Svg:
        if (!WriteSvg(page, file, title))
            drawn = {false, QStringLiteral("the page could not be drawn")};
        break;
    case ExportFormat::Png:
        drawn = WritePng(page, file, dpi);
        break;
    case ExportFormat::Unknown:
        break;
    }
    // A device that failed part-way reports it here too (a full disk, a lost folder).
    if (drawn.ok && file.error() != QFileDevice::NoError)
        drawn = {false, file.errorString()};
    if (!drawn.ok) {
        file.cancelWriting();
        return {false, CannotWrite(out, drawn.message)};
    }
    if (!file.commit())
        return {false, CannotWrite(out, file.errorString())};
    return {true, {}};
}

} // namespace neumora
