/*
 * Frames an object widget with a hatched band and eight handles, and turns a drag on a handle into
 * a proposed rectangle. A press stores the handle and the press point, moves recompute the outline
 * through DraggedRect, and the release emits sizeChild. A drag leaves m_rcItem as it is; the
 * object takes a new size when SetItemRect is called. m_nDragHandle is -1 while no drag runs, and
 * painting, moves and release branch on its sign.
 */
#include "ResizeBar.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace neumora {
namespace {

// The desk around the object, as the view shows it around the page.
const QColor kDesk(0xA0, 0xA0, 0xA0);

// A corner answers to two of these four tests, so handle 0 moves both the left and the top edge,
// while handle 1 moves the top alone.
bool MovesLeft(int h) { return h == 0 || h == 6 || h == 7; }
bool MovesRight(int h) { return h == 2 || h == 3 || h == 4; }
bool MovesTop(int h) { return h == 0 || h == 1 || h == 2; }
bool MovesBottom(int h) { return h == 4 || h == 5 || h == 6; }

Qt::CursorShape HandleCursor(int h)
{
    switch (h) {
    case 0: case 4: return Qt::SizeFDiagCursor;
    case 2: case 6: return Qt::SizeBDiagCursor;
    case 1: case 5: return Qt::SizeVerCursor;
    default: return Qt::SizeHorCursor;
    }
}

} // namespace

CResizeBar::CResizeBar(QWidget* parent)
    : QWidget(parent)
{
    setMouseTracking(true);
    setMinimumSize(2 * kBorder + kMinSize, 2 * kBorder + kMinSize);
}

void CResizeBar::SetObject(QWidget* object)
{
    m_pObject = object;
    object->setParent(this);
    object->setGeometry(m_rcItem);
    object->show();
}

void CResizeBar::SetItemRect(const QRect& rect)
{
    m_rcItem = rect;
    if (m_pObject)
        m_pObject->setGeometry(rect);
    update();
}

QRect CResizeBar::Room() const
{
    return rect().adjusted(kBorder, kBorder, -kBorder, -kBorder);
}

QRect CResizeBar::HandleRect(int handle) const
{
    // QRect::right() is left + width - 1, hence the + 1 below. An item at (7, 7) sized 100 x 50
    // gives an outer rectangle 114 wide with right() 113, so the right column starts at 107 and
    // ends flush with the border.
    const QRect outer = m_rcItem.adjusted(-kBorder, -kBorder, kBorder, kBorder);
    const int x[3] = {outer.left(), outer.center().x() - kBorder / 2, outer.right() - kBorder + 1};
    const int y[3] = {outer.top(), outer.center().y() - kBorder / 2, outer.bottom() - kBorder + 1};
    static constexpr int kColumn[8] = {0, 1, 2, 2, 2, 1, 0, 0};
    static constexpr int kRow[8] = {0, 0, 0, 1, 2, 2, 2, 1};
    return QRect(x[kColumn[handle]], y[kRow[handle]], kBorder, kBorder);
}

QRect CResizeBar::DraggedRect(const QRect& item, int handle, QPoint offset)
{
    // Each moved edge is clamped against the opposite one, which stays put, so the rectangle
    // cannot turn inside out. With left 100 and right() 299, the left edge stops at 276, which
    // leaves a width of 24.
    QRect r = item;
    if (MovesLeft(handle))
        r.setLeft(std::min(item.left() + offset.x(), item.right() + 1 - kMinSize));
    if (MovesRight(handle))
        r.setRight(std::max(item.right() + offset.x(), item.left() + kMinSize - 1));
    if (MovesTop(handle))
        r.setTop(std::min(item.top() + offset.y(), item.bottom() + 1 - kMinSize));
    if (MovesBottom(handle))
        r.setBottom(std::max(item.bottom() + offset.y(), item.top() + kMinSize - 1));
    return r;
}

std::optional<int> CResizeBar::HandleAt(QPoint p) const
{
    for (int h = 0; h < 8; ++h)
        if (HandleRect(h).contains(p))
            return h;
    return std::nullopt;
}

void CResizeBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), kDesk);
    if (m_rcItem.isEmpty())
        return;
    // The hatched band that tells an object being edited in place from the document around it.
    const QRect outer = m_rcItem.adjusted(-kBorder, -kBorder, kBorder, kBorder);
    QRegion band = QRegion(outer).subtracted(QRegion(m_rcItem));
    painter.setClipRegion(band);
    painter.fillRect(outer, QBrush(Qt::black, Qt::BDiagPattern));
    painter.setClipping(false);
    for (int h = 0; h < 8; ++h)
        painter.fillRect(HandleRect(h), Qt::black);
    // drawRect with a one-pixel pen reaches one pixel past the rectangle's width and height, so
    // the outline is drawn one smaller.
    if (m_nDragHandle >= 0) {
        painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
        painter.drawRect(m_rcTracked.adjusted(0, 0, -1, -1));
    }
}

void CResizeBar::mousePressEvent(QMouseEvent* event)
{
    const std::optional<int> handle = HandleAt(event->position().toPoint());
    if (event->button() != Qt::LeftButton || !handle)
        return;
    m_nDragHandle = *handle;
    m_ptPress = event->position().toPoint();
    m_rcTracked = m_rcItem;
    update();
}

void CResizeBar::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    // Mouse tracking delivers moves without a button down; these just pick the cursor.
    if (m_nDragHandle < 0) {
        const std::optional<int> handle = HandleAt(p);
        setCursor(handle ? HandleCursor(*handle) : Qt::ArrowCursor);
        return;
    }
    m_rcTracked = DraggedRect(m_rcItem, m_nDragHandle, p - m_ptPress);
    update();
}

void CResizeBar::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_nDragHandle < 0 || event->button() != Qt::LeftButton)
        return;
    // The offset counts from the press point and applies to the unchanged m_rcItem, so rounding or
    // clamping in earlier moves does not add up.
    const QRect proposed = DraggedRect(m_rcItem, m_nDragHandle, event->position().toPoint() - m_ptPress);
    m_nDragHandle = -1;
    update();
    // One edge of each pair stays fixed, so an equal size means that nothing moved.
    if (proposed.size() != m_rcItem.size())
        emit sizeChild(proposed);
}

void CResizeBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    emit roomChanged();
}

} // namespace neumora
