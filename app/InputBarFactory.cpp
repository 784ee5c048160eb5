#include "InputBarFactory.h"

namespace neumora {

QDockWidget* CreateInputBar(QMainWindow*)
{
    return nullptr;
}

} // namespace neumora
