#pragma once
// The program's own pictures of its commands, from the SVG files among its resources: the sizes
// a start shows come as pixels drawn when the program was built (icons/IconPixels.h), any other
// size is drawn from the file when first shown. No icon theme is searched and no icon plugin is
// loaded at start-up, which a toolbar of a dozen commands would otherwise wait for.
#include <QIcon>
#include <QString>

namespace neumora {

// The icon of the resource ":/icons/<name>.svg".
QIcon SvgIcon(const QString& name);

} // namespace neumora
