// The text editors of one view: made and destroyed with their staff lines, shown and placed by the
// screen paint, and the two ways between them and the chant's four texts.
#pragma once

#include "LayoutTypes.h"
#include "MetaEditHost.h"

#include <QString>

#include <array>
#include <vector>

class CDeviceContext;
class CMetaEdit;
class CNMAView;

class CTextFields : public CMetaEditHost
{
public:
    explicit CTextFields(CNMAView& view);
    ~CTextFields() override;
    CTextFields(const CTextFields&) = delete;
    CTextFields& operator=(const CTextFields&) = delete;

    // The editors follow the page's lines: those of lines that went are destroyed, lines that came
    // get theirs, with the texts the page shows; kept lines keep their editors.
    void SyncLines();
    // bNow: at once, as when the view goes; otherwise once the editors' own events are done.
    void DestroyAll(bool bNow = false);
    // The editor of that element on that line, or nullptr.
    CMetaEdit* Edit(int nLine, TextElement element) const;

    void ShowAll(bool bShow);
    // Follows scrolling and zoom: dc is the screen paint's context.
    void PlaceAll(CDeviceContext& dc);

    // Store to editors: each staff line's lyric editor gets its line of the lyric text.
    void DistributeLyrics();
    // Editors to store, of what the user changed in them: the title, mode and initial letter, and
    // the lyric lines typed in, each in its place among the stored lines; then the document re-lays
    // its strip and is marked modified. Another view of the chant may have stored texts since these
    // editors last took theirs: those are left as they are.
    void CommitTextFields() override;
    // Editors to store's texts again, where they differ (after an undo, or an edit in another view);
    // commits nothing. The editor the user is in keeps its caret where the new text allows.
    void ReloadTexts();

    QWidget* EditorParent() override;
    std::unique_ptr<CDeviceContext> GetPreparedDC() override;
    tagZoomValues ZoomValues() const override;

private:
    CMetaEdit* Create(int nLine, TextElement element);
    void DestroyDownTo(int nKeep, bool bNow);
    template <typename F> void ForEach(F f) const;

    CNMAView& m_view;
    std::vector<std::array<CMetaEdit*, 4>> m_edits; // one entry per line whose editors exist
    int m_nLines = 0; // lines whose editors exist
};
