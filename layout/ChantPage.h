#pragma once
// A laid-out page that can draw itself: the chant fonts and pens, the notes pass that cuts the strip
// into the staff lines while it draws them, and the drawing pass over a whole page. It needs no window:
// the view is one user, printing and export are others.
#include "DcTypes.h"
#include "PageLayout.h"

#include <QByteArray>
#include <QHash>
#include <QPoint>
#include <QSize>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class CDeviceContext;
class CRecordingDC;
struct tagNoteDef;

class CChantPage : public CPageLayout {
public:
    explicit CChantPage(CNMADoc* doc);
    ~CChantPage() override;

    // Diagnostic switches. Only the note rectangles reach paper; the others show on the screen only.
    int m_bShowGrid = 0;
    int m_bShowStaffRects = 0;
    int m_bShowControls = 1;
    int m_bShowNoteRects = 0;
    int m_bShowOrigins = 0;

    // The note font at its point size, for measuring "M" only, and the font everything is drawn with:
    // 39 layout units high.
    CDcFont m_fontNoteMeasure;
    CDcFont m_fontChant;
    // The texts' layout fonts, sized in layout units; the metrics are measured with them and the texts
    // are drawn with them on every device but the screen.
    CDcFont m_fontTitle;
    CDcFont m_fontLyric;
    CDcFont m_fontInitial;
    CDcFont m_fontMode;
    // The same texts' screen fonts, at their point size in screen pixels: the editors show them.
    CDcFont m_fontTitleScreen;
    CDcFont m_fontLyricScreen;
    CDcFont m_fontInitialScreen;
    CDcFont m_fontModeScreen;
    CDcPen m_penStaff;
    CDcPen m_penGrid;
    CDcPen m_penOrigin;

    // The full layout without a window: fonts, metrics, staff lines, pens.
    virtual void LayoutPage();
    // plain: a context without mapping, one pixel per unit, at the layout resolution.
    void CreateFonts(CDeviceContext& plain);
    void DeleteFonts();
    void CreatePens();
    void DeletePens();
    tagTextMeasures MeasureText(CDeviceContext& plain) const;
    void ComputeMetrics(CDeviceContext& plain);
    using CPageLayout::ComputeMetrics;

    // The view mapping with the context's own resolution (the note-font scale is not applied).
    void PrepareDC(CDeviceContext& dc) const;
    void ApplyNoteFontScale(CDeviceContext& dc) const;
    using CPageLayout::ApplyNoteFontScale;

    // The drawing pass of one page on a prepared context, its top-left corner at the context's origin:
    // frame and overlays on the screen, the notes, the selection band inverted, then the texts.
    // selection is the band in layout units, or none.
    void DrawPage(CDeviceContext& dc, const tagRect* selection = nullptr, int page = 0);
    // The same pass over every page, one below another as PageTop places them: the screen's desk.
    void DrawPages(CDeviceContext& dc, const tagRect* selection = nullptr);
    // The page at the zoom on a device of that resolution, in device pixels.
    QSize PageSizeOnDevice(int logPixelsX, int logPixelsY) const;

    // The notes pass: every line the strip reaches (of that page only, unless kAllPages), its
    // records, then its staff, clef and custos.
    static constexpr int kAllPages = -1;
    void DrawNotes(CDeviceContext& dc, int page = kAllPages);
    // How far a line's ink reaches past its staff: notes above and below it, the custos, ledger marks.
    static constexpr int kInkReach = 100;
    // The lowest that the ink of the lines drawn reaches (logical units, y up).
    int LinesInkBottom() const;
    // One staff line as the notes pass draws it: its records, then its staff, clef and custos.
    void DrawLine(CDeviceContext& dc, int line);
    // A line's staff with its clef, and at its end the custos, the final bar, or nothing.
    void DrawLineStaff(CDeviceContext& dc, int line);
    // The records of one staff line, with the window origin at its notes rectangle.
    void DrawLineNotes(CDeviceContext& dc, int line);
    // How far below its staff band the ink of a laid-out line reaches (drawn as DrawLine draws it,
    // each character by its glyph's ink): its lyric band stands that much lower.
    int InkBelowStaff(int line) override;
    void DrawStaffLine(CDeviceContext& dc, int line, int custos);
    void DrawStaffRules(CDeviceContext& dc, const tagRect& staff);
    void DrawLineClef(CDeviceContext& dc, const tagRect& clef);
    void DrawBarOrCustos(CDeviceContext& dc, const tagRect& r, int code);
    QPoint ShiftOrigin(CDeviceContext& dc, int x, int y);
    void ResetOrigin(CDeviceContext& dc);

