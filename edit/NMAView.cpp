#include "NMAView.h"

#include "BandedPaint.h"
#include "InfoDC.h"
#include "LyricEntryField.h"
#include "NMADoc.h"
#include "PainterDC.h"
#include "PlayingNote.h"
#include "ViewZoom.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QMdiSubWindow>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace {

// The desk around the page, so that the page's edge shows; the frame and its shadow stay the page's.
const QColor kAroundPage(0xA0, 0xA0, 0xA0);

} // namespace

namespace {

// Scrolls a bar as little as brings [lo, hi) of the window, whose length is size, into it.
void ScrollToShow(QScrollBar* bar, int lo, int hi, int size)
{
    if (lo < 0)
        bar->setValue(bar->value() + lo);
    else if (hi > size)
        bar->setValue(bar->value() + std::min(hi - size, lo));
}

} // namespace

CNMAView::CNMAView(CNMADoc* doc, QWidget* parent, IViewHost* host)
    : QAbstractScrollArea(parent)
    , m_pHost(host)
    , m_page(doc)
    , m_editor(doc, m_page, this)
    , m_textFields(*this)
{
    setVerticalScrollBar(new CBandedScrollBar(Qt::Vertical, this));
    setHorizontalScrollBar(new CBandedScrollBar(Qt::Horizontal, this));
    viewport()->setAutoFillBackground(false);
    // The paint fills every pixel it is asked for: nothing under the view is painted first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    connect(&m_caretTimer, &QTimer::timeout, this, &CNMAView::OnCaretBlink);
    BindZoomCommands();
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

// Gives a pointer to the editor's live rectangle, not a copy; null means that nothing is selected.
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

// The order matters: the text editors are matched to the lines that the page layout has just made,
// and only then are the lyrics spread over them. It sets no scroll range, so a caller that changes
// the page size must also call UpdateScrollSizes.
void CNMAView::LayoutPage()
{
    m_page.LayoutPage();
    m_textFields.SyncLines();
    DistributeLyrics();
    // The caret is made again for the new staff height, where the view has it at all.
    m_editor.SetInsertionPoint(m_editor.m_nInsertPos);
    if (hasFocus())
        CreateViewCaret();
    // Every caller repaints the whole window.
    UpdatePageFit();
}

void CNMAView::UpdateLineCount()
{
    const int pages = m_page.PageCount();
    m_page.UpdateLineCount();
    m_textFields.SyncLines();
    // A page that came or went changes the desk's length.
    if (m_page.PageCount() != pages)
        UpdateScrollSizes();
    UpdatePageFit();
}

QString CNMAView::NotesBeyondPageText() const
{
    return neumora::NotesBeyondPageMessage(m_page);
}

int CNMAView::CaretPage() const
{
    return m_page.PageAtY(m_editor.CaretPoint().y());
}

QString CNMAView::PageIndicatorText() const
{
    return QStringLiteral("Page %1 of %2").arg(CaretPage() + 1).arg(m_page.PageCount());
}

QRect CNMAView::PageRect(int page) const
{
    const auto dc = GetPreparedDC();
    const QPoint top = dc->LPtoDP(QPoint(0, m_page.PageTop(page)));
    return QRect(top, m_page.PageSizeOnDevice(viewport()->logicalDpiX(), viewport()->logicalDpiY()));
}

void CNMAView::UpdatePageFit()
{
    if (QString text = NotesBeyondPageText(); text != m_strPageFit) {
        m_strPageFit = std::move(text);
        emit pageFitChanged(m_strPageFit);
    }
    if (QString text = PageIndicatorText(); text != m_strPage) {
        m_strPage = std::move(text);
        emit pageChanged(m_strPage);
    }
}

void CNMAView::RebuildLayout()
{
    // Gathers the texts into the chant while the editors that hold them still exist; after
    // DestroyAll a change not yet committed would be lost.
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
    NotifyInputBar();
    RebuildLayout();
}

void CNMAView::ReloadTexts()
{
    m_textFields.ReloadTexts();
}

void CNMAView::Invalidate(int fromStripX)
{
    PlaceCaret();
    ScrollCaretIntoView();
    SetCaretVisible(!m_editor.m_bSelection);
    viewport()->update(EditedArea(fromStripX));
    emit m_commandTable.stateChanged();
}

QRect CNMAView::EditedArea(int fromStripX) const
{
    // A page that came or went changes the desk.
    if (m_page.PageCount() != m_nPagesPainted)
        return viewport()->rect();
    const auto dc = GetPreparedDC();
    int line = 0, offset = 0, top = 0;
    // The line before the edited one too: its custos shows the first note of the next.
    if (fromStripX > 0 && m_page.FindLineAtStripX(fromStripX, line, offset) && line > 0)
        top = dc->LPtoDP(QPoint(0, m_page.m_lines[line - 1].rcLine.top + CChantPage::kInkReach)).y();
    // Down to the lowest line drawn now or at the last paint: below both the page is blank. The
    // lines lie on the page: the desk beside it stays.
    const int lowest = std::min(m_page.LinesInkBottom(), m_nInkBottomPainted);
    const int bottom = dc->LPtoDP(QPoint(0, lowest)).y() + 1;
    const QRect sheet = PageRect(0);
    return QRect(sheet.left(), top, sheet.width(), bottom - top).intersected(viewport()->rect());
}

QPoint CNMAView::GetScrollPosition() const
{
    return QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

// Sets the mapping of page units without the note-font scale. The origin is moved back by the
// scroll position, so a page scrolled down by 300 pixels is drawn 300 pixels higher; printing
// ignores the scrolling.
void CNMAView::OnPrepareDC(CDeviceContext& dc, bool printing) const
{
    dc.SetMapMode(MM_TEXT);
    const QPoint scroll = printing ? QPoint() : GetScrollPosition();
    dc.SetViewportOrg(-scroll.x(), -scroll.y());
    m_page.PrepareDC(dc);
}

// Makes a context for measuring only, with scrolling, zoom and note-font scale applied.
// Coordinates for the editor's hit test and caret must go through this one, as OnPrepareDC alone
// leaves the note-font scale out. It is a snapshot: after a scroll or a zoom a new one is needed.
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
    // Without the scroll origin: the desk from its top.
    OnPrepareDC(screen, true);
    const QSize one = screen.LPtoDP(GetDocument()->m_settings.PageSize());
    // The desk: every page, one below another, down to the last one's bottom edge.
    m_page.ApplyNoteFontScale(screen);
    const int lastTop = screen.LPtoDP(QPoint(0, m_page.PageTop(m_page.PageCount() - 1))).y();
    m_sizeTotal = QSize(one.width(), std::max(lastTop + one.height(), one.height()));
    const QSize view = viewport()->size();
    const QSize page(std::max(one.width() / 10, 1), std::max(one.height() / 10, 1));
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
    m_page.DrawPages(dc, SelectionBand());
    // The editors follow the scrolling and the zoom; the page has drawn the texts on anything else.
    if (screen) {
        m_textFields.PlaceAll(dc);
        if (auto* lyrics = viewport()->findChild<CLyricEntryField*>(QString(), Qt::FindDirectChildrenOnly))
            lyrics->Place();
    }
}

void CNMAView::OnUpdate()
{
    viewport()->update();
}

void CNMAView::ClefChanged()
{
    // Only the bar's own view: announcing from another would take the bar over.
    if (m_bActiveView)
        NotifyInputBar();
}

void CNMAView::OnActivateView(bool activate)
{
    m_bActiveView = activate;
    if (!activate)
        return;
    NotifyInputBar();
    emit viewActivated(this);
}

void CNMAView::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    // Each pixel filled once: the pages white, the desk around them.
    QRegion desk(event->rect());
    for (int p = 0; p < m_page.PageCount(); ++p) {
        const QRect sheet = PageRect(p).intersected(event->rect());
        painter.fillRect(sheet, Qt::white);
        desk -= sheet;
    }
    for (const QRect& r : desk)
        painter.fillRect(r, kAroundPage);
    CPainterDC dc(painter, true);
    OnPrepareDC(dc);
    dc.SetClipBox(event->rect());
    OnDraw(dc);
    m_nInkBottomPainted = m_page.LinesInkBottom();
    m_nPagesPainted = m_page.PageCount();
    dc.Flush();   // the page under what follows
    if (IsCaretShown() && m_bCaretBlinkOn)
        painter.fillRect(m_rcCaret, Qt::black);
    if (tagRect box; neumora::RecordPageBox(m_page, m_nPlayingNote, box)) {
        const QPoint a = dc.LPtoDP(QPoint(box.left, box.top));
        const QPoint b = dc.LPtoDP(QPoint(box.right, box.bottom));
        // A soft band over the head, wide enough to see at a glance, not hiding the note.
        painter.fillRect(QRect(a, b).normalized().adjusted(-3, -3, 3, 3), QColor(255, 170, 0, 90));
    }
    // The band of a drag in progress, as its tracker inverted it.
    if (const QRegion& inverted = m_controller.Tracker().Inverted(); !inverted.isEmpty()) {
        painter.setCompositionMode(QPainter::RasterOp_NotDestination);
        for (const QRect& r : inverted)
            painter.fillRect(r, Qt::black);
    }
}

