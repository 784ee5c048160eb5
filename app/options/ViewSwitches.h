#pragma once
// A view's six diagnostic display switches, as the Options sheet edits them. They belong to one view
// and are not saved with the chant.

namespace neumora {

struct tagViewSwitches {
    int m_bShowGrid = 0;
    int m_bShowStaffRects = 0;
    int m_bShowControls = 1;
    int m_bShowMouseCoords = 0;
    int m_bShowNoteRects = 0;
    int m_bShowOrigins = 0;

    bool operator==(const tagViewSwitches&) const = default;
};

} // namespace neumora
