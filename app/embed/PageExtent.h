#pragma once
// The size a container is told for a chant: widget-free, so the headless --extent has it too.
#include <QSize>

class CNMADoc;

namespace neumora {

// The document's page in hundredths of a millimetre, as a container is told it, on a screen of that
// resolution (Qt Core alone).
QSize PageExtent(const CNMADoc& doc, QSize screenDpi);
// The same on the program's primary screen (Qt Gui; 96 dots per inch where there is none).
QSize PageExtent(const CNMADoc& doc);
QSize ScreenDpi();

// Hundredths of an inch in hundredths of a millimetre, through a screen context in which 100
// logical units are one inch, as a container is told the object's size.
QSize HundredthsOfInchToHimetric(QSize size, int logPixelsX, int logPixelsY);

} // namespace neumora
