#pragma once
// The input bar's preview staff: four staff lines in 13 rows of 15 pixels, the chant's clef, and
// under the pointer the glyph a click would enter at that pitch. A click sends the input
// selection with the pitch to the view that last announced itself.
#include "InputBarLink.h"

#include <QPointer>
#include <QWidget>

class CBtnWnd;
class CDeviceContext;

class CPreviewStaff : public QWidget {
    Q_OBJECT
public:
    // bar is what the view is told to hold on to; buttons holds the input selection.
    CPreviewStaff(CBtnWnd* buttons, CInputBarLink* bar, QWidget* parent = nullptr);
    ~CPreviewStaff() override;

    // WM_INPUTBAR_CLEF: the view and its clef (nGlyph 'B' or 'C', nPosition the line).
    void OnInputBarClef(QObject* view, const tagInputDef& clef);
    QObject* View() const { return m_hWndView; }

    // The click's record for a pointer at y in the current mode, as the view receives it.
    tagInputDef NoteForPoint(QPoint point) const;

    // The preview as it is drawn, at the given device-pixel ratio.
    QImage Render(qreal devicePixelRatio);
    // One drawing of the preview, in preview pixels.
    void Draw(CDeviceContext& dc);

    static constexpr int kRowHeight = 15;
    static constexpr QRect kPreview{0, 0, 100, 195};
    static constexpr QRect kNoteZone{50, 0, 50, 195};
    static constexpr QRect kClefZone{0, 0, 50, 195};

    int m_nRowHeight = kRowHeight;
    QRect m_rcPreview = kPreview;
    QRect m_rcNoteZone = kNoteZone;
    QRect m_rcClefZone = kClefZone;
    QRect m_rcActive = kNoteZone;
    bool m_bTracking = false;
    QPoint m_ptMouse;
    bool m_bClefDo = true;
    int m_nClefRow = 5;
    int m_nClefRowDrawn = 6;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void UpdateActiveZone();
    void StopTracking();
    void DrawClef(CDeviceContext& dc, int row, bool doClef);
    void DrawNotePreview(CDeviceContext& dc, int row);
    void DrawPausaPreview(CDeviceContext& dc);

    CBtnWnd* m_pButtons;
    CInputBarLink* m_pBar;
    // None before the first announcement, and again once the announced view has closed: the
    // preview then shows no clef and clicks enter nothing.
    QPointer<QObject> m_hWndView;
};

namespace neumora {

// The snapped row (4, 6 or 8) at which a clef for row code `row` is drawn: line 4, 3 or 2.
int SnapClefRow(int row);

} // namespace neumora
