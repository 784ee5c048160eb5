// CMetaEdit: a one-line text editor placed on the page over the spot where its text prints
// (title, mode marking, initial letter, one lyric line per staff line). Every change that the
// user makes is committed to the chant at once through the view.
//
// The editor draws its text itself, through the same drawing code and in the same layout font
// as the printed page, at the view's mapping: the screen shows each line as it prints, with
// every character where the printer puts it. Text that reaches out of the editor's area (a
// stored line longer than its staff) is drawn whole, the part outside in a warning colour.
#pragma once

#include "DcTypes.h"
#include "MetaEditHost.h"
#include "Rect.h"

#include <QFont>
#include <QLineEdit>
#include <QString>
#include <QTimer>
#include <QVector>

#include <memory>

class CInfoDC;
class QKeyEvent;

namespace neumora {

// The acute vowel an accent key types (Ctrl+A, E, I, O, U; Tab), or a null character.
QChar AccentFor(const QKeyEvent* e);

} // namespace neumora

// Style bits the layout passes to CreateInView; only the two that change behaviour matter here.
enum : unsigned {
    ES_RIGHT = 0x0002,
    ES_UPPERCASE = 0x0008,
    // Text may be typed past the area: it shows there in the warning colour and prints whole.
    ES_AUTOHSCROLL = 0x0080,
};

inline constexpr int IDC_METAEDIT = 1021;

class CMetaEdit : public QLineEdit
{
    Q_OBJECT
public:
    // The colour of text drawn outside the editor's area, where it prints past its line.
    static const QColor kOverflowColor;

    CMetaEdit();
    ~CMetaEdit() override;

    // Creates the window as a child of the host's editor parent over rcLogical (layout units).
    void CreateInView(unsigned dwStyle, const tagRect& rcLogical, CMetaEditHost* pView, int nID);
    // The screen font is kept as the layout names it; the editor shows its text in the layout
    // font, scaled to the view, which is also the font that prints it.
    void SetFonts(const CDcFont& fontScreen, const CDcFont& fontLayout, bool bRedraw);
    // Sets the text as the program's own, which commits nothing.
    void SetText(const QString& strText);
    // Right-aligned text keeps this much room (layout units) from the area's right edge while the
    // area is wide enough for both.
    void SetRoomRight(int nRoom);
    // Follows the view's scrolling and zoom: dc is the screen paint's context.
    void Reposition(const CDeviceContext& dc);
    // The editor's whole text (a loaded text may be longer than anything that can be typed).
    QString GetText() const { return text(); }
    // True while the text differs from what the editor last took from the chant or gave it: the
    // user's change that the next commit stores.
    bool HasChangeToCommit() const { return text() != m_strText; }

    unsigned GetStyle() const { return m_dwStyle; }
    const tagRect& GetLogicalRect() const { return m_rcLogical; }
    // Where the page now prints the text (its line's words went down for low notes, or back up);
    // the window follows at the next paint, as it follows the scrolling.
    void MoveLogicalRect(const tagRect& rcLogical) { m_rcLogical = rcLogical; }
    // The editor's area in the parent's pixels; the window reaches further when its text does.
    const QRect& GetDeviceRect() const { return m_rcDevice; }
    const CDcFont& GetLayoutFont() const { return m_fontLayout; }
    const CDcFont& GetScreenFont() const { return m_lfBase; }
    // The layout font at the view's present scale, in the parent's pixels.
    const CDcFont& GetScaledFont() const { return m_fontScaled; }
    bool IsHovering() const { return m_bHover; }
    // True when the text, as printed, fits the editor's area.
    bool TextFits(const QString& strText) const;
    // The text's width as printed, in layout units.
    double TextWidth(const QString& strText) const;
    // Where each character boundary of the shown text is drawn, in the editor's own pixels.
    QVector<double> CharacterEdges() const;
    // The character boundary nearest to x (the editor's pixels).
    int PositionAt(double x) const;

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    class CFitValidator;

    // The shown text's line in the editor's pixels.
    struct tagTextLine
    {
        double x = 0;      // where its first character starts
        double top = 0;
        double height = 0; // ascent + descent
        QVector<double> edges; // text().size() + 1 offsets from x
    };

    void OnTextChanged(const QString& strText);
    void BeginHover();
    void EndHover();
    void ApplyScaledFont();
    void ApplyWidgetFont();
    QRect DeviceRect(const CDeviceContext& dc) const;
    // The point TextOut draws the text from, in layout units, and its alignment.
    QPoint TextAnchor() const;
    int TextAlign() const;
    tagTextLine TextLine() const;
    // The window covers the area and the whole text, with room for the caret after it.
    void UpdateGeometry();
    void ShowCaret();

    CMetaEditHost* m_pView = nullptr;
    unsigned m_dwStyle = 0;
    int m_nRoomRight = 0;
    tagRect m_rcLogical;
    QRect m_rcDevice;
    int m_nID = 0;
    CDcFont m_fontScaled;
    bool m_bWidgetFontDue = false;   // m_fontScaled not yet the line edit's own font
    CDcFont m_fontLayout;
    CDcFont m_lfBase;
    tagZoomValues m_zoomFont;
    QString m_strText;
    bool m_bHover = false;
    CFitValidator* m_pValidator = nullptr;
    // The parent's mapping as last placed, with the layout font: the text as the screen shows it.
    std::unique_ptr<CInfoDC> m_pPlaced;
    // One pixel per layout unit: the text as the layout measures it.
    std::unique_ptr<CInfoDC> m_pMeasure;
    QTimer m_caretTimer;
    bool m_bCaretOn = false;
    bool m_bSelecting = false;
    int m_nAnchor = 0;
};
