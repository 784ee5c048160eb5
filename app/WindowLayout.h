// The main window's layout as the last run left it: its place on today's screens, where its bars
// stand ("General/Bar State", the window's own saved state: the input bar floating or docked and
// the toolbar) and whether the status bar shows ("General/Status Bar").
#pragma once

class QMainWindow;
class QSettings;

namespace neumora {

struct WindowPlacement;

// The names the saved state knows the bars by.
inline constexpr char kInputBarName[] = "InputBar";
inline constexpr char kToolBarName[] = "Standard";

// Puts window at placement's rectangle, moved onto a screen that shows it, and its bars as they
// were stored (Qt brings a floating bar stored off every screen back onto one). False when no bar
// layout was stored (a first start), or what is stored is not as this program wrote it (its hash
// beside it no longer matches): the input bar is still to be placed.
bool RestoreWindowLayout(QMainWindow& window, WindowPlacement& placement, const QSettings& settings);

void SaveBarLayout(const QMainWindow& window, QSettings& settings);

} // namespace neumora
