#include "ViewFactory.h"

#include "NMADoc.h"

#include <QAbstractScrollArea>
#include <QPainter>
#include <QScrollBar>

namespace neumora {
namespace {

// Stands in for the chant view until it exists: a blank page of the document's size
// (hundredths of an inch at 96 pixels per inch) that scrolls.
class CBlankPageView : public QAbstractScrollArea {
public:
    CBlankPageView(CNMADoc* doc, QWidget* parent)
        : QAbstractScrollArea(parent)
        , m_doc(doc)
    {
        viewport()->setAutoFillBackground(true);
        viewport()->setBackgroundRole(QPalette::Base);
        UpdateScrollRange();
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QAbstractScrollArea::resizeEvent(event);
        UpdateScrollRange();
    }

private:
    QSize PageSize() const { return QSize(m_doc->m_nPageWidth * 96 / 100, m_doc->m_nPageHeight * 96 / 100); }

    void UpdateScrollRange()
    {
        const QSize page = PageSize(), view = viewport()->size();
        horizontalScrollBar()->setRange(0, std::max(0, page.width() - view.width()));
        verticalScrollBar()->setRange(0, std::max(0, page.height() - view.height()));
        horizontalScrollBar()->setPageStep(view.width());
        verticalScrollBar()->setPageStep(view.height());
    }

    CNMADoc* m_doc;
};

} // namespace

QWidget* CreateChantView(CNMADoc* doc, QWidget* parent)
{
    return new CBlankPageView(doc, parent);
}

} // namespace neumora
