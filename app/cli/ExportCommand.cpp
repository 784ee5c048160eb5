#include "HeadlessCommands.h"

#include <QTextStream>

namespace neumora {

int RunExport(const QString&, const QString&, int)
{
    QTextStream(stderr) << "--export: not available yet\n";
    return 1;
}

} // namespace neumora
