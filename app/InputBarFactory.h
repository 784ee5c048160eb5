// Makes the main window's floating input bar.
#pragma once

class QDockWidget;
class QMainWindow;

namespace neumora {

// The bar titled "Input Bar", or nullptr when it could not be made.
QDockWidget* CreateInputBar(QMainWindow* frame);

} // namespace neumora
