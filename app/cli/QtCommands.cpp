// --export of a picture (PDF, SVG, PNG), drawn as it prints, and the rest of what a program with Qt
// Gui brings to the commands.
#include "QtCommands.h"

#include "ChantFont.h"
#include "ChantPage.h"
#include "HeadlessCommands.h"
#include "NMADoc.h"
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
    const ExportResult result = ExportPage(page, out, dpi, onePage, &files);
    if (!result.ok) {
        err << result.message << "\n";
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

} // namespace

void UseQtHeadlessServices()
{
    SetHeadlessServices({&LoadQtChantFont, &ExportPictures, &ScreenDpi, nullptr});
}

} // namespace neumora
