// The view's caret: made while the view has the focus, as tall as the staff band at the zoom, at the
// insertion point, blinking; hidden while a selection exists.
#include "NMAView.h"

#include "DeviceContext.h"

#include <QApplication>

#include <cstdlib>

void CNMAView::CreateViewCaret()
{
    const auto dc = GetPreparedDC();
    // The absolute value keeps the height positive whichever way the vertical mapping runs.
    const int height = std::abs(dc->LPtoDP(QSize(0, 120)).height());
    // A caret that already exists is repainted at its old size before the rectangle changes.
    if (m_bCaretCreated)
        viewport()->update(m_rcCaret);
    m_bCaretCreated = true;
    m_bCaretHidden = m_editor.m_bSelection != 0;
    m_rcCaret.setSize(QSize(2, height));
    m_bCaretBlinkOn = true;
    // The flash time covers a whole on and off cycle, so the timer gets half: 1000 ms toggles
    // every 500. At zero or below the timer is not started.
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

void CNMAView::PlaceCaret()
{
    const QPoint at = GetPreparedDC()->LPtoDP(m_editor.CaretPoint());
    // An unmoved caret keeps its blink phase and skips the page-fit update.
    if (at == m_rcCaret.topLeft())
        return;
    // Both rectangles need a repaint, the old one to erase the caret and the new one to draw it.
    viewport()->update(m_rcCaret);
    m_rcCaret.moveTopLeft(at);
    m_bCaretBlinkOn = true;
    viewport()->update(m_rcCaret);
    UpdatePageFit();
}

void CNMAView::OnCaretBlink()
{
    // The phase flips even while the caret is hidden; only the repaint depends on its being shown.
    m_bCaretBlinkOn = !m_bCaretBlinkOn;
    if (IsCaretShown())
        viewport()->update(m_rcCaret);
}

bool CNMAView::PlaceCaretAtPoint(QPoint devicePoint)
{
    QPoint strip;
    // On a miss the insertion point and the caret stay where they were.
    if (!m_editor.HitTest(GetPreparedDC()->DPtoLP(devicePoint), strip))
        return false;
    m_editor.SetInsertionPoint(strip.x());
    PlaceCaret();
    return true;
}

void CNMAView::MoveInsertionPoint(int x)
{
    // Read before the move, because AfterMove needs the state from before it.
    const bool hadSelection = m_editor.m_bSelection;
    m_editor.MoveInsertionPoint(x);
    AfterMove(hadSelection);
}

void CNMAView::AfterMove(bool hadSelection)
{
    PlaceCaret();
    ScrollCaretIntoView();
    if (hadSelection) {
        SetCaretVisible(true);
        // The selection's highlight can reach well beyond the caret's rectangle, so the whole
        // viewport is repainted.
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
    m_controller.FocusOut();
    DestroyViewCaret();
}
