#pragma once
// The program's own pictures of its commands, drawn from the SVG files among its resources when
// first shown: no icon theme is searched and no icon plugin is loaded at start-up, which a
// toolbar of a dozen commands would otherwise wait for.
#include <QIcon>
#include <QString>

namespace neumora {

// The icon of the resource ":/icons/<name>.svg".
QIcon SvgIcon(const QString& name);

} // namespace neumora
