#include "ExportFile.h"

#include "ChantFile.h"
#include "ChantPage.h"
#include "NMADoc.h"

#include <QSaveFile>

namespace neumora {

namespace {

QString CannotWrite(const QString& out, const QString& reason)
{
    return QStringLiteral("Cannot write %1: %2").arg(out, reason);
}

} // namespace

ExportResult CheckPagesExport(const CChantPage& page, const QString& out)
{
    if (ExportFormatOf(out) == ExportFormat::Unknown)
        return {false, QStringLiteral("Cannot export to %1: the name must end in .pdf, .svg or .png").arg(out)};
    const CNMADoc& doc = *page.GetDocument();
    if (const QString defect = ChantDefect(doc); !defect.isEmpty())
        return {false, DamagedChantMessage(out, defect, false)};
    if (doc.m_settings.m_nPageWidth <= 0 || doc.m_settings.m_nPageHeight <= 0)
        return {false, QStringLiteral("Cannot export: the chant's page of %1 by %2 hundredths of an inch is empty")
                           .arg(doc.m_settings.m_nPageWidth).arg(doc.m_settings.m_nPageHeight)};
    return {true, {}};
}

ExportResult WriteExportFile(const QString& out, const std::function<ExportResult(QIODevice&)>& write)
{
    QSaveFile file(out);
    if (!file.open(QIODevice::WriteOnly))
        return {false, CannotWrite(out, file.errorString())};
    ExportResult drawn = write(file);
    // A device that failed part-way reports it here too (a full disk, a lost folder). What is still
    // in the file's buffer is written out first: a file that stops growing there would otherwise be
    // committed cut short.
    if (drawn.ok && (!file.flush() || file.error() != QFileDevice::NoError))
        drawn = {false, {}};
    // A write cut short sets no system error to tell.
    if (!drawn.ok && drawn.message.isEmpty())
        drawn.message = file.error() == QFileDevice::WriteError
            ? QStringLiteral("not all of it could be written (%1)").arg(file.errorString())
            : file.errorString();
    if (!drawn.ok) {
        file.cancelWriting();
        return {false, CannotWrite(out, drawn.message)};
    }
    if (!file.commit())
        return {false, CannotWrite(out, file.errorString())};
    return {true, {}};
}

} // namespace neumora
