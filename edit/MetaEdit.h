// CMetaEdit: a one-line text editor placed on the page over the spot where its text prints
// (title, mode marking, initial letter, one lyric line per staff line). Every change that the
// user makes is committed to the chant at once through the view.
#pragma once

#include "DcTypes.h"
#include "MetaEditHost.h"
#include "Rect.h"

#include <QFont>
#include <QLineEdit>
#include <QString>

// Style bits the layout passes to CreateInView; only the two that change behaviour matter here.
enum : unsigned {
    ES_RIGHT = 0x0002,
    ES_UPPERCASE = 0x0008,
};

inline constexpr int IDC_METAEDIT = 1021;

class CMetaEdit : public QLineEdit
{
    Q_OBJECT
public:
    CMetaEdit();
    ~CMetaEdit() override;

    // Creates the window as a child of the host's editor parent over rcLogical (layout units).
    void CreateInView(unsigned dwStyle, const tagRect& rcLogical, CMetaEditHost* pView, int nID);
    // The screen font (in screen pixels) shows the text and is the base the zoomed font is made
    // from; the layout font (in layout units) prints it.
    void SetFonts(const CDcFont& fontScreen, const CDcFont& fontLayout, bool bRedraw);
    // Sets the text as the program's own, which commits nothing.
    void SetText(const QString& strText);
    // Follows the view's scrolling and zoom: dc is the screen paint's context.
    void Reposition(const CDeviceContext& dc);
    // The editor's whole text (a loaded text may be longer than anything that can be typed).
    QString GetText() const { return text(); }
    // True while the text differs from what the editor last took from the chant or gave it: the
    // user's change that the next commit stores.
    bool HasChangeToCommit() const { return text() != m_strText; }

    unsigned GetStyle() const { return m_dwStyle; }
    const tagRect& GetLogicalRect() const { return m_rcLogical; }
    const QRect& GetDeviceRect() const { return m_rcDevice; }
    const CDcFont& GetLayoutFont() const { return m_fontLayout; }
    const CDcFont& GetScaledFont() const { return m_fontScaled; }
    bool IsHovering() const { return m_bHover; }
    // True when text typed in would still be shown whole, without scrolling.
    bool TextFits(const QString& strText) const;

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    class CFitValidator;

    void OnTextChanged(const QString& strText);
    void BeginHover();
    void EndHover();
    void ApplyZoomedFont(const tagZoomValues& zoom);
    QRect DeviceRect(const CDeviceContext& dc) const;

    CMetaEditHost* m_pView = nullptr;
    unsigned m_dwStyle = 0;
    tagRect m_rcLogical;
    QRect m_rcDevice;
    int m_nID = 0;
    CDcFont m_fontScaled;
    CDcFont m_fontLayout;
    CDcFont m_lfBase;
    tagZoomValues m_zoomFont;
    QString m_strText;
    bool m_bHover = false;
    CFitValidator* m_pValidator = nullptr;
};
