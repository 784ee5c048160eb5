// --extent: the size a container is told for the chant, in hundredths of a millimetre.
#include "HeadlessCommands.h"

#include "ChantFile.h"
#include "NMADoc.h"
#include "NMASrvrItem.h"

#include <QTextStream>

namespace neumora {

int RunExtent(const QString& path)
{
    QTextStream err(stderr);
    CNMADoc doc;
    const ChantFileResult read = ReadChantFile(path, doc);
    if (!read.ok || !read.message.isEmpty()) {
        err << path << ": " << read.message << "\n";
        return 1;
    }
    QSize extent;
    GetEmbeddedItem(doc)->OnGetExtent(DrawAspect::Content, extent);
    QTextStream(stdout) << extent.width() << " " << extent.height() << "\n";
    return 0;
}

} // namespace neumora
