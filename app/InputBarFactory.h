// Makes the main window's floating input bar.
#pragma once

class QDockWidget;
class QMainWindow;

namespace neumora {

// nullptr while the program has no input bar; the main window then disables its toggle.
QDockWidget* CreateInputBar(QMainWindow* frame);

} // namespace neumora
