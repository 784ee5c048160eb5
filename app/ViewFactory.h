// Makes the view that shows a chant inside a child window.
#pragma once

class CNMADoc;
class CNMAView;
class IViewHost;
class QWidget;

namespace neumora {

// The view joins the document's views; host is the frame it is shown in.
CNMAView* CreateChantView(CNMADoc* doc, QWidget* parent, IViewHost* host);

} // namespace neumora
