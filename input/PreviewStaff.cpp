/*
 * Shows the staff, follows the pointer over it and turns a click into an input record for the
 * view. Moving inside the active zone grabs the mouse and redraws; pressing there builds the
 * record with NoteForPoint and sends it to the view set by OnInputBarClef. Drawing and clicking
 * share the clef state: m_nClefRow is the clef in force, m_nClefRowDrawn the snapped row last
 * shown. The input mode, glyph and modifiers are read from the button window each time, not kept
 * here.
 */
#include "PreviewStaff.h"

#include "BtnWnd.h"
#include "ChantGlyphs.h"
#include "Palettes.h"
#include "MulDiv.h"
#include "PainterDC.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

using neumora::EntersNotes;
using neumora::SnapClefRow;

using neumora::ChantChar;
using neumora::MulDiv;

namespace {

const CDcFont kChantFont{QStringLiteral("QX Chant"), 50, true};
constexpr CDcColor kBackground{220, 220, 220};

bool IsAccidental(int glyph)
{
    return neumora::IsCharacterOfKind(static_cast<char>(glyph), NC_ACCIDENTAL);
}

} // namespace

namespace neumora {

// Each clef line takes in the row above it: 3 and 4 give 4, 5 and 6 give 6. Rows beyond the ends
// go to the nearest allowed one.
int SnapClefRow(int row)
{
    if (row <= 4)
        return 4;
    if (row <= 6)
        return 6;
    return 8;
}

} // namespace neumora

CPreviewStaff::CPreviewStaff(CBtnWnd* buttons, CInputBarLink* bar, QWidget* parent)
    : QWidget(parent), m_pButtons(buttons), m_pBar(bar)
{
    setGeometry(kPreview);
    setMouseTracking(true);
    // Render fills the whole widget, so Qt need not erase it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(buttons, &CBtnWnd::selectionChanged, this, [this] {
        UpdateActiveZone();
        update();
    });
}

CPreviewStaff::~CPreviewStaff()
{
    StopTracking();
}

void CPreviewStaff::OnInputBarClef(QObject* view, const tagInputDef& clef)
{
    m_hWndView = view;
    m_bClefDo = clef.nGlyph != GLYPH_CLEF_FA;
    m_nClefRow = 11 - 2 * clef.nPosition;
    update();
}

void CPreviewStaff::UpdateActiveZone()
{
    m_rcActive = m_pButtons->m_nInputMode == INPUT_CLEFS ? m_rcClefZone : m_rcNoteZone;
}

// Releases the mouse only if mouseMoveEvent grabbed it, so it can be called at any time, as the
// destructor and hideEvent do.
void CPreviewStaff::StopTracking()
{
    if (!m_bTracking)
        return;
    m_bTracking = false;
    releaseMouse();
    update();
}

void CPreviewStaff::mouseMoveEvent(QMouseEvent* event)
{
    m_ptMouse = event->position().toPoint();
    if (m_rcActive.contains(m_ptMouse)) {
        // The mouse stays with the preview while it is in the zone, so that leaving it is seen
        // even when the pointer leaves the bar at once.
        if (!m_bTracking) {
            m_bTracking = true;
            grabMouse();
        }
        // What a click enters is what is shown: the clef row follows the pointer at once.
        if (m_pButtons->m_nInputMode == INPUT_CLEFS)
            m_nClefRowDrawn = SnapClefRow(m_ptMouse.y() / m_nRowHeight + 1);
        update();
    } else {
        StopTracking();
    }
    QWidget::mouseMoveEvent(event);
}

// A hidden preview must not keep the mouse grabbed, or the other widgets would get no mouse
// events.
void CPreviewStaff::hideEvent(QHideEvent* event)
{
    StopTracking();
    QWidget::hideEvent(event);
}

