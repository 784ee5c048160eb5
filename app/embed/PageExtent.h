#pragma once
// The size a container is told for a chant: widget-free, so the headless --extent has it too.
#include <QSize>

class CNMADoc;

namespace neumora {

// The document's page in hundredths of a millimetre, as a container is told it.
QSize PageExtent(const CNMADoc& doc);

// Hundredths of an inch in hundredths of a millimetre, through a screen context in which 100
// logical units are one inch, as a container is told the object's size.
QSize HundredthsOfInchToHimetric(QSize size, int logPixelsX, int logPixelsY);

} // namespace neumora
