// Makes the view that shows a chant inside a child window.
#pragma once

class CNMADoc;
class QWidget;

namespace neumora {

QWidget* CreateChantView(CNMADoc* doc, QWidget* parent);

} // namespace neumora
