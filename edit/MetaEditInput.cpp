// What the user's keys and mouse do in a text editor on the page: the accent keys, Esc back to the
// notes, the window's commands left to the window, the caret and the selection placed by the text as
// drawn, and the hover border.
#include "MetaEdit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QStyleHints>

#include <utility>

namespace {

// Keys of the window's commands: the clipboard, and undo and redo, which go through the
// document's undo steps rather than the editor's own.
bool IsFrameCommandKey(const QKeyEvent* e)
{
    return e->matches(QKeySequence::Copy) || e->matches(QKeySequence::Cut) || e->matches(QKeySequence::Paste)
        || e->matches(QKeySequence::Undo) || e->matches(QKeySequence::Redo)
        || e->keyCombination() == QKeyCombination(Qt::AltModifier, Qt::Key_Backspace)
        || e->keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_Y)
        || e->keyCombination() == QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z);
}

bool IsTabKey(const QKeyEvent* e)
{
    // Shift+Tab arrives as Backtab; it types the same character as Tab.
    return e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab;
}

// A word for a double click: the run of characters other than spaces around pos.
std::pair<int, int> WordAround(const QString& str, int pos)
{
    int a = pos, b = pos;
    while (a > 0 && !str[a - 1].isSpace())
        --a;
    while (b < str.size() && !str[b].isSpace())
        ++b;
    return {a, b};
}

} // namespace

namespace neumora {

// The acute vowels typed by Ctrl+A, E, I, O, U and by Tab (Windows-1252 0xE1 ... 0xFA).
QChar AccentFor(const QKeyEvent* e)
{
    const Qt::KeyboardModifiers mods = e->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    if (mods == Qt::NoModifier && IsTabKey(e))
        return QChar(0xED);
    if (mods != Qt::ControlModifier)
        return {};
    switch (e->key()) {
    case Qt::Key_A: return QChar(0xE1);
    case Qt::Key_E: return QChar(0xE9);
    case Qt::Key_I: return QChar(0xED);
    case Qt::Key_O: return QChar(0xF3);
    case Qt::Key_U: return QChar(0xFA);
    default: return {};
    }
}

} // namespace neumora

void CMetaEdit::ShowCaret()
{
    // The caret shows at once wherever it moves, then blinks.
    m_bCaretOn = hasFocus();
    const int nFlash = QGuiApplication::styleHints()->cursorFlashTime();
    if (m_bCaretOn && nFlash > 0)
        m_caretTimer.start(nFlash / 2);
    else
        m_caretTimer.stop();
    update();
}

bool CMetaEdit::event(QEvent* e)
{
    if (e->type() == QEvent::ShortcutOverride) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Cut, copy, paste, undo and redo belong to the window's commands.
        if (IsFrameCommandKey(k)) {
            e->ignore();
            return false;
        }
        // The accent keys must reach the editor even where the window has a shortcut on them.
        if (!neumora::AccentFor(k).isNull()) {
            e->accept();
            return true;
        }
    } else if (e->type() == QEvent::KeyPress) {
        // Tab and Shift+Tab type an accent instead of moving the focus.
        auto* k = static_cast<QKeyEvent*>(e);
        if (IsTabKey(k) && !neumora::AccentFor(k).isNull()) {
            keyPressEvent(k);
            return true;
        }
    }
    return QLineEdit::event(e);
}

void CMetaEdit::keyPressEvent(QKeyEvent* e)
{
    if (IsFrameCommandKey(e)) {
        // Not handled here: left for the window, never applied to this editor's text.
        e->ignore();
        return;
    }
    if (e->key() == Qt::Key_Escape && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        // Esc leaves the text as a click elsewhere does, keeping what was typed (each change is
        // already committed): the keys go back to the notes of the view the editor sits on.
        if (QWidget* pPage = parentWidget())
            pPage->setFocus(Qt::OtherFocusReason);
        e->accept();
        return;
    }
    const QChar chAccent = neumora::AccentFor(e);
    if (!chAccent.isNull())
        insert(QString(chAccent));
    else
        QLineEdit::keyPressEvent(e);
    // Keys the line edit does not use (arrows up and down, Return...) must not reach the view,
    // where they would edit the notes.
    e->accept();
}

// The line edit's own mouse handling places the caret by its own measure of the text; these put
// it by the text as drawn.
void CMetaEdit::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) {
        QLineEdit::mousePressEvent(e);
        return;
    }
    const int nPos = PositionAt(e->position().x());
    if (e->modifiers() & Qt::ShiftModifier) {
        if (!hasSelectedText())
            m_nAnchor = cursorPosition();
        setSelection(m_nAnchor, nPos - m_nAnchor);
    } else {
        m_nAnchor = nPos;
        setCursorPosition(nPos);
        deselect();
    }
    m_bSelecting = true;
    e->accept();
}

void CMetaEdit::mouseMoveEvent(QMouseEvent* e)
{
    if (rect().contains(e->position().toPoint()))
        BeginHover();
    else
        EndHover();
    if (m_bSelecting && (e->buttons() & Qt::LeftButton)) {
        const int nPos = PositionAt(e->position().x());
        setSelection(m_nAnchor, nPos - m_nAnchor);
    }
    e->accept();
}

void CMetaEdit::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) {
        QLineEdit::mouseReleaseEvent(e);
        return;
    }
    m_bSelecting = false;
    QClipboard* pClipboard = QGuiApplication::clipboard();
    if (hasSelectedText() && pClipboard->supportsSelection())
        pClipboard->setText(selectedText(), QClipboard::Selection);
    e->accept();
}

void CMetaEdit::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) {
        QLineEdit::mouseDoubleClickEvent(e);
        return;
    }
    const auto [nStart, nEnd] = WordAround(text(), PositionAt(e->position().x()));
    m_nAnchor = nStart;
    setSelection(nStart, nEnd - nStart);
    m_bSelecting = false;
    e->accept();
}

void CMetaEdit::enterEvent(QEnterEvent* e)
{
    BeginHover();
    QLineEdit::enterEvent(e);
}

void CMetaEdit::leaveEvent(QEvent* e)
{
    EndHover();
    QLineEdit::leaveEvent(e);
}

void CMetaEdit::focusInEvent(QFocusEvent* e)
{
    ApplyWidgetFont();
    QLineEdit::focusInEvent(e);
    ShowCaret();
}

void CMetaEdit::focusOutEvent(QFocusEvent* e)
{
    // Losing the focus commits nothing: every change was committed as it was typed.
    EndHover();
    QLineEdit::focusOutEvent(e);
    m_bSelecting = false;
    ShowCaret();
}

void CMetaEdit::BeginHover()
{
    if (m_bHover)
        return;
    m_bHover = true;
    update();
}

void CMetaEdit::EndHover()
{
    if (!m_bHover)
        return;
    m_bHover = false;
    update();
}
