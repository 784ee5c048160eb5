#pragma once
// The view of a chant: a scrolling window over one page at its physical size times the zoom, with
// its caret and its paint. It owns the page it draws (CChantPage), the text editors on it
// (CTextFields), the editing state (CChantEditor) and the controller (CViewController) that its
// input events go to, which turns the user's keys, clicks and commands into the editor's calls.
#include "ChantEditor.h"
#include "ChantPage.h"
#include "CommandTable.h"
#include "TextFields.h"
#include "ViewController.h"
#include "ViewHost.h"

#include <QAbstractScrollArea>
#include <QTimer>

#include <memory>
#include <optional>

class CNMADoc;

class CNMAView : public QAbstractScrollArea, public ICommandTarget, public IChantEditorHost {
    Q_OBJECT
public:
    // Lays the page out at once (the initial update). Commits from the (text) editors and the
    // editing core arrive through IChantEditorHost. host is the frame the view is shown in, if any;
    // it outlives the view.
    explicit CNMAView(CNMADoc* doc, QWidget* parent = nullptr, IViewHost* host = nullptr);
    ~CNMAView() override;

    CNMADoc* GetDocument() const { return m_page.GetDocument(); }
    IViewHost* Host() const { return m_pHost; }
    CChantPage& Page() { return m_page; }
    const CChantPage& Page() const { return m_page; }
    CTextFields& TextFields() { return m_textFields; }
    CChantEditor& Editor() { return m_editor; }
    const CChantEditor& Editor() const { return m_editor; }
    CViewController& Controller() { return m_controller; }
    const CViewController& Controller() const { return m_controller; }
    CCommandTable& CommandTable() override { return m_commandTable; }
    // The selection band, as printing and export show it, or none.
    const tagRect* SelectionBand() const;

    // Scroll origin (none when printing) and the view mapping with the context's own resolution.
    void OnPrepareDC(CDeviceContext& dc, bool printing = false) const;
    void OnDraw(CDeviceContext& dc);
    void OnInitialUpdate();
    // The page's full layout, with the editors of its lines and their lyrics.
    void LayoutPage();
    // The scroll range: the page at the zoom on the screen, in pixels.
    void UpdateScrollSizes();
    QSize GetTotalSize() const { return m_sizeTotal; }
    QPoint GetScrollPosition() const;
    // A measuring context of the view's window with the view mapping, the scroll origin and the
    // note-font scale: for converting between window pixels and layout units. It draws nothing.
    std::unique_ptr<CDeviceContext> GetPreparedDC() const;
    // The lyric lines out to the lyric editors.
    void DistributeLyrics();
    // After Options or Page Setup: the input bar hears of the clef, the whole layout again.
    void ApplySettings();
    // The record whose note sounds during playback: marked on the page and scrolled into sight;
    // -1 for none.
    void SetPlayingNote(int record);
    int PlayingNote() const { return m_nPlayingNote; }
    // "N of M notes do not fit on the page" while the page cannot hold even one staff line, else empty.
    QString NotesBeyondPageText() const;
    // The page the caret is on (from 0), and "Page 2 of 3" for it.
    int CaretPage() const;
    QString PageIndicatorText() const;
    // Where a page lies in the window: the pages one below another on the desk.
    QRect PageRect(int page) const;

    // The caret: 2 pixels wide and as tall as the staff band, at the insertion point; it exists while
    // the view has the focus and is hidden while a selection exists.
    void CreateViewCaret();
    void DestroyViewCaret();
    void SetCaretVisible(bool show);
    void PlaceCaret();
    bool HasCaret() const { return m_bCaretCreated; }
    bool IsCaretShown() const { return m_bCaretCreated && !m_bCaretHidden; }
    QRect CaretRect() const { return m_rcCaret; }
    // The insertion point set from a point of the window; false when the point is on no staff line.
    bool PlaceCaretAtPoint(QPoint devicePoint);
    // Moves the insertion point (clearing the selection) and the caret with it.
    void MoveInsertionPoint(int x);
    // After the editor moved the insertion point: the caret follows, and a selection that went is
    // taken off the screen.
    void AfterMove(bool hadSelection);

    // The Options switch "Show Mouse Coordinates": the pointer's place in the status bar.
    int m_bShowMouseCoords = 0;
    // Whether the view is edited inside another program's window (its host says so).
    bool IsInPlace() const { return m_pHost && m_pHost->IsInPlace(); }
    // Announces the chant's clef to the input bar of the window this view is in.
    void NotifyInputBar() { m_controller.NotifyInputBar(); }

    // IChantEditorHost
    void CommitTextFields() override;
    void UpdateLineCount() override;
    void ReloadTexts() override;
    void RebuildLayout() override;
    void Invalidate(int fromStripX = 0) override;
    // What an edit from that strip x can have changed, in the viewport's pixels.
    QRect EditedArea(int fromStripX) const;
    void ClefChanged() override;

    // The view's zoom in percent of the page's physical size; kept within 25 to 400. The point of the
    // page at fixed (a point of the window: the pointer's, for Ctrl+wheel) stays where it is on the
    // screen; without one, the caret's while it is in the window, else the window's centre.
    int ZoomPercent() const { return m_nZoomPercent; }
    void SetZoomPercent(int percent, std::optional<QPoint> fixed = std::nullopt);
    // The container's zoom while the chant is edited inside another program's window: x and y as
    // fractions of the page's physical size; the scroll range follows.
    void SetZoom(int numX, int numY, int denX, int denY);
    void OnZoomIn();
    void OnZoomOut();
    void OnZoomActual();
    void OnZoomFitWidth();
    // The whole page the caret is on in the window, and that page scrolled into it.
    void OnZoomFitPage();

public slots:
    // The document changed elsewhere: repaint, without a new layout.
    void OnUpdate();
    // The view's frame became active (or inactive); called by the child window the view was made in.
    void OnActivateView(bool activate);

signals:
    void viewActivated(CNMAView* view);
    // The text of NotesBeyondPageText changed (after an edit, an undo, a new page or new settings).
    void pageFitChanged(const QString& text);
    // The text of PageIndicatorText changed (the caret went to another page, or the pages changed).
    void pageChanged(const QString& text);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    // Ctrl + wheel zooms; the wheel alone scrolls.
    void wheelEvent(QWheelEvent* event) override;

private:
    void BindZoomCommands();
    // After the lines or the caret moved: the page's fit and the caret's page are told when they changed.
    void UpdatePageFit();
    // Scrolls as little as brings the caret into the window, when it is out of it.
    void ScrollCaretIntoView();
    void OnCaretBlink();

    IViewHost* m_pHost;
    CChantPage m_page;
    CChantEditor m_editor;
    CTextFields m_textFields;
    ::CCommandTable m_commandTable;
    // After the command table, which it binds the editing commands into.
    CViewController m_controller{*this};
    QSize m_sizeTotal;
    bool m_bActiveView = false; // the view of the active frame, the one the input bar serves
    bool m_bCaretCreated = false;
    bool m_bCaretHidden = false;
    bool m_bCaretBlinkOn = true;
    QRect m_rcCaret;
    QTimer m_caretTimer;
    int m_nPlayingNote = -1;
    // What the last paint drew: an edit repaints down to the lowest line then or now.
    int m_nInkBottomPainted = 0;
    int m_nPagesPainted = 0;
    QString m_strPageFit;   // as last told
    QString m_strPage;      // as last told
    int m_nZoomPercent = 100;
    int m_nWheelAngle = 0; // wheel turn not yet spent on a zoom step
};
