/*
 * Makes a chant view and registers it with its document before returning it.
 */
#include "ViewFactory.h"

#include "NMADoc.h"
#include "NMAView.h"

namespace neumora {

CNMAView* CreateChantView(CNMADoc* doc, QWidget* parent, IViewHost* host)
{
    auto* view = new CNMAView(doc, parent, host);
    doc->AddView(view);
    return view;
}

} // namespace neumora
