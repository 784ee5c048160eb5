#include "MetaEdit.h"

#include "DeviceContext.h"
#include "MulDiv.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QValidator>

#include <cstdint>
#include <limits>

namespace {

// QLineEdit keeps this many pixels free at either side of its text.
constexpr int kLineEditSideMargin = 2;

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

// A widget font for a device-context font measured in pixels: a negative height is the em, a
// positive one the cell (ascent + descent), which the face's own proportions turn into an em.
QFont ToWidgetFont(const CDcFont& dcFont)
{
    QFont font(dcFont.face);
    int nEm = -dcFont.height;
    if (dcFont.height > 0) {
        QFont probe = font;
        probe.setPixelSize(1000);
        const QFontMetricsF fm(probe);
        const double cellPerEm = (fm.ascent() + fm.descent()) / 1000.0;
        nEm = qRound(dcFont.height / (cellPerEm > 0 ? cellPerEm : 1.0));
    }
    font.setPixelSize(qMax(1, nEm));
    return font;
}

} // namespace

// Refuses an edit whose text would no longer fit the editor's width, so the editor never
// scrolls; upper-cases for the initial letter. A text already too wide (loaded from a file)
// may still be shortened, but not widened.
class CMetaEdit::CFitValidator : public QValidator
{
public:
    explicit CFitValidator(CMetaEdit* pEdit) : QValidator(pEdit), m_pEdit(pEdit) {}

    void Accept(const QString& strText) { m_strAccepted = strText; }

    State validate(QString& input, int& pos) const override
    {
        if (m_pEdit->GetStyle() & ES_UPPERCASE) {
            input = input.toUpper();
            pos = qMin(pos, int(input.size()));
        }
        if (m_pEdit->TextFits(input))
            return Acceptable;
        const QFontMetricsF fm(m_pEdit->font());
        return fm.horizontalAdvance(input) <= fm.horizontalAdvance(m_strAccepted) ? Acceptable
                                                                                  : Invalid;
    }

private:
    CMetaEdit* m_pEdit;
    QString m_strAccepted;
};

CMetaEdit::CMetaEdit()
{
    setFrame(false);
    // The text starts at the editor's edge, where it prints, and may use the whole width.
    setTextMargins(-kLineEditSideMargin, 0, -kLineEditSideMargin, 0);
    // A stored text is never cut short, however long.
    setMaxLength(std::numeric_limits<int>::max());
    setMouseTracking(true);
    // Focus only by a click: showing the page must not take the keyboard from the notes.
    setFocusPolicy(Qt::ClickFocus);
    m_pValidator = new CFitValidator(this);
    setValidator(m_pValidator);
    connect(this, &QLineEdit::textChanged, this, &CMetaEdit::OnTextChanged);
}

CMetaEdit::~CMetaEdit() = default;

void CMetaEdit::CreateInView(unsigned dwStyle, const tagRect& rcLogical, CMetaEditHost* pView,
                             int nID)
{
    m_dwStyle = dwStyle;
    m_rcLogical = rcLogical;
    m_pView = pView;
    m_nID = nID;
    m_rcDevice = DeviceRect(*pView->GetPreparedDC());
    m_zoomFont = pView->ZoomValues();
    setParent(pView->EditorParent());
    setAlignment(((dwStyle & ES_RIGHT) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
    setGeometry(m_rcDevice);
    show();
}

void CMetaEdit::SetFonts(const CDcFont& fontScreen, const CDcFont& fontLayout, bool bRedraw)
{
    m_fontLayout = fontLayout;
    m_lfBase = fontScreen;
    // Made for the zoom remembered at creation, so an editor created while the view is zoomed
    // starts at the right size too.
    ApplyZoomedFont(m_zoomFont);
    if (bRedraw)
        update();
}

void CMetaEdit::ApplyZoomedFont(const tagZoomValues& zoom)
{
    m_zoomFont = zoom;
    // Always from the base description, never from an already scaled font.
    m_fontScaled = m_lfBase;
    if (zoom.nDenX != 0)
        m_fontScaled.height = SaturateToInt(std::int64_t(m_lfBase.height) * zoom.nNumX / zoom.nDenX);
    setFont(ToWidgetFont(m_fontScaled));
}

QRect CMetaEdit::DeviceRect(const CDeviceContext& dc) const
{
    const QPoint a = dc.LPtoDP(QPoint(m_rcLogical.left, m_rcLogical.top));
    const QPoint b = dc.LPtoDP(QPoint(m_rcLogical.right, m_rcLogical.bottom));
    // Window rectangles run from the smaller to the larger edge, whichever way the axes map.
    return QRect(QPoint(qMin(a.x(), b.x()), qMin(a.y(), b.y())),
                 QSize(qAbs(b.x() - a.x()), qAbs(b.y() - a.y())));
}

void CMetaEdit::Reposition(const CDeviceContext& dc)
{
    const QRect rcDevice = DeviceRect(dc);
    if (rcDevice == m_rcDevice)
        return;
    m_rcDevice = rcDevice;
    if (m_pView) {
        const tagZoomValues zoom = m_pView->ZoomValues();
        if (!(zoom == m_zoomFont))
            ApplyZoomedFont(zoom);
    }
    setGeometry(m_rcDevice);
    update();
}

void CMetaEdit::SetText(const QString& strText)
{
    const QString strShown = (m_dwStyle & ES_UPPERCASE) ? strText.toUpper() : strText;
    m_strText = strShown;
    m_pValidator->Accept(strShown);
    setText(strShown);
    setCursorPosition(0);
}

bool CMetaEdit::TextFits(const QString& strText) const
{
    QStyleOptionFrame opt;
    initStyleOption(&opt);
    const QRect rcContents =
        style()->subElementRect(QStyle::SE_LineEditContents, &opt, this).marginsRemoved(textMargins());
    // The same test QLineEdit makes before it starts scrolling (one pixel for the cursor).
    const int nUsed = qRound(QFontMetricsF(font()).horizontalAdvance(strText)) + 1;
    return nUsed <= rcContents.width() - 2 * kLineEditSideMargin;
}

void CMetaEdit::OnTextChanged(const QString& strText)
{
    m_pValidator->Accept(strText);
    if (strText == m_strText)
        return;
    if (m_pView)
        m_pView->CommitTextFields();
    m_strText = strText;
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
        if (!AccentFor(k).isNull()) {
            e->accept();
            return true;
        }
    } else if (e->type() == QEvent::KeyPress) {
        // Tab and Shift+Tab type an accent instead of moving the focus.
        auto* k = static_cast<QKeyEvent*>(e);
        if (IsTabKey(k) && !AccentFor(k).isNull()) {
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
    const QChar chAccent = AccentFor(e);
    if (!chAccent.isNull())
        insert(QString(chAccent));
    else
        QLineEdit::keyPressEvent(e);
    // Keys the line edit does not use (arrows up and down, Return...) must not reach the view,
    // where they would edit the notes.
    e->accept();
}

void CMetaEdit::mouseMoveEvent(QMouseEvent* e)
{
    if (rect().contains(e->position().toPoint()))
        BeginHover();
    else
        EndHover();
    QLineEdit::mouseMoveEvent(e);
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

void CMetaEdit::focusOutEvent(QFocusEvent* e)
{
    // Losing the focus commits nothing: every change was committed as it was typed.
    EndHover();
    QLineEdit::focusOutEvent(e);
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

void CMetaEdit::paintEvent(QPaintEvent* e)
{
    QLineEdit::paintEvent(e);
    if (!m_bHover)
        return;
    // The border that shows the pointer is over the editor; drawn over the text area rather than
    // as a frame so the text does not move.
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
