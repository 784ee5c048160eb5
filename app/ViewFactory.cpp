/*
 * Creates a chant view under the given parent and registers it with the document.
 */
#include "ViewFactory.h"

#include "NMADoc.h"
#include "NMAView.h"

namespace neumora {

QWidget* CreateChantView(CNMADoc* doc, QWidget* parent)
{
    auto* view = new CNMAView(doc, parent);
    doc->AddView(view);
    return view;
}

} // namespace neumora
