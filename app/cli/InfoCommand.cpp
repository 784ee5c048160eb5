#include "HeadlessCommands.h"

#include <QTextStream>

namespace neumora {

int RunInfo(const QString&)
{
    QTextStream(stderr) << "--info: not available yet\n";
    return 1;
}

int RunNew(const QString&)
{
    QTextStream(stderr) << "--new: not available yet\n";
    return 1;
}

} // namespace neumora
