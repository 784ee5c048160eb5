/*
 * Shows one chant page in a scrolling window and turns keys, mouse, input-bar events and MIDI
 * notes into calls on the chant editor. Coordinates run from window pixels through a prepared
 * context to page units, and the editor's hit test carries them on to the strip where the
 * insertion point lives. Painting goes the other way: the page is drawn first, then the text
 * editors are placed over it, then caret, page-fit sign, playing note and drag band go on top. The
 * selection flag is shared by caret, mouse and menu code, so every change to it is paired with a
 * change of the caret's visibility or a repaint.
 */
#include "NMAView.h"

#include "CommandIds.h"
#include "InfoDC.h"
#include "MulDiv.h"
#include "NMADoc.h"
#include "PageFitMark.h"
#include "PainterDC.h"
#include "PlayingNote.h"
#include "ViewZoom.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QStatusBar>
#include <QMdiSubWindow>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QUndoStack>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>

namespace {

// The desk around the page, so that the page's edge shows; the frame and its shadow stay the page's.
const QColor kAroundPage(0xA0, 0xA0, 0xA0);

} // namespace

// Lays the page out before returning, so the document must already be usable when the view is
// made.
CNMAView::CNMAView(CNMADoc* doc, QWidget* parent)
    : QAbstractScrollArea(parent)
    , m_page(doc)
    , m_editor(doc, m_page, this)
    , m_textFields(*this)
{
    // paintEvent fills the whole exposed area itself, so a background fill by Qt would be wasted.
    viewport()->setAutoFillBackground(false);
    // Without tracking, Qt sends moves only while a button is down, and the cursor shape and the
    // coordinates readout would not follow the mouse.
    viewport()->setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    connect(&m_caretTimer, &QTimer::timeout, this, &CNMAView::OnCaretBlink);
    BindCommands();
    // In a child window of the main window, the view hears when that window gains or loses activation.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parent)) {
        // The exclusive-or picks out a change of the active bit alone; maximising or restoring a
        // window that stays active does not announce it again.
        connect(frame, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates was, Qt::WindowStates is) {
            if ((was ^ is) & Qt::WindowActive)
                OnActivateView(is & Qt::WindowActive);
        });
    }
    OnInitialUpdate();
}

CNMAView::~CNMAView()
{
    // The lambda behind this connection writes to m_pInputBar. Qt would cut it only in the QObject
    // base destructor, after the view's own members are gone.
    disconnect(m_inputBarGone);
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
    // Taken before the count changes, because the sign moves with the last line and its old place
    // could not be found afterwards.
    const QRect markWas = PageFitMarkRect();
    m_page.UpdateLineCount();
    m_textFields.SyncLines();
    UpdatePageFit(markWas);
}

QString CNMAView::NotesBeyondPageText() const
{
    return neumora::NotesBeyondPageMessage(m_page);
}


QRect CNMAView::PageFitMarkRect() const
{
    return PageFitMark(m_page, *GetPreparedDC()).rect;
}

