#pragma once
// The staff layout of a chant: the view mapping and its layout unit, the page metrics, and the staff
// lines with their rectangles and capacities, up to 30 on a page and on as many pages as the chant
// needs. The pages lie one below another in layout units (page p's top edge at PageTop (p)), so a
// point of any page is one layout point. Integer arithmetic only; the fonts are measured elsewhere and
// handed in, so all of it can be checked with plain numbers.
#include "LayoutTypes.h"

#include <QPoint>
#include <QString>

#include <vector>

class CMapping;
class CNMADoc;

class CPageLayout {
public:
    explicit CPageLayout(CNMADoc* doc);
    virtual ~CPageLayout();
    CPageLayout(const CPageLayout&) = delete;
    CPageLayout& operator=(const CPageLayout&) = delete;

    CNMADoc* GetDocument() const { return m_pDoc; }

    tagLayoutMetrics m_metrics;
    // The first m_nLines are laid out; there are always at least MAX_LINES entries, the ones past
    // m_nLines all zero.
    std::vector<tagLineDef> m_lines;
    int m_nLines = 0;
    float m_fNoteUnit = 0; // width of "M" in the note font on the screen, ÷ 10
    int m_nZoomNumX = 100;
    int m_nZoomNumY = 100;
    int m_nZoomDenX = 100;
    int m_nZoomDenY = 100;
    // Resolution of the screen the layout is measured and converted on.
    int m_nLayoutDpiX = 96;
    int m_nLayoutDpiY = 96;
    // False: the lyric bands stay under their staffs whatever the notes' ink, for a layout that only
    // places syllables along the lines (it measures no ink).
    bool m_bLyricsClearOfInk = true;

    // m: thousandths of an inch per layout unit at zoom 1, from m_fNoteUnit; at least 1.
    int NoteScale() const;
    static int NoteScaleFromWidth(int width, float* noteUnit = nullptr);

    // The view mapping onto a device of that resolution: MM_ANISOTROPIC, window extent the page in
    // hundredths of an inch (y up), viewport extent the page in device pixels times the zoom.
    void PrepareMapping(CMapping& mapping, int logPixelsX, int logPixelsY) const;
    // Makes one window unit a layout unit: ScaleWindowExt (10, m, 10, m).
    void ApplyNoteFontScale(CMapping& mapping) const;
    // A document length (hundredths of an inch) per axis in layout units, through the layout screen's
    // prepared mapping.
    QPoint HundredthsToLayout(int cx, int cy) const;

    void ComputeMetrics(const tagTextMeasures& measures);
    int LineCapacity(bool firstLine) const;
    // Adds or removes lines until there are as many as the strip needs, or as the page holds; then
    // the strip is broken into them again.
    void UpdateLineCount();
    // Cuts the strip into the laid-out lines by the break rule (LineBreaks.h): every line's strip
    // range and records. Paint, hit tests and the caret all read these.
    void BreakLines();
    // Lines that show records (at least the first); the rest of the laid-out lines stay empty.
    int LinesShown() const;
    // Lines needed for a strip of that length, at least 1.
    int LinesNeeded(int endX) const;
    // Lays out the next line below the last one, or at the top of the next page when the staff band
    // would pass the page's bottom limit or the page has 30 lines. False when not even a page's
    // first line fits, or the chant has MAX_CHANT_LINES.
    bool AddLine();
    bool RemoveLastLine();
    void RemoveAllLines();
    int GetLaidOutLength() const;
    // How many of the chant's records the page's staff lines hold under the break rule (as last
    // broken); the rest of the strip is not shown.
    int NotesOnPage() const;
    // The chant's records past the last line: 0 when the page holds them all.
    int NotesBeyondPage() const;
    bool FindLineAtStripX(int x, int& line, int& offset) const;

    // Pages that show staff lines, at least 1: a page holding only empty lines after the chant's
    // end is not one.
    int PageCount() const;
    // The y of page p's top edge in layout units: pages follow one another with a small gap.
    int PageTop(int page) const;
    // The distance from one page's top edge to the next one's.
    int PageStride() const { return m_nPageStride; }
    // The page a line is on (0 for no line).
    int PageOfLine(int line) const;
    // The page whose part of the desk holds that y (its gap below it included), within the pages.
    int PageAtY(int y) const;
    // The lines on a page: [first, end), empty past the last page.
    void LinesOfPage(int page, int& first, int& end) const;
    // Zoom values of 0 or less are refused.
    void SetZoom(int numX, int numY, int denX, int denY);

protected:
    // How far below its staff band the ink of laid-out line k reaches (layout units, 0 for none);
    // measured where the fonts are known.
    virtual int InkBelowStaff(int /*line*/) { return 0; }

private:
    // The line at that y (relative to its page's top) when its staff band fits the page.
    bool StaffFitsPage(int yTop) const;
    void LayOutLine(tagLineDef& line, int k, int yTop) const;
    // Each line's lyric band goes down below the ink of its notes, and no further: the lines from the
    // first whose band moves are laid out again (their records stay theirs: the break rule goes by
    // the capacities alone).
    void FollowInkBelowStaff();

    CNMADoc* m_pDoc;
    int m_nPageStride = 0;
    // The lyric band's drop of each line, as the last lines laid out needed it.
    std::vector<int> m_lyricDrops;
};

namespace neumora {

// "N of M notes do not fit on the page" for a laid-out page that cannot show its whole chant;
// empty when everything fits. The view's status, printing and export all say it in these words.
QString NotesBeyondPageMessage(const CPageLayout& page);

} // namespace neumora
