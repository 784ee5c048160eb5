// The user guide: an HTML page shipped with the program, shown with the desktop's viewer.
#pragma once

#include <QString>

class QWidget;

namespace neumora {

// The guide beside the program (build tree) or in the installed data folder; empty when missing.
QString FindUserGuide();
// Opens the guide, or tells the user why it cannot.
void ShowUserGuide(QWidget* parent);

} // namespace neumora