tagInputDef CPreviewStaff::NoteForPoint(QPoint point) const
{
    tagInputDef def;
    const int glyph = m_pButtons->m_nGlyph;
    // The further signs go to the view as notes: the exchange knows notes, clefs and pausas.
    def.nMode = EntersNotes(m_pButtons->m_nInputMode) ? INPUT_NOTES : m_pButtons->m_nInputMode;
    def.nGlyph = glyph;
    switch (def.nMode) {
    case INPUT_CLEFS:
        def.dwModifiers = m_pButtons->GetActiveModifiers();
        def.nPosition = 4 - (m_nClefRowDrawn - 3) / 2;
        break;
    case INPUT_PAUSAS:
        break;
    default:
        def.dwModifiers = m_pButtons->GetActiveModifiers();
        if (IsAccidental(glyph)) {
            // An accidental has one fixed place relative to the clef, whatever the pointer's
            // height; DrawNotePreview shows it in that same row.
            def.nPosition = -1;
        } else {
            const int row = point.y() / m_nRowHeight;
            const int clefPos = 4 - (m_nClefRow - 3) / 2;
            def.nPosition = 10 - row - 2 * clefPos - (m_bClefDo ? 0 : 4);
        }
        break;
    }
    return def;
}

void CPreviewStaff::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_bTracking || !m_hWndView)
        return;
    const QPoint at = event->position().toPoint();
    tagInputDef def = NoteForPoint(at);
    // A clicked clef becomes the one in force here too, so later notes are measured from it. This
    // comes before the send, which runs the view's handler before it returns.
    if (def.nMode == INPUT_CLEFS) {
        m_bClefDo = m_pButtons->m_nGlyph == GLYPH_CLEF_DO;
        m_nClefRow = m_nClefRowDrawn;
    }
    CInputBarNoteEvent note(m_pBar, def);
    QCoreApplication::sendEvent(m_hWndView, &note);
}

QImage CPreviewStaff::Render(qreal dpr)
{
    // Drawn at the screen's own pixel size, so the lines and glyphs are sharp at any scale.
    const QSize device(static_cast<int>(std::lround(m_rcPreview.width() * dpr)),
                       static_cast<int>(std::lround(m_rcPreview.height() * dpr)));
    QImage image(device, QImage::Format_RGB32);
    image.setDevicePixelRatio(1.0);
    QPainter painter(&image);
    // The device context maps the 100 by 195 preview onto the image's real pixels, so the image
    // keeps ratio 1 while it is drawn on. At a ratio of 1.5 it is 150 by 293 pixels. The true
    // ratio is set only afterwards, so that paintEvent shows it at its logical size.
    CPainterDC dc(painter, true);
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(m_rcPreview.width(), m_rcPreview.height());
    dc.SetViewportExt(device.width(), device.height());
    Draw(dc);
    dc.Flush();
    painter.end();
    image.setDevicePixelRatio(dpr);
    return image;
}

void CPreviewStaff::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), Render(devicePixelRatioF()));
}

void CPreviewStaff::Draw(CDeviceContext& dc)
{
    // The input mode lives in the button window, so the zone is worked out afresh before it is
    // painted white.
    UpdateActiveZone();
    const QRect& p = m_rcPreview;
    dc.FillSolidRect(p.x(), p.y(), p.width(), p.height(), kBackground);
    dc.FillSolidRect(m_rcActive.x(), m_rcActive.y(), m_rcActive.width(), m_rcActive.height(), kDcWhite);
    const CDcPen oldPen = dc.SelectPen(CDcPen{1, kDcBlack});
    for (int i = 0; i < 4; ++i) {
        // The lines are two rows apart, each through the middle of a row: the third, fifth,
        // seventh and ninth from the top.
        const int y = MulDiv(m_nRowHeight, 5, 2) + 2 * m_nRowHeight * i;
        dc.MoveTo(0, y);
        // QRect::right() is the last pixel inside, 99 here, so the 1 carries the line to the edge
        // at 100.
        dc.LineTo(p.right() + 1, y);
    }
    dc.MoveTo(p.right(), p.top());
    dc.LineTo(p.right(), p.bottom() + 1);

    const int oldAlign = dc.SetTextAlign(TA_LEFT | TA_BASELINE);
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    const CDcFont oldFont = dc.SelectFont(kChantFont);
    const int mode = m_pButtons->m_nInputMode;
    // In clef mode the clef in force is left out, and only the one under the pointer shows. In the
    // other modes it must be drawn before the note preview, which places accidentals by the row
    // DrawClef records.
    if (mode != INPUT_CLEFS && m_hWndView)
        DrawClef(dc, m_nClefRow, m_bClefDo);
    if (m_bTracking) {
        const int row = m_ptMouse.y() / m_nRowHeight + 1;
        if (EntersNotes(mode))
            DrawNotePreview(dc, row);
        else if (mode == INPUT_CLEFS)
            DrawClef(dc, row, m_pButtons->m_nGlyph == GLYPH_CLEF_DO);
        else
            DrawPausaPreview(dc);
    }
    dc.SelectFont(oldFont);
    dc.SetBkMode(oldMode);
    dc.SetTextAlign(oldAlign);
    dc.SelectPen(oldPen);
}

