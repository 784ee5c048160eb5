#pragma once
// The view of a chant: a scrolling window over one page at its physical size times the zoom. It owns
// the page it draws (CChantPage), the text editors on it (CTextFields) and the editing state
// (CChantEditor); its handlers turn the user's keys, clicks and commands into the editor's calls.
#include "ChantEditor.h"
#include "ChantPage.h"
#include "CommandTable.h"
#include "TextFields.h"

#include <QAbstractScrollArea>

#include <memory>

class CNMADoc;

class CNMAView : public QAbstractScrollArea, public ICommandTarget {
    Q_OBJECT
public:
    // Lays the page out at once (the initial update).
    explicit CNMAView(CNMADoc* doc, QWidget* parent = nullptr);
    ~CNMAView() override;

    CNMADoc* GetDocument() const { return m_page.GetDocument(); }
    CChantPage& Page() { return m_page; }
    const CChantPage& Page() const { return m_page; }
    CTextFields& TextFields() { return m_textFields; }
    CChantEditor& Editor() { return m_editor; }
    const CChantEditor& Editor() const { return m_editor; }
    CCommandTable& CommandTable() override { return m_commandTable; }
    // The selection band, as printing and export show it, or none.
    const tagRect* SelectionBand() const;

    // Scroll origin (none when printing) and the view mapping with the context's own resolution.
    void OnPrepareDC(CDeviceContext& dc, bool printing = false) const;
    void OnDraw(CDeviceContext& dc);
    void OnInitialUpdate();
    // The page's full layout, with the editors of its lines and their lyrics.
    void LayoutPage();
    // Lines added or removed for the strip as it is now; the editors follow their lines.
    void UpdateLineCount();
    // Commits the texts, removes every line, deletes fonts and pens, lays out again and repaints.
    void RebuildLayout();
    // The scroll range: the page at the zoom on the screen, in pixels.
    void UpdateScrollSizes();
    QSize GetTotalSize() const { return m_sizeTotal; }
    QPoint GetScrollPosition() const;
    // A measuring context of the view's window with the view mapping, the scroll origin and the
    // note-font scale: for converting between window pixels and layout units. It draws nothing.
    std::unique_ptr<CDeviceContext> GetPreparedDC() const;
    // The texts from the editors back into the chant (the document is then modified), and the
    // lyric lines out to the lyric editors.
    void CommitTextFields();
    void DistributeLyrics();
    // After Options or Page Setup: the whole layout again, for the document's new settings.
    void ApplySettings();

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

private:
    CChantPage m_page;
    CChantEditor m_editor;
    CTextFields m_textFields;
    ::CCommandTable m_commandTable;
    QSize m_sizeTotal;
};
