// A small page in the status bar that drags the active chant's page into another program as a
// picture (SVG, PNG, PDF). It sits outside the chant view, so no press on the page has to be told
// apart from the mouse editing there.
#pragma once

#include <QLabel>
#include <QPoint>

#include <functional>

class CNMADoc;
class QMimeData;

namespace neumora {

class CPageDragHandle : public QLabel {
    Q_OBJECT
public:
    using DocumentGetter = std::function<CNMADoc*()>;
    CPageDragHandle(DocumentGetter activeDocument, QWidget* parent = nullptr);

    // What a drag offers: the active chant's page in every picture format, or nullptr.
    QMimeData* DragData() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    DocumentGetter m_activeDocument;
    QPoint m_pressAt;
    bool m_bPressed = false;
};

} // namespace neumora
