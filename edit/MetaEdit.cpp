#include "MetaEdit.h"

#include "InfoDC.h"
#include "MulDiv.h"
#include "PainterDC.h"
#include "QtColor.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QValidator>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace {

constexpr int kMeasureScale = 16;

// The line edit lays its text out again at every change, though it never draws it: unshaped, that
// costs a look-up per character instead of the shaping engine's pass (a lyric line set at each
// keystroke).
QFont Unshaped(QFont font)
{
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

// A widget font for a device-context font measured in pixels: a negative height is the em, a
// positive one the cell (ascent + descent), which the face's own proportions turn into an em.
// The editor draws its text itself; this font only sizes what the line edit still measures.
QFont ToWidgetFont(const CDcFont& dcFont)
{
    QFont font = Unshaped(QFont(dcFont.face));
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

// Refuses an edit whose text, measured as it prints, would no longer fit the editor's area;
// upper-cases for the initial letter. A text already too wide (loaded from a file) may still be
// shortened, but not widened.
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
        // Where text may run on, every letter typed stays: refusing a wide one and taking a
        // narrower one after it would lose a letter without a word.
        if ((m_pEdit->GetStyle() & ES_AUTOHSCROLL) || m_pEdit->TextFits(input))
            return Acceptable;
        return m_pEdit->TextWidth(input) <= m_pEdit->TextWidth(m_strAccepted) ? Acceptable : Invalid;
    }

private:
    CMetaEdit* m_pEdit;
    QString m_strAccepted;
};

const QColor CMetaEdit::kOverflowColor(139, 0, 0);

CMetaEdit::CMetaEdit()
    : m_pPlaced(std::make_unique<CInfoDC>()), m_pMeasure(std::make_unique<CInfoDC>())
{
    // The font's advances come in 64ths of a pixel: measured this many pixels to a unit, a line
    // is as long as on a printer's page.
    m_pMeasure->SetMapMode(MM_ANISOTROPIC);
    m_pMeasure->SetWindowExt(1, 1);
    m_pMeasure->SetViewportExt(kMeasureScale, kMeasureScale);
    setFrame(false);
    // The widget's font until the editor first has the keys (ApplyScaledFont).
    setFont(Unshaped(font()));
    // The page under the editor shows through, as the paper does under printed text.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setAutoFillBackground(false);
    // A stored text is never cut short, however long.
    setMaxLength(std::numeric_limits<int>::max());
    setMouseTracking(true);
    // Focus only by a click: showing the page must not take the keyboard from the notes.
    setFocusPolicy(Qt::ClickFocus);
    m_pValidator = new CFitValidator(this);
    setValidator(m_pValidator);
    connect(this, &QLineEdit::textChanged, this, &CMetaEdit::OnTextChanged);
    connect(this, &QLineEdit::cursorPositionChanged, this, &CMetaEdit::ShowCaret);
    connect(this, &QLineEdit::selectionChanged, this, &CMetaEdit::ShowCaret);
    connect(&m_caretTimer, &QTimer::timeout, this, [this] {
        m_bCaretOn = !m_bCaretOn;
        update();
    });
}

CMetaEdit::~CMetaEdit() = default;

