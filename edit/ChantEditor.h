#pragma once
// The editing state of one chant view and the operations on it, without a window: the insertion
// point, the selection, hit testing between page points and strip positions. Points are in layout
// units (y up); the view converts window pixels with its prepared context and draws the caret and the
// band, so tests drive all of it with plain numbers.
#include "NoteDef.h"
#include "Rect.h"

#include <QList>
#include <QPoint>

class CChantPage;
class CNMADoc;

class CChantEditor {
public:
    CChantEditor(CNMADoc* doc, CChantPage& page);

    CNMADoc* GetDocument() const { return m_pDoc; }
    CChantPage& Page() const { return m_page; }

    // The insertion point: a strip x, always 0, a record's left edge or the end of the strip.
    int m_nInsertPos = 0;
    // A selection exists (also while a band is dragged); its band in layout units, and copies of
    // the selected records in strip order.
    int m_bSelection = 0;
    tagRect m_rcSelection;
    QList<tagNoteDef> m_lstSelection;

    // Which staff line holds the page point, and where on the strip: x, and dy from the top of the
    // staff band. Every edge of a notes rectangle counts as inside; the last line that holds the point
    // wins where rectangles overlap. (0, 0) and false on no line.
    bool HitTest(QPoint point, QPoint& strip) const;
    // Where on the page a strip position lies: on the first line whose strip start plus capacity
    // reaches x; (0, 0) and false when none does.
    bool StripToPoint(int x, int dy, QPoint& point) const;
    // Clamps x to the strip and to the laid-out lines, then snaps it to a record's left edge.
    void SetInsertionPoint(int x);
    // ClearSelection, then SetInsertionPoint.
    void MoveInsertionPoint(int x);
    // Removes the selection; false when there was none (nothing changed).
    bool ClearSelection();
    // The band the tracker left behind becomes the selection; false when it covered no record (there
    // is then no selection).
    bool SelectTrackedRect(const tagRect& band);
    bool IsSelectionComplex() const;
    // The caret's place on the page: the top of the staff band at the insertion point.
    QPoint CaretPoint() const;

private:
    CNMADoc* m_pDoc;
    CChantPage& m_page;
};
