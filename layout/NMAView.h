#pragma once
// The view of a chant: a scrolling window over one page at its physical size times the zoom. It owns
// the page's layout and draws it; editing members are added by the editing layer.
#include "ChantPage.h"
#include "TextControls.h"

#include <QAbstractScrollArea>

#include <functional>
#include <memory>

class CNMADoc;

class CNMAView : public QAbstractScrollArea, public CChantPage {
    Q_OBJECT
public:
    // Lays the page out at once (the initial update), with text controls from the default factory.
    explicit CNMAView(CNMADoc* doc, QWidget* parent = nullptr);
    ~CNMAView() override;

    CNMADoc* GetDocument() const { return CChantPage::GetDocument(); }

    // The selection band, inverted by every drawing pass while m_bSelection is set.
    int m_bSelection = 0;
    tagRect m_rcSelection;

    // Scroll origin (none when printing) and the view mapping with the context's own resolution.
    void OnPrepareDC(CDeviceContext& dc, bool printing = false) const;
    void OnDraw(CDeviceContext& dc);
    void OnInitialUpdate();
    void LayoutPage() override;
    // Commits the texts, removes every line, deletes fonts and pens, lays out again and repaints.
    void RebuildLayout();
    // The scroll range: the page at the zoom on the screen, in pixels.
    void UpdateScrollSizes();
    QSize GetTotalSize() const { return m_sizeTotal; }
    QPoint GetScrollPosition() const;
    // A measuring context of the view's window with the view mapping, the scroll origin and the
    // note-font scale: for converting between window pixels and layout units. It draws nothing.
    std::unique_ptr<CDeviceContext> GetPreparedDC() const;

    using TextControlsFactory = std::function<std::unique_ptr<ITextControls>(CNMAView&)>;
    // Where every new view gets its text controls from; none by default.
    static void SetTextControlsFactory(TextControlsFactory factory);
    // Replaces this view's controls and lays the page out again with them.
    void SetTextControls(std::unique_ptr<ITextControls> controls);
    ITextControls* GetTextControls() const { return m_pTextControls.get(); }
    // The texts from the controls back into the chant (the document is then modified), and the
    // lyric lines out to the lyric controls; nothing without controls.
    void CommitTextFields();
    void DistributeLyrics();

public slots:
    // The document changed elsewhere: repaint, without a new layout.
    void OnUpdate();
    // The view's frame became active (or inactive); called by the child window the view was made in.
    void OnActivateView(bool activate);

signals:
    void viewActivated(CNMAView* view);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

    CMetaEdit* CreateTextControl(TextElement element, int line, const tagRect& rect, const QString& text) override;
    void DestroyTextControl(CMetaEdit* control) override;
    void ShowControls(bool show) override;
    void PlaceControls(CDeviceContext& dc) override;
    void PrintControls(CDeviceContext& dc) override;

private:
    template <typename F> void ForEachControl(F f);

    QSize m_sizeTotal;
    std::unique_ptr<ITextControls> m_pTextControls;
};
