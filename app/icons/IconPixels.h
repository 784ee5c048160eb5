// The pictures of the program's commands: drawn from their SVG files, and the same pixels drawn
// once when the program is built, at the sizes a start shows (the toolbar's and the menus' at
// pixel ratios 1 and 2, and the program's icon at the sizes of the window system and of a chant
// window's title), which a start then copies instead of drawing.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace neumora {

// The SVG file drawn at size: the picture kept in proportion and centred.
QImage RenderSvgIcon(const QString& file, QSize size);

// The resource holding the icon name's pixels at size (premultiplied ARGB32, one row after the
// other, as QImage keeps them).
QString BuiltIconResource(const QString& name, int size);

// The icon name's pixels drawn when the program was built, or a null image at a size not drawn
// (square sizes only).
QImage BuiltIcon(const QString& name, QSize size);

} // namespace neumora
