/*
 * Shows one chant page in a scroll area and links its layout to the text controls. Layout creates
 * controls through the overrides at the end, and the page's lines hold plain pointers to them,
 * while m_pTextControls does the work on them. Typed text therefore has to be committed before the
 * lines are removed, and the lines removed before m_pTextControls is replaced. Painting and
 * measuring share OnPrepareDC, so that pixels and layout units agree.
 */
#include "NMAView.h"

#include "InfoDC.h"
#include "NMADoc.h"
#include "PainterDC.h"

#include <QMdiSubWindow>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

namespace {

// One factory shared by all views, created on first use and empty until SetTextControlsFactory
// fills it.
CNMAView::TextControlsFactory& DefaultFactory()
{
    static CNMAView::TextControlsFactory factory;
    return factory;
}

} // namespace

CNMAView::CNMAView(CNMADoc* doc, QWidget* parent)
    : QAbstractScrollArea(parent), CChantPage(doc)
{
    viewport()->setAutoFillBackground(false);
    // In a child window of the main window, the view hears when that window gains or loses activation.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parent)) {
        // The signal reports other state changes too, such as minimising, so only a flip of the
        // active bit is passed on.
        connect(frame, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates was, Qt::WindowStates is) {
            if ((was ^ is) & Qt::WindowActive)
                OnActivateView(is & Qt::WindowActive);
        });
    }
    // The controls object must be there before the initial update, whose layout hands it the lyric
    // lines.
    if (DefaultFactory())
        m_pTextControls = DefaultFactory()(*this);
    OnInitialUpdate();
}

// Left to the base class this would come too late: m_pTextControls would be gone, and virtual
// calls would no longer reach this class's DestroyTextControl.
CNMAView::~CNMAView()
{
    // The controls go with their lines, while the view that made them is still whole.
    RemoveAllLines();
}

void CNMAView::SetTextControlsFactory(TextControlsFactory factory)
{
    DefaultFactory() = std::move(factory);
}

void CNMAView::SetTextControls(std::unique_ptr<ITextControls> controls)
{
    // The old controls hand their texts back before they go; the new ones start from the chant.
    if (m_pTextControls)
        m_pTextControls->CommitTextFields();
    // Must come before the assignment below, so that the controls go back to the object that made
    // them.
    RemoveAllLines();
    m_pTextControls = std::move(controls);
    DeleteFonts();
    DeletePens();
    LayoutPage();
    UpdateScrollSizes();
    viewport()->update();
}

void CNMAView::CommitTextFields()
{
    if (m_pTextControls)
        m_pTextControls->CommitTextFields();
}

void CNMAView::DistributeLyrics()
{
    if (m_pTextControls)
        m_pTextControls->DistributeLyrics();
}

void CNMAView::OnInitialUpdate()
{
    LayoutPage();
    UpdateScrollSizes();
    OnUpdate();
}

void CNMAView::LayoutPage()
{
    // The lyric lines are handed out only after the base layout, which sets up the lines they
    // belong to.
    CChantPage::LayoutPage();
    DistributeLyrics();
}

void CNMAView::RebuildLayout()
{
    // Committed first, as text still only in a control would be lost with its line.
    CommitTextFields();
    RemoveAllLines();
    DeleteFonts();
    DeletePens();
    LayoutPage();
    // A new page size needs a new scroll range as well.
    UpdateScrollSizes();
    viewport()->update();
}

QPoint CNMAView::GetScrollPosition() const
{
    return QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void CNMAView::OnPrepareDC(CDeviceContext& dc, bool printing) const
{
    dc.SetMapMode(MM_TEXT);
    const QPoint scroll = printing ? QPoint() : GetScrollPosition();
    // The origin moves against the scroll, so scrolling down by 40 pixels draws the page 40
    // higher.
    dc.SetViewportOrg(-scroll.x(), -scroll.y());
    PrepareDC(dc);
}

std::unique_ptr<CDeviceContext> CNMAView::GetPreparedDC() const
{
    auto dc = std::make_unique<CInfoDC>(viewport()->logicalDpiX(), viewport()->logicalDpiY());
    OnPrepareDC(*dc);
    CChantPage::ApplyNoteFontScale(*dc);
    return dc;
}

void CNMAView::UpdateScrollSizes()
{
    CInfoDC screen(viewport()->logicalDpiX(), viewport()->logicalDpiY());
    OnPrepareDC(screen);
    m_sizeTotal = screen.LPtoDP(QSize(GetDocument()->m_nPageWidth, GetDocument()->m_nPageHeight));
    const QSize view = viewport()->size();
    const QSize page(std::max(m_sizeTotal.width() / 10, 1), std::max(m_sizeTotal.height() / 10, 1));
    // A page 1200 pixels wide in a view of 500 scrolls from 0 to 700, and one that fits has an
    // empty range. Its page step is 120 and its single step 12, neither ever below 1.
    horizontalScrollBar()->setRange(0, std::max(0, m_sizeTotal.width() - view.width()));
    verticalScrollBar()->setRange(0, std::max(0, m_sizeTotal.height() - view.height()));
    horizontalScrollBar()->setPageStep(page.width());
    verticalScrollBar()->setPageStep(page.height());
    horizontalScrollBar()->setSingleStep(std::max(page.width() / 10, 1));
    verticalScrollBar()->setSingleStep(std::max(page.height() / 10, 1));
}

void CNMAView::OnDraw(CDeviceContext& dc)
{
    DrawPage(dc, m_bSelection ? &m_rcSelection : nullptr);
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
    // Filled by hand, since the constructor turned the viewport's own background off.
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
    // The base version is not called: the whole viewport is repainted, and OnPrepareDC reads the
    // new scroll position then.
    viewport()->update();
}

CMetaEdit* CNMAView::CreateTextControl(TextElement element, int line, const tagRect& rect, const QString& text)
{
    // Null without controls, which ForEachControl passes over for each line.
    return m_pTextControls ? m_pTextControls->CreateControl(element, line, rect, text) : nullptr;
}

void CNMAView::DestroyTextControl(CMetaEdit* control)
{
    if (m_pTextControls)
        m_pTextControls->DestroyControl(control);
}

template <typename F> void CNMAView::ForEachControl(F f)
{
    // This test also lets the callers' lambdas use m_pTextControls unchecked.
    if (!m_pTextControls)
        return;
    for (int i = 0; i < m_nLines; ++i) {
        const tagLineDef& l = m_lines[i];
        for (CMetaEdit* control : {l.pTitleEdit, l.pInitialEdit, l.pModeEdit, l.pLyricEdit})
            if (control)
                f(control);
    }
}

void CNMAView::ShowControls(bool show)
{
    ForEachControl([&](CMetaEdit* c) { m_pTextControls->ShowControl(c, show); });
}

void CNMAView::PlaceControls(CDeviceContext& dc)
{
    ForEachControl([&](CMetaEdit* c) { m_pTextControls->PlaceControl(c, dc); });
}

void CNMAView::PrintControls(CDeviceContext& dc)
{
    ForEachControl([&](CMetaEdit* c) { m_pTextControls->PrintControl(c, dc); });
}