void CMetaEdit::CreateInView(unsigned dwStyle, const tagRect& rcLogical, CMetaEditHost* pView,
                             int nID)
{
    m_dwStyle = dwStyle;
    m_rcLogical = rcLogical;
    m_pView = pView;
    m_nID = nID;
    const auto pDC = pView->GetPreparedDC();
    m_pPlaced->Mapping() = pDC->Mapping();
    m_rcDevice = DeviceRect(*pDC);
    m_zoomFont = pView->ZoomValues();
    setParent(pView->EditorParent());
    setAlignment(((dwStyle & ES_RIGHT) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
    UpdateGeometry();
    show();
}

void CMetaEdit::SetFonts(const CDcFont& fontScreen, const CDcFont& fontLayout, bool bRedraw)
{
    m_fontLayout = fontLayout;
    m_lfBase = fontScreen;
    m_pPlaced->SelectFont(m_fontLayout);
    m_pMeasure->SelectFont(m_fontLayout);
    ApplyScaledFont();
    UpdateGeometry();
    if (bRedraw)
        update();
}

void CMetaEdit::ApplyScaledFont()
{
    // Always from the layout font, never from an already scaled one.
    m_fontScaled = m_fontLayout;
    m_fontScaled.height = neumora::SaturateToInt(std::llround(m_fontLayout.height * m_pPlaced->ScaleY()));
    // The line edit's own font serves only what it measures for the keys (an input method's caret
    // box): set while the editor has the keys, never for fields only shown, as every field of a
    // page would load its face at a size of its own.
    m_bWidgetFontDue = true;
    if (hasFocus())
        ApplyWidgetFont();
}

void CMetaEdit::ApplyWidgetFont()
{
    if (!m_bWidgetFontDue)
        return;
    m_bWidgetFontDue = false;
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
    m_pPlaced->Mapping() = dc.Mapping();
    if (m_pView) {
        const tagZoomValues zoom = m_pView->ZoomValues();
        if (!(zoom == m_zoomFont)) {
            m_zoomFont = zoom;
            ApplyScaledFont();
        }
    }
    UpdateGeometry();
    update();
}

QPoint CMetaEdit::TextAnchor() const
{
    if (!(m_dwStyle & ES_RIGHT))
        return QPoint(m_rcLogical.left, m_rcLogical.top);
    // As the page prints it: the room that the area leaves beside the text, up to the room asked.
    const int width = m_rcLogical.right - m_rcLogical.left;
    const int room = std::clamp(width - int(std::lround(TextWidth(text()))), 0, std::max(m_nRoomRight, 0));
    return QPoint(m_rcLogical.right - room, m_rcLogical.top);
}

void CMetaEdit::SetRoomRight(int nRoom)
{
    m_nRoomRight = nRoom;
    UpdateGeometry();
    update();
}

int CMetaEdit::TextAlign() const
{
    return ((m_dwStyle & ES_RIGHT) ? TA_RIGHT : TA_LEFT) | TA_TOP;
}

CMetaEdit::tagTextLine CMetaEdit::TextLine() const
{
    // The same arithmetic as TextOut's, in the parent's pixels, then moved into the editor's.
    const CRealFont& font = m_pPlaced->RealisedFont();
    tagTextLine line;
    line.edges = font.Offsets(text());
    const QPoint at = m_pPlaced->LPtoDP(TextAnchor()) - pos();
    line.x = at.x() - ((m_dwStyle & ES_RIGHT) ? line.edges.back() : 0.0);
    line.top = at.y();
    line.height = font.IsValid() ? font.Ascent() + font.Descent() : m_rcDevice.height();
    return line;
}

QVector<double> CMetaEdit::CharacterEdges() const
{
    const tagTextLine line = TextLine();
    QVector<double> edges = line.edges;
    for (double& x : edges)
        x += line.x;
    return edges;
}

int CMetaEdit::PositionAt(double x) const
{
    const QVector<double> edges = CharacterEdges();
    int nBest = 0;
    for (int i = 1; i < edges.size(); ++i)
        if (std::abs(edges[i] - x) < std::abs(edges[nBest] - x))
            nBest = i;
    return nBest;
}

void CMetaEdit::UpdateGeometry()
{
    const CRealFont& font = m_pPlaced->RealisedFont();
    const double width = font.Offsets(text()).back();
    const int at = m_pPlaced->LPtoDP(TextAnchor()).x();
    const double left = (m_dwStyle & ES_RIGHT) ? at - width : at;
    QRect rc = m_rcDevice;
    rc.setLeft(qMin(rc.left(), int(std::floor(left))));
    rc.setRight(qMax(rc.right(), int(std::ceil(left + width)) + 1));
    if (rc != geometry())
        setGeometry(rc);
}

void CMetaEdit::SetText(const QString& strText)
{
    const QString strShown = (m_dwStyle & ES_UPPERCASE) ? strText.toUpper() : strText;
    m_pValidator->Accept(strShown);
    // Every edit of the chant reloads every text: one that stays as it was is not set (and
    // repainted) again.
    if (strShown != m_strText || text() != strShown) {
        m_strText = strShown;
        setText(strShown);
    }
    setCursorPosition(0);
    UpdateGeometry();
}

double CMetaEdit::TextWidth(const QString& strText) const
{
    return m_pMeasure->RealisedFont().Offsets(strText).back() / kMeasureScale;
}

bool CMetaEdit::TextFits(const QString& strText) const
{
    return TextWidth(strText) <= m_rcLogical.right - m_rcLogical.left;
}

void CMetaEdit::OnTextChanged(const QString& strText)
{
    m_pValidator->Accept(strText);
    UpdateGeometry();
    update();
    if (strText == m_strText)
        return;
    if (m_pView)
        m_pView->CommitTextFields();
    m_strText = strText;
}

void CMetaEdit::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The text is drawn as the printed page draws it: TextOut in the layout font at the parent's
    // mapping, moved into this window.
    CPainterDC dc(painter, false);
    dc.Mapping() = m_pPlaced->Mapping();
    dc.Mapping().OffsetViewportOrg(-x(), -y());
    dc.SelectFont(m_fontLayout);
    dc.SetTextAlign(TextAlign());
    dc.SetBkMode(TRANSPARENT);

    const tagTextLine line = TextLine();
    const int nTop = int(std::floor(line.top));
    const int nHeight = int(std::ceil(line.top + line.height)) - nTop;
    const QRect area = m_rcDevice.translated(-pos());
    const QPalette::ColorGroup group = hasFocus() ? QPalette::Active : QPalette::Inactive;

    QRegion selected;
    if (hasSelectedText()) {
        const int nFrom = int(std::lround(line.x + line.edges[selectionStart()]));
        const int nTo = int(std::lround(line.x + line.edges[selectionEnd()]));
        selected = QRect(nFrom, nTop, nTo - nFrom, nHeight);
        painter.fillRect(selected.boundingRect(), palette().brush(group, QPalette::Highlight));
    }
    const QRegion inside = QRegion(QRect(area.left(), 0, area.width(), height())) - selected;
    const QRegion outside = QRegion(rect()) - inside - selected;
    const std::pair<QRegion, QColor> parts[] = {
        {inside, Qt::black},
        {outside, kOverflowColor},
        {selected, palette().color(group, QPalette::HighlightedText)},
    };
    // Where the text can leave ink: its advances, with an em's room either side for overhangs. A
    // part beyond that (most often the sliver left for the caret past the area) is not drawn over.
    const QRect reach = QRectF(line.x - line.height, 0, line.edges.back() + 2 * line.height, height()).toAlignedRect();
    for (const auto& [region, color] : parts) {
        if (!region.intersects(reach))
            continue;
        painter.setClipRegion(region);
        dc.SetTextColor(ToDcColor(color));
        dc.TextOut(TextAnchor().x(), TextAnchor().y(), text());
        dc.Flush();   // under this clip
    }
    painter.setClipping(false);

    if (m_bCaretOn && hasFocus()) {
        const int nX = std::clamp(int(std::floor(line.x + line.edges[cursorPosition()])), 0, width() - 1);
        painter.fillRect(QRect(nX, nTop, 1, nHeight), Qt::black);
    }
    if (m_bHover) {
        // The border that shows the pointer is over the editor; drawn inside its area rather than
        // as a frame so the text does not move.
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawRect(area.adjusted(0, 0, -1, -1));
    }
}
