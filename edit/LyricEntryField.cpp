#include "LyricEntryField.h"

#include "DeviceContext.h"
#include "MetaEdit.h"
#include "NMADoc.h"
#include "NMAView.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QTimer>

namespace {

// The accent keys of the page's text editors, but Tab, which steps here.
QChar CtrlAccent(const QKeyEvent* e)
{
    return (e->modifiers() & Qt::ControlModifier) ? neumora::AccentFor(e) : QChar();
}

} // namespace

CLyricEntryField* CLyricEntryField::Open(CNMAView& view, int record)
{
    auto* field = new CLyricEntryField(view, record);
    if (!field->m_entry.IsActive()) {
        delete field;
        return nullptr;
    }
    field->Follow();
    field->show();
    field->setFocus(Qt::OtherFocusReason);
    return field;
}

CLyricEntryField::CLyricEntryField(CNMAView& view, int record)
    : QLineEdit(view.viewport())
    , m_view(view)
    , m_entry(view.Editor(), record)
{
    setObjectName(QStringLiteral("lyricEntry"));
    setAttribute(Qt::WA_DeleteOnClose);
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_entry.SetText(text);
        if (m_entry.Text() != this->text()) {
            // A blank or hyphen kept in the syllable in its own form: the caret stays where it was.
            const int caret = m_entry.Text().size() == text.size() ? cursorPosition() : int(m_entry.Text().size());
            setText(m_entry.Text());
            setCursorPosition(caret);
        }
        Place();
    });
}

void CLyricEntryField::Place()
{
    const CChantEditor& editor = m_view.Editor();
    const CNotation& n = m_view.GetDocument()->m_notation;
    const int record = m_entry.Record();
    if (record < 0 || record >= n.m_nCount)
        return;
    const int x = n.m_notes[record].rect.left;
    int line = 0, offset = 0;
    if (!m_view.Page().FindLineAtStripX(x, line, offset))
        return;
    QPoint note;
    editor.StripToPoint(x, 0, note);
    const tagRect& lyric = m_view.Page().m_lines[line].rcLyric;
    const QPoint at = m_view.GetPreparedDC()->LPtoDP(QPoint(note.x(), lyric.top));
    const int width = std::max(fontMetrics().horizontalAdvance(text() + QStringLiteral("MM")), 60);
    setGeometry(at.x() - 4, at.y(), width, sizeHint().height());
}

void CLyricEntryField::Follow()
{
    if (!m_entry.IsActive()) {
        Close();
        return;
    }
    setText(m_entry.Text());
    selectAll();
    const CNotation& n = m_view.GetDocument()->m_notation;
    m_view.MoveInsertionPoint(n.m_notes[m_entry.Record()].rect.left);
    Place();
}

bool CLyricEntryField::event(QEvent* e)
{
    // Tab and Shift+Tab step between the notes instead of moving the focus; Esc ends the entry even
    // where the window has a command on it.
    if (e->type() == QEvent::ShortcutOverride) {
        const auto* k = static_cast<QKeyEvent*>(e);
        const int key = k->key();
        if (key == Qt::Key_Escape || key == Qt::Key_Space || key == Qt::Key_Minus || !CtrlAccent(k).isNull()) {
            e->accept();
            return true;
        }
    } else if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
            keyPressEvent(static_cast<QKeyEvent*>(e));
            return true;
        }
    }
    return QLineEdit::event(e);
}

void CLyricEntryField::keyPressEvent(QKeyEvent* e)
{
    if (const QChar accent = CtrlAccent(e); !accent.isNull()) {
        insert(QString(accent));
        m_entry.SetText(text());
        Place();
        return;
    }
    // A step takes the syllable as typed, even when the field's change came last.
    m_entry.SetText(text());
    const int record = m_entry.Record();
    if (!m_entry.Key(e->key(), e->modifiers(), e->text())) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    e->accept();
    // A step that found no note to go to leaves the syllable to be typed on.
    if (m_entry.IsActive() && m_entry.Record() == record)
        return;
    Follow();
}

void CLyricEntryField::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    // A popup (the field's own context menu) takes the focus for a while only.
    if (e->reason() != Qt::PopupFocusReason)
        Close();
}

void CLyricEntryField::Close()
{
    if (m_bClosing)
        return;
    m_bClosing = true;
    m_entry.End();
    const bool hadFocus = hasFocus();
    hide();
    if (hadFocus)
        m_view.setFocus(Qt::OtherFocusReason);
    // Not at once: the key or focus event that ended the entry is still being delivered to it.
    QTimer::singleShot(0, this, [this] { close(); });
}
