// The hatched border with eight handles around a chant edited in place. Dragging a handle shows
// the object's new outline; letting go proposes that rectangle (WM_SIZECHILD), and the in-place
// frame makes the page that size. The rest of the bar's area is the desk the object sits on.
#pragma once

#include <QRect>
#include <QWidget>

#include <optional>

namespace neumora {

class CResizeBar : public QWidget {
    Q_OBJECT
public:
    explicit CResizeBar(QWidget* parent = nullptr);

    // The widget shown inside the border (the chant's view).
    void SetObject(QWidget* object);
    // The object's rectangle in this widget; the border and the handles lie around it.
    void SetItemRect(const QRect& rect);
    QRect ItemRect() const { return m_rcItem; }
    // Where an object may go: the widget less room for the border all round.
    QRect Room() const;

    // Handles 0 to 7, clockwise from the top left corner.
    QRect HandleRect(int handle) const;
    static constexpr int kBorder = 7;
    // Smaller than this an object cannot be dragged.
    static constexpr int kMinSize = 24;
    // The object's new rectangle for a handle dragged by an offset.
    static QRect DraggedRect(const QRect& item, int handle, QPoint offset);

signals:
    // A drag ended with a new rectangle for the object.
    void sizeChild(const QRect& rect);
    // The room the container gives the object changed.
    void roomChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    std::optional<int> HandleAt(QPoint p) const;

    QWidget* m_pObject = nullptr;
    QRect m_rcItem;
    int m_nDragHandle = -1;
    QPoint m_ptPress;
    QRect m_rcTracked; // the outline while a handle is dragged
};

} // namespace neumora