// Compares with the values last announced, so that calling it after each edit costs no repaint and
// sends no signal while nothing has changed. markWas is the sign's rectangle before the change, in
// window pixels.
void CNMAView::UpdatePageFit(const QRect& markWas)
{
    const int notesBeyond = m_page.NotesBeyondPage();
    if (notesBeyond != m_nNotesBeyond) {
        m_nNotesBeyond = notesBeyond;
        // The count's width changes with it, and the sign moves with the last line.
        viewport()->update(markWas);
        viewport()->update(PageFitMarkRect());
    }
    // The whole count too can change while as many notes stay beyond the page.
    if (QString text = NotesBeyondPageText(); text != m_strPageFit) {
        m_strPageFit = std::move(text);
        emit pageFitChanged(m_strPageFit);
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

// Repaints after an edit that starts at fromStripX. Zero, a place on no line, or one on the first
// line repaints the whole window; otherwise the repaint starts in the line before and runs to the
// bottom, since the lines after an edit can shift.
void CNMAView::Invalidate(int fromStripX)
{
    PlaceCaret();
    SetCaretVisible(!m_editor.m_bSelection);
    int line = 0, offset = 0;
    // The line before the edited one too: its custos shows the first note of the next.
    if (fromStripX > 0 && m_page.FindLineAtStripX(fromStripX, line, offset) && line > 0) {
        const int top = GetPreparedDC()->LPtoDP(QPoint(0, m_page.m_lines[line - 1].rcLine.top + 100)).y();
        viewport()->update(QRect(0, top, viewport()->width(), viewport()->height() - top));
    } else {
        viewport()->update();
    }
    emit m_commandTable.stateChanged();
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

// Needed after any change of zoom, page size or window size. A page smaller than the window gets
// the range 0 to 0 and cannot scroll. The steps follow the page, not the window: a page 1200
// pixels wide gets a page step of 120 and a single step of 12, each at least 1.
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

// Serves the screen and other contexts alike. The editors are child widgets of the window, so only
// a screen paint may show or move them.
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

// The input bar is told the clef of this view's document, as it may still show that of another.
void CNMAView::OnActivateView(bool activate)
{
    if (!activate)
        return;
    NotifyInputBar();
    emit viewActivated(this);
}

// Zooms about the window's centre. With a window 800 pixels wide scrolled to 400, the centre is
// 400 + 399 = 799; going from 100 to 200 percent moves that point to 1598, so the new scroll value
// is 1598 - 399 = 1199.
void CNMAView::SetZoomPercent(int percent)
{
    percent = std::clamp(percent, kMinZoomPercent, kMaxZoomPercent);
    if (percent == m_nZoomPercent)
        return;
    // The point of the page at the window's centre, in page pixels at the old zoom.
    const QPoint centre = GetScrollPosition() + viewport()->rect().center();
    const int old = m_nZoomPercent;
    m_nZoomPercent = percent;
    m_page.SetZoom(percent, percent, 100, 100);
    // The ranges must grow before the values are set, because a scroll bar clamps its value to the
    // range it has at that moment.
    UpdateScrollSizes();
    const QPoint moved = centre * percent / old - viewport()->rect().center();
    horizontalScrollBar()->setValue(moved.x());
    verticalScrollBar()->setValue(moved.y());
    viewport()->update();
    emit m_commandTable.stateChanged();
}

// Takes the zoom as two fractions, one for each axis, and ignores a call in which a part is zero
// or negative, since the denominators divide.
void CNMAView::SetZoom(int numX, int numY, int denX, int denY)
{
    if (numX <= 0 || numY <= 0 || denX <= 0 || denY <= 0)
        return;
    m_page.SetZoom(numX, numY, denX, denY);
    // The percentage that the zoom commands step from follows the horizontal fraction only, so 3/2
    // gives 150. It is clamped to the commands' range, while the page keeps the exact fractions.
    m_nZoomPercent = std::clamp(MulDiv(numX, 100, denX), kMinZoomPercent, kMaxZoomPercent);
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

// Works the width at 100 percent back from the present one: 1200 pixels at 150 percent give 800,
// and with the 8 for the shadow 808.
void CNMAView::OnZoomFitWidth()
{
    // The page's width at 100 %, with room for its shadow.
    const int pageWidth = m_sizeTotal.width() * 100 / std::max(m_nZoomPercent, 1) + 8;
    SetZoomPercent(FitWidthZoom(viewport()->width(), pageWidth));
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
    // The remainder is kept for the next event: three turns of 50 add up to 150, which makes one
    // step and leaves 30. A turn the other way first uses up what is left.
    while (std::abs(m_nWheelAngle) >= 120) {
        const int direction = m_nWheelAngle > 0 ? 1 : -1;
        m_nWheelAngle -= 120 * direction;
        SetZoomPercent(NextZoomStep(m_nZoomPercent, direction));
    }
    event->accept();
}

// Later layers cover earlier ones, so the order of the steps is the order on the screen. The band
// of a drag must stay last, because it inverts whatever has been painted beneath it.
void CNMAView::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    painter.fillRect(event->rect(), kAroundPage);
    painter.fillRect(QRect(-GetScrollPosition(), m_sizeTotal).intersected(event->rect()), Qt::white);
    CPainterDC dc(painter, true);
    OnPrepareDC(dc);
    dc.SetClipBox(event->rect());
    OnDraw(dc);
    if (IsCaretShown() && m_bCaretBlinkOn)
        painter.fillRect(m_rcCaret, Qt::black);
    DrawPageFitMark(painter, PageFitMark(m_page, *GetPreparedDC()));
    if (tagRect box; RecordPageBox(m_page, m_nPlayingNote, box)) {
        const QPoint a = dc.LPtoDP(QPoint(box.left, box.top));
        const QPoint b = dc.LPtoDP(QPoint(box.right, box.bottom));
        // A soft band over the head, wide enough to see at a glance, not hiding the note.
        painter.fillRect(QRect(a, b).normalized().adjusted(-3, -3, 3, 3), QColor(255, 170, 0, 90));
    }
    // The band of a drag in progress, as its tracker inverted it.
    if (!m_tracker.Inverted().isEmpty()) {
        // This mode inverts the pixels already there and takes no account of the brush, so the
        // black passed below is never seen.
        painter.setCompositionMode(QPainter::RasterOp_NotDestination);
        for (const QRect& r : m_tracker.Inverted())
            painter.fillRect(r, Qt::black);
    }
}

void CNMAView::SetPlayingNote(int record)
{
    if (record == m_nPlayingNote)
        return;
    m_nPlayingNote = record;
    // Comes before the early return, so that the mark on the previous note is wiped even when the
    // new record has no place on the page.
    viewport()->update();
    tagRect box;
    if (!RecordPageBox(m_page, record, box))
        return;
    // The whole staff band of the note's line comes into sight, with a margin on either side.
    const auto dc = GetPreparedDC();
    const QRect note = QRect(dc->LPtoDP(QPoint(box.left, box.top)), dc->LPtoDP(QPoint(box.right, box.bottom)))
                           .normalized();
    const QSize band = dc->LPtoDP(QSize(120, 120));
    const QRect want = note.adjusted(-band.width() / 2, -band.height(), band.width() / 2, band.height());
    const QRect shown = viewport()->rect();
    // Scrolls one axis just far enough. A near edge outside the window wins; otherwise the far
    // edge is brought in, but by no more than lo, so that the near edge is not pushed out. With
    // size 300, lo 50 and hi 400 the excess is 100, yet the bar moves by only 50.
    const auto follow = [](QScrollBar* bar, int lo, int hi, int size) {
        if (lo < 0)
            bar->setValue(bar->value() + lo);
        else if (hi > size)
            bar->setValue(bar->value() + std::min(hi - size, lo));
    };
    follow(horizontalScrollBar(), want.left(), want.right(), shown.width());
    follow(verticalScrollBar(), want.top(), want.bottom(), shown.height());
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

// ---- caret

void CNMAView::CreateViewCaret()
{
    const auto dc = GetPreparedDC();
    const int height = std::abs(dc->LPtoDP(QSize(0, 120)).height());
    if (m_bCaretCreated)
        viewport()->update(m_rcCaret);
    m_bCaretCreated = true;
    // With a selection the caret is made but stays hidden, until SetCaretVisible brings it back.
    m_bCaretHidden = m_editor.m_bSelection != 0;
    m_rcCaret.setSize(QSize(2, height));
    m_bCaretBlinkOn = true;
    // The flash time covers one on and one off phase, so the timer runs at half of it: 1000 ms
    // gives a change every 500 ms. Zero or less means no blinking, and this call then starts no
    // timer.
    const int flash = QApplication::cursorFlashTime();
    if (flash > 0)
        m_caretTimer.start(flash / 2);
    PlaceCaret();
}

void CNMAView::DestroyViewCaret()
{
    if (!m_bCaretCreated)
        return;
    m_bCaretCreated = false;
    m_caretTimer.stop();
    viewport()->update(m_rcCaret);
}

void CNMAView::SetCaretVisible(bool show)
{
    if (show == !m_bCaretHidden)
        return;
    m_bCaretHidden = !show;
    viewport()->update(m_rcCaret);
}

// Repaints both the place the caret leaves and the one it reaches, and restarts it in the visible
// phase so that it can be seen while it moves. An unmoved caret costs nothing.
void CNMAView::PlaceCaret()
{
    const QPoint at = GetPreparedDC()->LPtoDP(m_editor.CaretPoint());
    if (at == m_rcCaret.topLeft())
        return;
    viewport()->update(m_rcCaret);
    m_rcCaret.moveTopLeft(at);
    m_bCaretBlinkOn = true;
    viewport()->update(m_rcCaret);
}

void CNMAView::OnCaretBlink()
{
    m_bCaretBlinkOn = !m_bCaretBlinkOn;
    if (IsCaretShown())
        viewport()->update(m_rcCaret);
}

// Returns false, with the insertion point left as it was, when the point (in window pixels) hits
// no staff.
bool CNMAView::PlaceCaretAtPoint(QPoint devicePoint)
{
    QPoint strip;
    if (!m_editor.HitTest(GetPreparedDC()->DPtoLP(devicePoint), strip))
        return false;
    m_editor.SetInsertionPoint(strip.x());
    PlaceCaret();
    return true;
}

void CNMAView::MoveInsertionPoint(int x)
{
    const bool hadSelection = m_editor.m_bSelection;
    m_editor.MoveInsertionPoint(x);
    AfterMove(hadSelection);
}

void CNMAView::Move(void (CChantEditor::*move)())
{
    // Read before the move, since the move may drop the selection and AfterMove has to know that
    // there was one.
    const bool hadSelection = m_editor.m_bSelection;
    (m_editor.*move)();
    AfterMove(hadSelection);
}

// Without a former selection only the caret has changed. With one, its band must be wiped from the
// whole window and the commands that depend on it updated.
void CNMAView::AfterMove(bool hadSelection)
{
    PlaceCaret();
    if (hadSelection) {
        SetCaretVisible(true);
        viewport()->update();
        emit m_commandTable.stateChanged();
    }
}

void CNMAView::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    CreateViewCaret();
}

void CNMAView::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    // A drag does not survive the focus going elsewhere.
    if (m_tracker.IsTracking())
        OnTrackingDone(m_tracker.Cancel());
    DestroyViewCaret();
}

// ---- keys and the input bar

std::optional<int> CNMAView::StepOfLetter(QChar ch)
{
    const char16_t c = ch.unicode();
    if (c >= 1 && c <= 7)
        return int(c) - 17; // Ctrl+A ... Ctrl+G: the lowest octave
    if (c >= u'a' && c <= u'g')
        return int(c) - 106;
    if (c >= u'A' && c <= u'G')
        return int(c) - 67;
    return std::nullopt;
}

// Counts steps as StepOfLetter does: key 60 gives 0, and key 57 gives 7 * (4 - 5) + 5 = -2, the
// step of capital A. Keys between two steps, such as 61, and numbers outside 0 to 127 give
// nothing.
std::optional<int> CNMAView::StepOfMidiNote(int key)
{
    static constexpr int kStepInOctave[12] = {0, -1, 1, -1, 2, 3, -1, 4, -1, 5, -1, 6};
    if (key < 0 || key > 127 || kStepInOctave[key % 12] < 0)
        return std::nullopt;
    return 7 * (key / 12 - 5) + kStepInOctave[key % 12];
}

void CNMAView::keyPressEvent(QKeyEvent* event)
{
    if (m_tracker.IsTracking()) {
        if (event->key() == Qt::Key_Escape)
            OnTrackingDone(m_tracker.Cancel());
        // Other keys are swallowed during a drag, so that no edit can change the chant beneath the
        // band.
        return;
    }
    switch (event->key()) {
    case Qt::Key_Delete: m_editor.DeleteKey(); return;
    case Qt::Key_Backspace: m_editor.BackspaceKey(); return;
    case Qt::Key_Left: Move(&CChantEditor::LeftKey); return;
    case Qt::Key_Right: Move(&CChantEditor::RightKey); return;
    case Qt::Key_Home: Move(&CChantEditor::HomeKey); return;
    case Qt::Key_End: Move(&CChantEditor::EndKey); return;
    case Qt::Key_Up:
    // Taken here without effect, because the base class would scroll the page.
    case Qt::Key_Down: return;
    default: break;
    }
    std::optional<int> step;
    const QString text = event->text();
    // Ctrl+A ... Ctrl+G are the lowest octave, whether or not the platform gives them control
    // characters of their own.
    if ((event->modifiers() & Qt::ControlModifier) && event->key() >= Qt::Key_A && event->key() <= Qt::Key_G)
        step = event->key() - Qt::Key_A - 16;
    else if (text.size() == 1)
        step = StepOfLetter(text[0]);
    if (step) {
        EnterFromInputBar(*step);
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void CNMAView::EnterFromInputBar(int step)
{
    // Without an input bar there is nothing chosen to enter.
    if (!m_pInputBar)
        return;
    m_editor.EnterNote(char(m_pInputBar->CurrentGlyph()), int(m_pInputBar->GetActiveModifiers()), step);
}

void CNMAView::OnMidiNote(int key)
{
    if (const std::optional<int> step = StepOfMidiNote(key))
        EnterFromInputBar(*step);
}

void CNMAView::SetInputBar(CInputBarLink* bar)
{
    if (bar == m_pInputBar)
        return;
    // Must come before the pointer changes: otherwise the end of the former bar would later clear
    // the pointer to the new one.
    disconnect(m_inputBarGone);
    m_pInputBar = bar;
    // A bar that goes (its frame closes, in-place editing starts or ends) is forgotten.
    if (bar && bar->LinkObject())
        m_inputBarGone = connect(bar->LinkObject(), &QObject::destroyed, this, [this] { m_pInputBar = nullptr; });
}

// Adopts the sending bar even when no note comes with the event. Mode 0 enters a note with its
// modifiers and position, mode 1 sets the clef, and any other mode enters the glyph alone with
// zero for both.
void CNMAView::OnInputBarNote(CInputBarLink* bar, const std::optional<tagInputDef>& def)
{
    SetInputBar(bar);
    if (!def)
        return;
    switch (def->nMode) {
    case 0: m_editor.EnterNote(char(def->nGlyph), int(def->dwModifiers), def->nPosition); break;
    case 1: m_editor.SetClef(def->nGlyph == GLYPH_CLEF_DO, def->nPosition); break;
    default: m_editor.EnterNote(char(def->nGlyph), 0, 0); break;
    }
}

// Sends the document's clef to the bar in the form in which OnInputBarNote takes one, mode 1. A
// window that is no input-bar host, or has no bar, is passed over.
void CNMAView::NotifyInputBar()
{
    auto* host = dynamic_cast<CInputBarHost*>(window());
    CInputBarLink* bar = host ? host->InputBar() : nullptr;
    if (!bar)
        return;
    const CNotation& n = GetDocument()->m_notation;
    tagInputDef clef;
    clef.nMode = 1;
    clef.nGlyph = n.m_bDoClef ? GLYPH_CLEF_DO : GLYPH_CLEF_FA;
    clef.nPosition = n.m_nClefLine;
    bar->AnnounceClef(this, clef);
}

bool CNMAView::event(QEvent* event)
{
    // Esc during a drag cancels the drag, even where Esc is a command of the window.
    if (event->type() == QEvent::ShortcutOverride && m_tracker.IsTracking()
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        // Accepting the override makes Qt deliver Esc as an ordinary key press instead of a
        // shortcut; keyPressEvent then does the cancelling.
        event->accept();
        return true;
    }
    if (event->type() == CInputBarNoteEvent::EventType()) {
        auto* e = static_cast<CInputBarNoteEvent*>(event);
        OnInputBarNote(e->m_pBar, e->m_def);
        return true;
    }
    return QAbstractScrollArea::event(event);
}

// ---- commands

void CNMAView::BindCommands()
{
    CCommandTable& t = m_commandTable;
    t.Add(ID_EDIT_UNDO, this, &CNMAView::OnEditUndo, &CNMAView::OnUpdateEditUndo);
    t.Add(ID_EDIT_REDO, this, &CNMAView::OnEditRedo, &CNMAView::OnUpdateEditRedo);
    t.Add(ID_MAKE_COMPLEX, this, &CNMAView::OnToggleComplex, &CNMAView::OnUpdateToggleComplex);
    t.Add(ID_INSERT_WHITESPACE, this, &CNMAView::OnInsertWhitespace, &CNMAView::OnUpdateInsertWhitespace);
    BindClipboardCommands();
    // Zooming further than an end of the range is disabled.
    const auto shortOf = [this](int limit) {
        return [this, limit](QAction* a) { a->setEnabled(m_nZoomPercent != limit); };
    };
    t.Add(ID_VIEW_ZOOM_IN, [this] { OnZoomIn(); }, shortOf(kMaxZoomPercent));
    t.Add(ID_VIEW_ZOOM_OUT, [this] { OnZoomOut(); }, shortOf(kMinZoomPercent));
    t.Add(ID_VIEW_ZOOM_ACTUAL, this, &CNMAView::OnZoomActual);
    t.Add(ID_VIEW_ZOOM_FIT_WIDTH, this, &CNMAView::OnZoomFitWidth);
    QUndoStack& stack = CDocumentEdits::Of(GetDocument()).Stack();
    // Undo and redo can become possible or impossible through any move on the stack, so each one
    // asks for the commands' states again.
    connect(&stack, &QUndoStack::indexChanged, &m_commandTable, &CCommandTable::stateChanged);
}

void CNMAView::OnEditUndo()
{
    m_editor.Undo();
}

void CNMAView::OnUpdateEditUndo(QAction* action)
{
    action->setEnabled(m_editor.CanUndo());
}

void CNMAView::OnEditRedo()
{
    m_editor.Redo();
}

void CNMAView::OnUpdateEditRedo(QAction* action)
{
    action->setEnabled(m_editor.CanRedo());
}

void CNMAView::OnToggleComplex()
{
    m_editor.ToggleComplex();
}

void CNMAView::OnUpdateToggleComplex(QAction* action)
{
    action->setText(m_editor.IsSelectionComplex() ? QStringLiteral("Make Simple") : QStringLiteral("Make Complex"));
}

void CNMAView::OnInsertWhitespace()
{
    // The store's layout clears the field again at once: as it stands, nothing is seen or saved.
    CNotation& n = GetDocument()->m_notation;
    int index = 0;
    tagNoteDef* note = nullptr;
    if (!n.FindNoteAt(m_editor.m_nInsertPos, index, note))
        return;
    note->reserved += 10;
    n.Layout();
    viewport()->update();
}

void CNMAView::OnUpdateInsertWhitespace(QAction* action)
{
    int index = 0;
    const tagNoteDef* note = nullptr;
    action->setEnabled(std::as_const(GetDocument()->m_notation).FindNoteAt(m_editor.m_nInsertPos, index, note));
}

// ---- mouse

void CNMAView::mousePressEvent(QMouseEvent* event)
{
    // The right button cancels a drag, and does nothing else then.
    if (m_tracker.IsTracking()) {
        if (event->button() == Qt::RightButton)
            OnTrackingDone(m_tracker.Cancel());
        return;
    }
    if (event->button() == Qt::LeftButton)
        OnLButtonDown(event->position().toPoint());
    else if (event->button() == Qt::RightButton)
        OnRButtonDown(event->position().toPoint(), event->globalPosition().toPoint());
}

void CNMAView::mouseDoubleClickEvent(QMouseEvent*)
{
    // The second press of a double-click is no press: it neither moves nor drags.
}

void CNMAView::OnLButtonDown(QPoint p)
{
    setFocus(Qt::MouseFocusReason);
    // In a window that is not active, setFocus brings no focus event yet, so the caret is made
    // here.
    if (!hasFocus() && !m_bCaretCreated)
        CreateViewCaret();
    // A press off the staff stops here: it starts no drag and keeps the present selection.
    if (!PlaceCaretAtPoint(p))
        return;
    if (m_editor.ClearSelection())
        viewport()->update();
    SetCaretVisible(false);
    // The flag is already set while the drag runs, which keeps the caret hidden if it is made or
    // updated meanwhile; OnTrackingDone clears it again if nothing gets selected.
    m_editor.m_bSelection = 1;
    if (!m_tracker.TrackSelection(p))
        OnTrackingDone(false);
}

// Every drag ends here, whether by release, Esc, the right button or loss of focus. Unless a band
// was drawn and the editor accepts it, the selection flag is cleared and the caret comes back.
void CNMAView::OnTrackingDone(bool band)
{
    if (band && m_editor.SelectTrackedRect(m_tracker.m_rcSnapped)) {
        viewport()->update();
    } else {
        m_editor.m_bSelection = 0;
        SetCaretVisible(true);
    }
    emit m_commandTable.stateChanged();
}

void CNMAView::mouseReleaseEvent(QMouseEvent* event)
{
    // The last argument marks the final point of the drag; the result is dereferenced, so Move
    // must return a value in that case.
    if (event->button() == Qt::LeftButton && m_tracker.IsTracking())
        OnTrackingDone(*m_tracker.Move(event->position().toPoint(), true));
}

// A click inside the selection keeps it, so that the menu's commands apply to it; a click
// elsewhere drops it and moves the insertion point if it hits the staff.
void CNMAView::OnRButtonDown(QPoint p, QPoint global)
{
    setFocus(Qt::MouseFocusReason);
    if (m_editor.m_bSelection) {
        const QPoint lp = GetPreparedDC()->DPtoLP(p);
        // The corners are put in order first, as the comparisons below need left below right and
        // top below bottom.
        const tagRect r = m_editor.m_rcSelection.Normalized();
        // Left and lower edges inside, right and upper edges outside.
        const bool inside = lp.x() >= r.left && lp.x() < r.right && lp.y() >= r.top && lp.y() < r.bottom;
        if (!inside) {
            m_editor.ClearSelection();
            SetCaretVisible(true);
            viewport()->update();
            PlaceCaretAtPoint(p);
        }
    } else {
        PlaceCaretAtPoint(p);
    }
    // Comes before the menu is built, because its items copy the enabled and checked states of the
    // window's commands once and do not follow them later.
    emit m_commandTable.stateChanged();
    QMenu* menu = CreateContextMenu(ContextMenuId());
    menu->exec(global);
    delete menu;
}

// A selection takes precedence over in-place editing. The numbers are the cases of
// CreateContextMenu, where 158 falls to the default branch.
int CNMAView::ContextMenuId() const
{
    if (m_editor.m_bSelection)
        return 160;
    return IsInPlace() ? 158 : 147;
}

// A window without the property yields an invalid value, which reads as false.
bool CNMAView::IsInPlace() const
{
    return window()->property("neumoraInPlace").toBool();
}

// Searches only the actions added to the window itself and returns null if none carries the
// number. An action without data reads as 0, so 0 is no usable command number.
QAction* CNMAView::FrameCommand(int id) const
{
    for (QAction* a : window()->actions())
        if (a->data().toInt() == id)
            return a;
    return nullptr;
}

// The caller deletes the menu; its parent, the view, would otherwise keep it until the view itself
// goes.
QMenu* CNMAView::CreateContextMenu(int id)
{
    auto* menu = new QMenu(this);
    // Each item carries out the window's command of that number and shows its state, so the
    // commands go through the window's routing to this view or the frame.
    const auto item = [this](QMenu* to, int command, const char* text) {
        QAction* target = FrameCommand(command);
        QAction* a = to->addAction(QString::fromUtf8(text));
        a->setData(command);
        if (!target) {
            // A command that the window does not offer stays visible but greyed, and is connected
            // to nothing.
            a->setEnabled(false);
            return;
        }
        a->setEnabled(target->isEnabled());
        a->setCheckable(target->isCheckable());
        a->setChecked(target->isChecked());
        // The relabelling update rule (Make Complex, Make Simple) shows here too.
        if (command == ID_MAKE_COMPLEX)
            a->setText(target->text());
        connect(a, &QAction::triggered, target, [target] { target->trigger(); });
    };
    switch (id) {
    case 160:
        item(menu, ID_EDIT_CUT, "Cut");
        item(menu, ID_EDIT_COPY, "Copy");
        item(menu, ID_EDIT_PASTE, "Paste");
        menu->addSeparator();
        item(menu, ID_MAKE_COMPLEX, "Make Complex");
        break;
    case 147:
        item(menu, ID_EDIT_PASTE, "Paste");
        menu->addSeparator();
        item(menu, ID_VIEW_OPTIONS, "Options");
        break;
    default: {
        QMenu* bars = menu->addMenu(QStringLiteral("Toolbars"));
        item(bars, ID_VIEW_TOOLBAR, "Standard");
        item(bars, ID_VIEW_INPUTBAR, "Input Bar");
        menu->addSeparator();
        item(menu, ID_VIEW_OPTIONS, "Options");
        break;
    }
    }
    return menu;
}

QString CNMAView::MouseCoordinatesText(QPoint p) const
{
    CInfoDC dc(viewport()->logicalDpiX(), viewport()->logicalDpiY());
    OnPrepareDC(dc);
    // Read before the note-font scale is applied, so that Scroll shows page units and Note the
    // units of the hit test.
    const QPoint scroll = dc.DPtoLP(p);
    m_page.ApplyNoteFontScale(dc);
    const QPoint note = dc.DPtoLP(p);
    QPoint staff, win;
    if (m_editor.HitTest(note, staff))
        m_editor.StripToPoint(staff.x(), staff.y(), win);
    else
        staff = QPoint();
    // Off the staff both Staff and Win. read 0,0.
    return QString::asprintf("Mouse X,Y:   Client %d,%d    Scroll %d,%d    Note %d,%d    Staff %d,%d    Win. %d,%d",
        p.x(), p.y(), scroll.x(), scroll.y(), note.x(), note.y(), staff.x(), staff.y(), win.x(), win.y());
}

void CNMAView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    if (m_tracker.IsTracking()) {
        m_tracker.Move(p, false);
        return;
    }
    QPoint strip;
    const bool onStaff = m_editor.HitTest(GetPreparedDC()->DPtoLP(p), strip);
    // Set on each move, as the text cursor belongs to the staff only and not to the whole window.
    viewport()->setCursor(onStaff ? Qt::IBeamCursor : Qt::ArrowCursor);
    if (!m_bShowMouseCoords)
        return;
    if (auto* frame = qobject_cast<QMainWindow*>(window()))
        if (QStatusBar* bar = frame->findChild<QStatusBar*>())
            bar->showMessage(MouseCoordinatesText(p));
}
