// --extent: the size a container is told for the chant, in hundredths of a millimetre.
#include "HeadlessCommands.h"

#include "NMADoc.h"
#include "PageExtent.h"

#include <QTextStream>

namespace neumora {

int RunExtent(const QString& path)
{
    if (!Services().screenDpi)
        return kHandOverToRender;
    CNMADoc doc;
    if (!ReadCommandChant(path, doc))
        return 1;
    const QSize extent = PageExtent(doc, Services().screenDpi());
    QTextStream(stdout) << extent.width() << " " << extent.height() << "\n";
    return 0;
}

} // namespace neumora
