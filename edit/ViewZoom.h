// The steps a chant view zooms in, from a quarter of the page's size to four times it. The zoom is
// the view's own: it is not saved with the chant, and the layout stays the page's.
#pragma once

#include <QList>

inline constexpr int kMinZoomPercent = 25;
inline constexpr int kMaxZoomPercent = 400;

namespace neumora {

// 25, 33, 50, 67, 75, 100, 125, 150, 200, 300, 400.
const QList<int>& ZoomSteps();
// The next step above (direction > 0) or below the zoom; the zoom itself at either end.
int NextZoomStep(int percent, int direction);
// The zoom that shows the page's whole width (at 100 %: pageWidth pixels) in a window that wide,
// within the steps' range.
int FitWidthZoom(int windowWidth, int pageWidth);

} // namespace neumora
