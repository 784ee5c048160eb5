// The commands the main frame and the in-place frame carry out alike: showing and hiding their
// toolbar and input bar, and help.
#pragma once

#include <functional>

class CCommandTable;
class QDockWidget;
class QToolBar;
class QWidget;

namespace neumora {

class CContextHelp;

// The frame's bars as they are when a command comes (the input bar may be gone).
struct FrameBars {
    std::function<QToolBar*()> toolBar;
    std::function<QDockWidget*()> inputBar;
};

void AddFrameCommands(CCommandTable& table, QWidget* frame, CContextHelp& help, const FrameBars& bars);

} // namespace neumora
