#pragma once
// A context that only measures: a plain screen-like context in MM_TEXT, where a pixel is one unit.
#include "DeviceContext.h"

class CInfoDC : public CDeviceContext {
public:
    explicit CInfoDC(int logPixels = 96) : CInfoDC(logPixels, logPixels) {}
    CInfoDC(int logPixelsX, int logPixelsY) : CDeviceContext(logPixelsX, logPixelsY, false) {}

protected:
    void DoLine(QPoint, QPoint) override {}
    void DoText(QPoint, const QString&) override {}
    void DoFill(const CDcRect&, const CDcColor&) override {}
    void DoInvert(const CDcRect&) override {}
    void DoPolygon(const CDcPolygon&, const CDcColor&) override {}
};
