#include "ViewFactory.h"

#include "NMAView.h"

namespace neumora {

QWidget* CreateChantView(CNMADoc* doc, QWidget* parent)
{
    return new CNMAView(doc, parent);
}

} // namespace neumora
