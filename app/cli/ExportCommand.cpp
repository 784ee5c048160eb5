// --export: the chant into a file of the format OUT names, and what every program running the
// commands brings to them.
#include "HeadlessCommands.h"

#include "ChantPage.h"
#include "NMADoc.h"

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

int RunPictureExport(const QString& path, int onePage, const PagesWriter& write)
{
    QTextStream err(stderr);
    CNMADoc doc;
    if (!ReadCommandChantToLayOut(path, doc))
        return 1;
    // Laid out as the screen would lay it out; the page draws its texts itself.
    CChantPage page(&doc);
    page.LayoutPage();
    if (onePage != kAllPictures && onePage >= page.PageCount()) {
        err << "There is no page " << onePage + 1 << " in " << path << ": the chant has " << page.PageCount()
            << (page.PageCount() == 1 ? " page\n" : " pages\n");
        return 2;
    }
    QStringList files;
    const std::optional<ExportResult> result = write(page, &files);
    if (!result)
        return kHandOverToRender;
    if (!result->ok) {
        err << result->message << "\n";
        return 1;
    }
    // A file a page: the names are told, as the caller did not give them.
    if (files.size() > 1) {
        QTextStream names(stdout);
        for (const QString& file : files)
            names << file << "\n";
    }
    // The page holds what fits; a chant cut short is written, but not reported as a success.
    if (const QString cut = NotesBeyondPageMessage(page); !cut.isEmpty()) {
        err << path << ": " << cut << "\n";
        return 3;
    }
    return 0;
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
