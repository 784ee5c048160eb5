/*
 * Turns a press and a long enough move on a small label into a drag of the active chant's page.
 * The press records where it began, the move measures from there, and the data is only made once
 * the drag really starts.
 */
#include "PageDragHandle.h"

#include "PagePicture.h"
#include "SvgIcon.h"

#include <QApplication>
#include <QDrag>
#include <QIcon>
#include <QMimeData>
#include <QMouseEvent>

namespace neumora {

CPageDragHandle::CPageDragHandle(DocumentGetter activeDocument, QWidget* parent)
    : QLabel(parent)
    , m_activeDocument(std::move(activeDocument))
{
    setObjectName(QStringLiteral("PageDragHandle"));
    setPixmap(SvgIcon(QStringLiteral("page-picture")).pixmap(16, 16));
    setToolTip(QStringLiteral("Drag the page into another program as a picture"));
    setCursor(Qt::OpenHandCursor);
}

QMimeData* CPageDragHandle::DragData() const
{
    CNMADoc* doc = m_activeDocument ? m_activeDocument() : nullptr;
    return doc ? PagePictureMimeData(*doc) : nullptr;
}

void CPageDragHandle::mousePressEvent(QMouseEvent* event)
{
    m_bPressed = event->button() == Qt::LeftButton;
    m_pressAt = event->position().toPoint();
    QLabel::mousePressEvent(event);
}

void CPageDragHandle::mouseMoveEvent(QMouseEvent* event)
{
    // Shorter moves count as a shaky click; the distance is the horizontal and vertical parts
    // added, so 6 across and 4 down make 10.
    if (!m_bPressed || !(event->buttons() & Qt::LeftButton)
        || (event->position().toPoint() - m_pressAt).manhattanLength() < QApplication::startDragDistance()) {
        QLabel::mouseMoveEvent(event);
        return;
    }
    // Cleared before the drag, so further moves need a new press to start another.
    m_bPressed = false;
    QMimeData* data = DragData();
    if (!data)
        return;
    auto* drag = new QDrag(this);
    // The drag takes ownership of the data.
    drag->setMimeData(data);
    drag->setPixmap(pixmap());
    drag->exec(Qt::CopyAction);
}

} // namespace neumora
