// --export: the chant into a file of the format OUT names, and what every program running the
// commands brings to them.
#include "HeadlessCommands.h"

#include "PictureFormat.h"

#include <QTextStream>

namespace neumora {
namespace {

HeadlessServices g_services;

} // namespace

void SetHeadlessServices(const HeadlessServices& services)
{
    g_services = services;
}

const HeadlessServices& Services()
{
    return g_services;
}

bool FontsDiffer()
{
    return g_services.fontsDiffer && g_services.fontsDiffer();
}

bool LoadCommandChantFont()
{
    if (g_services.loadChantFont)
        return g_services.loadChantFont();
    QTextStream(stderr) << "The chant font cannot be loaded by this program.\n";
    return false;
}

bool ReadCommandChantToLayOut(const QString& path, CNMADoc& doc)
{
    return ReadCommandChant(path, doc) && LoadCommandChantFont();
}

int RunExport(const QString& path, const QString& out, int dpi, int onePage)
{
    if (IsMidiFileName(out))
        return RunExportMidi(path, out);
    if (IsMusicXmlFileName(out) || IsMeiFileName(out))
        return RunExportScore(path, out);
    if (ExportFormatOf(out) == ExportFormat::Unknown) {
        QTextStream(stderr) << "Cannot export to " << out
                            << ": the name must end in .pdf, .svg, .png, .gabc, .mei, .musicxml or .mid\n";
        return 2;
    }
    return g_services.exportPictures ? g_services.exportPictures(path, out, dpi, onePage) : kHandOverToRender;
}

} // namespace neumora
