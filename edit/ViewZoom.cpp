// The zoom steps, and the view's zoom: its commands, the wheel with Ctrl, and a container's zoom
// while the chant is edited in place.
#include "ViewZoom.h"

#include "CommandIds.h"
#include "DeviceContext.h"
#include "MulDiv.h"
#include "NMAView.h"

#include <QAction>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>

using neumora::FitWidthZoom;
using neumora::NextZoomStep;

namespace neumora {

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

} // namespace neumora

void CNMAView::SetZoomPercent(int percent, std::optional<QPoint> fixed)
{
    percent = std::clamp(percent, kMinZoomPercent, kMaxZoomPercent);
    if (percent == m_nZoomPercent)
        return;
    if (!fixed)
        fixed = m_bCaretCreated && viewport()->rect().contains(m_rcCaret.topLeft()) ? m_rcCaret.topLeft()
                                                                                   : viewport()->rect().center();
    // The page's point there, by the view's own mapping, is found again at the new zoom.
    const QPoint onPage = GetPreparedDC()->DPtoLP(*fixed);
    m_nZoomPercent = percent;
    m_page.SetZoom(percent, percent, 100, 100);
    UpdateScrollSizes();
    const QPoint moved = GetPreparedDC()->LPtoDP(onPage) - *fixed;
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + moved.x());
    verticalScrollBar()->setValue(verticalScrollBar()->value() + moved.y());
    // The caret as tall as the staff band at the new scale, where its note now is.
    if (m_bCaretCreated)
        CreateViewCaret();
    viewport()->update();
    emit m_commandTable.stateChanged();
}

void CNMAView::SetZoom(int numX, int numY, int denX, int denY)
{
    if (numX <= 0 || numY <= 0 || denX <= 0 || denY <= 0)
        return;
    m_page.SetZoom(numX, numY, denX, denY);
    m_nZoomPercent = std::clamp(neumora::MulDiv(numX, 100, denX), kMinZoomPercent, kMaxZoomPercent);
    UpdateScrollSizes();
    // The caret is as tall as the staff band at the new scale.
    if (m_bCaretCreated)
        CreateViewCaret();
    viewport()->update();
    emit m_commandTable.stateChanged();
}

void CNMAView::OnZoomIn()
{
    SetZoomPercent(NextZoomStep(m_nZoomPercent, +1));
}

void CNMAView::OnZoomOut()
{
    SetZoomPercent(NextZoomStep(m_nZoomPercent, -1));
}

void CNMAView::OnZoomActual()
{
    SetZoomPercent(100);
}

void CNMAView::OnZoomFitWidth()
{
    // The page's width at 100 %, with room for its shadow.
    const int pageWidth = m_sizeTotal.width() * 100 / std::max(m_nZoomPercent, 1) + 8;
    SetZoomPercent(FitWidthZoom(viewport()->width(), pageWidth));
}

void CNMAView::OnZoomFitPage()
{
    // The page at 100 %, with room for its shadow, in the window's width and height.
    const QSize page = m_page.PageSizeOnDevice(viewport()->logicalDpiX(), viewport()->logicalDpiY()) + QSize(8, 8);
    const int caretPage = CaretPage();
    SetZoomPercent(std::min(FitWidthZoom(viewport()->width(), page.width()),
                            FitWidthZoom(viewport()->height(), page.height())));
    const QRect shown = PageRect(caretPage).translated(GetScrollPosition());
    horizontalScrollBar()->setValue(shown.left());
    verticalScrollBar()->setValue(shown.top());
}

void CNMAView::wheelEvent(QWheelEvent* event)
{
    // Edited inside another program's window, the page keeps the zoom of its container.
    if (!(event->modifiers() & Qt::ControlModifier) || IsInPlace()) {
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    // A notch (120) is one step; a touchpad's small turns add up to one.
    m_nWheelAngle += event->angleDelta().y();
    while (std::abs(m_nWheelAngle) >= 120) {
        const int direction = m_nWheelAngle > 0 ? 1 : -1;
        m_nWheelAngle -= 120 * direction;
        SetZoomPercent(NextZoomStep(m_nZoomPercent, direction), event->position().toPoint());
    }
    event->accept();
}

void CNMAView::BindZoomCommands()
{
    CCommandTable& t = m_commandTable;
    // Zooming further than an end of the range is disabled.
    const auto shortOf = [this](int limit) {
        return [this, limit](QAction* a) { a->setEnabled(m_nZoomPercent != limit); };
    };
    t.Add(ID_VIEW_ZOOM_IN, [this] { OnZoomIn(); }, shortOf(kMaxZoomPercent));
    t.Add(ID_VIEW_ZOOM_OUT, [this] { OnZoomOut(); }, shortOf(kMinZoomPercent));
    t.Add(ID_VIEW_ZOOM_ACTUAL, this, &CNMAView::OnZoomActual);
    t.Add(ID_VIEW_ZOOM_FIT_WIDTH, this, &CNMAView::OnZoomFitWidth);
    t.Add(ID_VIEW_ZOOM_FIT_PAGE, this, &CNMAView::OnZoomFitPage);
}
