#include "NMAView.h"

#include "InfoDC.h"
#include "NMADoc.h"
#include "PainterDC.h"

#include <QMdiSubWindow>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

CNMAView::CNMAView(CNMADoc* doc, QWidget* parent)
    : QAbstractScrollArea(parent)
    , m_page(doc)
    , m_editor(doc, m_page)
    , m_textFields(*this)
{
    viewport()->setAutoFillBackground(false);
    // In a child window of the main window, the view hears when that window gains or loses activation.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parent)) {
        connect(frame, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates was, Qt::WindowStates is) {
            if ((was ^ is) & Qt::WindowActive)
                OnActivateView(is & Qt::WindowActive);
        });
    }
    OnInitialUpdate();
}

CNMAView::~CNMAView()
{
    // The editors go while the view that placed them is still whole.
    m_textFields.DestroyAll(true);
}

const tagRect* CNMAView::SelectionBand() const
{
    return m_editor.m_bSelection ? &m_editor.m_rcSelection : nullptr;
}

void CNMAView::CommitTextFields()
{
    m_textFields.CommitTextFields();
}

void CNMAView::DistributeLyrics()
{
    m_textFields.DistributeLyrics();
}

void CNMAView::OnInitialUpdate()
{
    LayoutPage();
    UpdateScrollSizes();
    OnUpdate();
}

void CNMAView::LayoutPage()
{
    m_page.LayoutPage();
    m_textFields.SyncLines();
    DistributeLyrics();
}

void CNMAView::UpdateLineCount()
{
    m_page.UpdateLineCount();
    m_textFields.SyncLines();
}

void CNMAView::RebuildLayout()
{
    CommitTextFields();
    m_textFields.DestroyAll();
    m_page.RemoveAllLines();
    m_page.DeleteFonts();
    m_page.DeletePens();
    LayoutPage();
    // A new page size needs a new scroll range as well.
    UpdateScrollSizes();
    viewport()->update();
}

void CNMAView::ApplySettings()
{
    RebuildLayout();
}

QPoint CNMAView::GetScrollPosition() const
{
    return QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void CNMAView::OnPrepareDC(CDeviceContext& dc, bool printing) const
{
    dc.SetMapMode(MM_TEXT);
    const QPoint scroll = printing ? QPoint() : GetScrollPosition();
    dc.SetViewportOrg(-scroll.x(), -scroll.y());
    m_page.PrepareDC(dc);
}

std::unique_ptr<CDeviceContext> CNMAView::GetPreparedDC() const
{
    auto dc = std::make_unique<CInfoDC>(viewport()->logicalDpiX(), viewport()->logicalDpiY());
    OnPrepareDC(*dc);
    m_page.ApplyNoteFontScale(*dc);
    return dc;
}

void CNMAView::UpdateScrollSizes()
{
    CInfoDC screen(viewport()->logicalDpiX(), viewport()->logicalDpiY());
    OnPrepareDC(screen);
    m_sizeTotal = screen.LPtoDP(QSize(GetDocument()->m_nPageWidth, GetDocument()->m_nPageHeight));
    const QSize view = viewport()->size();
    const QSize page(std::max(m_sizeTotal.width() / 10, 1), std::max(m_sizeTotal.height() / 10, 1));
    horizontalScrollBar()->setRange(0, std::max(0, m_sizeTotal.width() - view.width()));
    verticalScrollBar()->setRange(0, std::max(0, m_sizeTotal.height() - view.height()));
    horizontalScrollBar()->setPageStep(page.width());
    verticalScrollBar()->setPageStep(page.height());
    horizontalScrollBar()->setSingleStep(std::max(page.width() / 10, 1));
    verticalScrollBar()->setSingleStep(std::max(page.height() / 10, 1));
}

void CNMAView::OnDraw(CDeviceContext& dc)
{
    const bool screen = dc.IsScreenPaint();
    if (screen)
        m_textFields.ShowAll(m_page.m_bShowControls);
    m_page.DrawPage(dc, SelectionBand());
    // The editors follow the scrolling and the zoom; the page has drawn the texts on anything else.
    if (screen)
        m_textFields.PlaceAll(dc);
}

void CNMAView::OnUpdate()
{
    viewport()->update();
}

void CNMAView::OnActivateView(bool activate)
{
    if (activate)
        emit viewActivated(this);
}

void CNMAView::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    painter.fillRect(event->rect(), Qt::white);
    CPainterDC dc(painter, true);
    OnPrepareDC(dc);
    OnDraw(dc);
}

void CNMAView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollSizes();
}

void CNMAView::scrollContentsBy(int, int)
{
    viewport()->update();
}