void CNMAView::SetPlayingNote(int record)
{
    if (record == m_nPlayingNote)
        return;
    m_nPlayingNote = record;
    viewport()->update();
    tagRect box;
    if (!neumora::RecordPageBox(m_page, record, box))
        return;
    // The whole staff band of the note's line comes into sight, with a margin on either side.
    const auto dc = GetPreparedDC();
    const QRect note = QRect(dc->LPtoDP(QPoint(box.left, box.top)), dc->LPtoDP(QPoint(box.right, box.bottom)))
                           .normalized();
    const QSize band = dc->LPtoDP(QSize(120, 120));
    const QRect want = note.adjusted(-band.width() / 2, -band.height(), band.width() / 2, band.height());
    const QRect shown = viewport()->rect();
    ScrollToShow(horizontalScrollBar(), want.left(), want.right(), shown.width());
    ScrollToShow(verticalScrollBar(), want.top(), want.bottom(), shown.height());
}

void CNMAView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollSizes();
}

void CNMAView::scrollContentsBy(int, int)
{
    // The caret is kept in window pixels: it moves with the page.
    PlaceCaret();
    viewport()->update();
}

void CNMAView::ScrollCaretIntoView()
{
    if (!m_bCaretCreated)
        return;
    const QRect shown = viewport()->rect();
    // The lyric line under the staff band comes into sight with it.
    const int below = m_rcCaret.height() / 2;
    ScrollToShow(horizontalScrollBar(), m_rcCaret.left(), m_rcCaret.left() + m_rcCaret.width(), shown.width());
    ScrollToShow(verticalScrollBar(), m_rcCaret.top(), m_rcCaret.top() + m_rcCaret.height() + below, shown.height());
}

// ---- input: handed to the controller

bool CNMAView::event(QEvent* event)
{
    return m_controller.Event(event) || QAbstractScrollArea::event(event);
}

void CNMAView::keyPressEvent(QKeyEvent* event)
{
    if (!m_controller.KeyPress(event))
        QAbstractScrollArea::keyPressEvent(event);
}

void CNMAView::mousePressEvent(QMouseEvent* event)
{
    m_controller.MousePress(event);
}

void CNMAView::mouseDoubleClickEvent(QMouseEvent*)
{
    // The second press of a double-click is no press: it neither moves nor drags.
}

void CNMAView::mouseMoveEvent(QMouseEvent* event)
{
    m_controller.MouseMove(event);
}

void CNMAView::mouseReleaseEvent(QMouseEvent* event)
{
    m_controller.MouseRelease(event);
}
