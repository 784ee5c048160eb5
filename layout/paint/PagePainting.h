#pragma once
// A chant's page drawn with a painter: on an image, a printer, a PDF or an SVG file.
#include "ChantPage.h"

class QPainter;

// Prepares a context on the painter's device (any resolution) with the page's top-left corner at
// deviceOrigin and draws the page as printing does.
void PaintChantPage(CChantPage& chant, QPainter& painter, QPoint deviceOrigin = {}, const tagRect* selection = nullptr,
                    int page = 0);
