/*
 * Steps a zoom percentage through a fixed ascending list or fits it to a window, with results kept
 * from 25 to 400.
 */
#include "ViewZoom.h"

#include <algorithm>

const QList<int>& ZoomSteps()
{
    static const QList<int> steps = {25, 33, 50, 67, 75, 100, 125, 150, 200, 300, 400};
    return steps;
}

int NextZoomStep(int percent, int direction)
{
    const QList<int>& steps = ZoomSteps();
    if (direction > 0) {
        for (int step : steps)
            if (step > percent)
                return step;
        return std::min(std::max(percent, kMinZoomPercent), kMaxZoomPercent);
    }
    for (auto it = steps.rbegin(); it != steps.rend(); ++it)
        if (*it < percent)
            return *it;
    return std::min(std::max(percent, kMinZoomPercent), kMaxZoomPercent);
}

int FitWidthZoom(int windowWidth, int pageWidth)
{
    if (pageWidth <= 0)
        return 100;
    // Rounds down so the page is not wider than the window: 700 over 816 gives 85. qint64 keeps
    // the product from overflowing.
    return std::clamp(int(qint64(windowWidth) * 100 / pageWidth), kMinZoomPercent, kMaxZoomPercent);
}