// Besides drawing, this records the snapped row that NoteForPoint and DrawNotePreview read.
void CPreviewStaff::DrawClef(CDeviceContext& dc, int row, bool doClef)
{
    m_nClefRowDrawn = SnapClefRow(row);
    dc.TextOut(5, m_nRowHeight * m_nClefRowDrawn - 3, ChantChar(doClef ? GLYPH_CLEF_DO : GLYPH_CLEF_FA));
}

void CPreviewStaff::DrawNotePreview(CDeviceContext& dc, int row)
{
    const int glyph = m_pButtons->m_nGlyph;
    const int x = 70;
    int y = m_nRowHeight * row;
    // An accidental stands where te is for the clef just drawn.
    if (IsAccidental(glyph))
        y = m_nRowHeight * (m_bClefDo ? m_nClefRowDrawn : m_nClefRowDrawn - 4);
    dc.TextOut(x, y, ChantChar(static_cast<char>(glyph)));
    const uint32_t marks = m_pButtons->GetActiveModifiers();
    static const std::pair<uint32_t, char> kMarks[] = {
        {NF_DOT, CH_DOT}, {NF_EPISEMA_UPPER, CH_EPISEMA_UPPER}, {NF_EPISEMA_LOWER, CH_EPISEMA_LOWER}, {NF_ICTUS, CH_ICTUS}};
    // The marks are drawn at the note's own origin, so the font's design sets them above, below or
    // beside it.
    for (const auto& [bit, ch] : kMarks)
        if (marks & bit)
            dc.TextOut(x, y, ChantChar(ch));
    // Rows 1 and 11 are one line's distance beyond the staff, which covers rows 3 to 9.
    if (row == 1 || row == 11)
        dc.TextOut(x - 6, m_nRowHeight * row, ChantChar(CH_LEDGER));
    // Under the lower ledger position, the note hangs from that ledger line.
    if (row == 12)
        dc.TextOut(x - 6, m_nRowHeight * 11, ChantChar(CH_LEDGER));
}

void CPreviewStaff::DrawPausaPreview(CDeviceContext& dc)
{
    const int x = m_rcNoteZone.left() + m_rcNoteZone.width() / 2;
    // This is 38, at the top staff line, and the 90 used below reaches the bottom one. The minima
    // runs from 23 to 53 across the top line, the minor from 53 to 113, between the middles of the
    // outer spaces.
    const int y0 = m_nRowHeight * 5 / 2 + 1;
    const auto stroke = [&dc](int sx, int from, int to) {
        dc.MoveTo(sx, from);
        dc.LineTo(sx, to);
    };
    switch (m_pButtons->m_nGlyph) {
    case GLYPH_PAUSA_MINIMA:
        stroke(x, y0 - 15, y0 + 15);
        break;
    case GLYPH_PAUSA_MINOR:
        stroke(x, y0 + 15, y0 + 75);
        break;
    case GLYPH_PAUSA_MAXIMA:
        stroke(x + 5, y0, y0 + 90);
        stroke(x, y0, y0 + 90);
        break;
    default:
        stroke(x, y0, y0 + 90);
        break;
    }
}
