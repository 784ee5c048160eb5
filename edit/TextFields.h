// The text editors of one view: made and destroyed with their staff lines, shown, placed and
// printed by the drawing pass, and the two ways between them and the chant's four texts.
#pragma once

#include "MetaEditHost.h"
#include "TextControls.h"

#include <QString>
#include <optional>

class CNMAView;

class CTextFields : public ITextControls, public CMetaEditHost
{
public:
    explicit CTextFields(CNMAView& view);

    // Gives every view made from now on its text editors.
    static void Install();

    CMetaEdit* CreateControl(TextElement element, int nLine, const tagRect& rect,
                             const QString& strText) override;
    void DestroyControl(CMetaEdit* pEdit) override;
    void ShowControl(CMetaEdit* pEdit, bool bShow) override;
    void PlaceControl(CMetaEdit* pEdit, CDeviceContext& dc) override;
    void PrintControl(CMetaEdit* pEdit, CDeviceContext& dc) override;

    // Store to editors: each staff line's lyric editor gets its line of the lyric text.
    void DistributeLyrics() override;
    // Editors to store: the lyric lines joined, each followed by "\n", and the title, mode and
    // initial letter; then the document re-lays its strip and is marked modified.
    void CommitTextFields() override;

    QWidget* EditorParent() override;
    std::unique_ptr<CDeviceContext> GetPreparedDC() override;
    tagZoomValues ZoomValues() const override;

    // Line k of a lyric text (the pieces between line feeds), or none past its end.
    static std::optional<QString> LyricLine(const QString& strLyrics, int k);

private:
    CNMAView& m_view;
};
