// --export of a picture (PDF, SVG, PNG), drawn as it prints, and the rest of what a program with Qt
// Gui brings to the commands.
#include "QtCommands.h"

#include "ChantFont.h"
#include "ChantPage.h"
#include "HeadlessCommands.h"
#include "PageExport.h"
#include "PageExtent.h"

#include <QTextStream>

namespace neumora {
namespace {

bool LoadQtChantFont()
{
    QString error;
    if (LoadChantFont(&error))
        return true;
    QTextStream(stderr) << error << "\n";
    return false;
}

int ExportPictures(const QString& path, const QString& out, int dpi, int onePage)
{
    return RunPictureExport(path, onePage, [&](CChantPage& page, QStringList* files) {
        return std::optional<ExportResult>(ExportPage(page, out, dpi, onePage, files));
    });
}

} // namespace

void UseQtHeadlessServices()
{
    SetHeadlessServices({&LoadQtChantFont, &ExportPictures, &ScreenDpi, nullptr});
}

} // namespace neumora
