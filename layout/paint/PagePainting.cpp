/*
 * Draws one page through a context that lives only for this call; its destructor flushes the last
 * text.
 */
#include "PagePainting.h"

#include "PainterDC.h"

void PaintChantPage(CChantPage& chant, QPainter& painter, QPoint deviceOrigin, const tagRect* selection, int page)
{
    CPainterDC dc(painter, false);
    chant.PrepareDC(dc);
    dc.SetViewportOrg(deviceOrigin.x(), deviceOrigin.y());
    chant.DrawPage(dc, selection, page);
}
