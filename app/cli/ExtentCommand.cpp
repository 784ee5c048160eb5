// --extent: the size a container is told for the chant, in hundredths of a millimetre.
#include "HeadlessCommands.h"

#include "NMADoc.h"
#include "NMASrvrItem.h"

#include <QTextStream>

namespace neumora {

int RunExtent(const QString& path)
{
    CNMADoc doc;
    if (!ReadCommandChant(path, doc))
        return 1;
    QSize extent;
    GetEmbeddedItem(doc)->OnGetExtent(DrawAspect::Content, extent);
    QTextStream(stdout) << extent.width() << " " << extent.height() << "\n";
    return 0;
}

} // namespace neumora