    void DrawPageFrame(CDeviceContext& dc, int page = 0);
    void DrawOutline(CDeviceContext& dc, int left, int top, int right, int bottom);
    void DrawGrid(CDeviceContext& dc, int page = 0);
    void DrawStaffRects(CDeviceContext& dc);
    void DrawOrigins(CDeviceContext& dc);
    void DrawOriginCross(CDeviceContext& dc, const tagRect& r);

    // The four texts, from the document, where and as the page shows them: the text of an element
    // on a line, its layout font (for every device but the screen), its screen font (the editors'),
    // its rectangle in layout units.
    QString LineText(int line, TextElement element) const;
    const CDcFont& LayoutFont(TextElement element) const;
    const CDcFont& ScreenFont(TextElement element) const;
    const tagRect& TextRect(int line, TextElement element) const;
    // Where that text may be written without leaving its place on the page: its rectangle, but the
    // whole column left of the first staff for the mode marking (its rectangle is only as wide as
    // the text was at the last layout) and as far as the staff reaches for a lyric line.
    tagRect TextArea(int line, TextElement element) const;
    // Room kept between the right-aligned mode and the clef, in layout units (a staff space), as
    // far as the mode's area leaves it beside the text.
    static constexpr int kModeRoom = 20;
    static bool IsRightAligned(TextElement element);
    // Line k of a lyric text (the pieces between line feeds), or none past its end.
    static std::optional<QString> LyricLine(const QString& lyrics, int k);
    // The lyric text with line k replaced by text, every line followed by "\n"; lines missing
    // before k become the placeholder that their staff lines show.
    static QString WithLyricLine(const QString& lyrics, int k, const QString& text);
    // Every text of every line (of that page only, unless kAllPages), for print, preview and export.
    void DrawTexts(CDeviceContext& dc, int page = kAllPages);

private:
    // page: one page with its top-left corner at the origin, or kAllPages where PageTop puts them.
    void DrawPass(CDeviceContext& dc, const tagRect* selection, int page);
    bool OnPagesDrawn(int line, int page) const;
    // The window origin that the drawing pass's origin shifts are made from: the top-left corner of
    // the page being drawn.
    QPoint m_ptPageOrigin;

    // One record with its marks, its character at left unless head is false (an oblique stands for
    // it). next is the record after it in the store, or none; inNeume: one note of a complex neume
    // drawn in its shape, whose leading stem is the shape's.
    void DrawRecord(CDeviceContext& dc, const tagNoteDef& note, const tagNoteDef* next, int left, bool head,
                    bool inNeume);
    // A complex neume's records on one line, in its shape.
    void DrawNeume(CDeviceContext& dc, const std::vector<tagNoteDef>& notes);
    // A neume, or one record alone (next: the record after it in the store, or none).
    void DrawNeumeOrRecord(CDeviceContext& dc, const std::vector<tagNoteDef>& notes, const tagNoteDef* next);
    // The records from `from` that one neume joins, up to `end`: a neume that a line break cut goes
    // on from the line's first record.
    static int NeumeLength(const tagNoteDef* notes, int from, int end);

    // How a line's staff ends: with the custos of the note that follows, open (the page is full, or
    // the chant's own final double bar ends it at right), or with the final bar.
    struct tagStaffEnd {
        enum Kind { Custos, Open, FinalBar } kind = FinalBar;
        int custos = 0;
        int right = 0;
    };
    tagStaffEnd StaffEndOf(int line) const;

    // The lowest ink (y up) of what draw draws on a context of one pixel per layout unit, with the
    // chant font and the notes pass's alignment, from the page origin.
    template <class Draw> double InkBottom(Draw draw);
    // The lowest ink of a neume or a record drawn from the notes rectangle's top (its shape's, once
    // per page), and of a staff line's staff, clef and custos from its staff's top.
    double NeumeInkBottom(const tagNoteDef* notes, int length, const tagNoteDef* next);
    double StaffInkBottom(int line);
    // The lowest ink of each shape measured, by its records (or its staff end) as bytes.
    QHash<QByteArray, double> m_inkBottoms;
    QByteArray m_inkKey;
    std::unique_ptr<CRecordingDC> m_pInkDC;
    // A staff line's rules up to staffRight (page x) and its clef, with nothing in its custos area.
    void DrawStaffAndClef(CDeviceContext& dc, int line, int staffRight);
};
