#include "OptionsCommand.h"

#include "CommandIds.h"
#include "LyricAnchoring.h"
#include "NMADoc.h"
#include "NMAView.h"
#include "OptionsSheet.h"

#include <QAction>
#include <QScopeGuard>
#include <QVariant>

namespace neumora {

tagViewSwitches GetViewSwitches(const CNMAView& view)
{
    tagViewSwitches s;
    s.m_bShowGrid = view.Page().m_bShowGrid;
    s.m_bShowStaffRects = view.Page().m_bShowStaffRects;
    s.m_bShowControls = view.Page().m_bShowControls;
    s.m_bShowMouseCoords = view.m_bShowMouseCoords;
    s.m_bShowNoteRects = view.Page().m_bShowNoteRects;
    s.m_bShowOrigins = view.Page().m_bShowOrigins;
    return s;
}

void SetViewSwitches(CNMAView& view, const tagViewSwitches& s)
{
    view.Page().m_bShowGrid = s.m_bShowGrid;
    view.Page().m_bShowStaffRects = s.m_bShowStaffRects;
    view.Page().m_bShowControls = s.m_bShowControls;
    view.m_bShowMouseCoords = s.m_bShowMouseCoords;
    view.Page().m_bShowNoteRects = s.m_bShowNoteRects;
    view.Page().m_bShowOrigins = s.m_bShowOrigins;
}

bool OnOptions(CNMAView& view, QWidget* parent)
{
    CNMADoc& doc = *view.GetDocument();
    tagViewSwitches switches = GetViewSwitches(view);
    // One undo step for the whole sheet, opened only once it is accepted: an edit made while the
    // sheet ran (none should be) is a step of its own and not one again inside this one. A
    // cancelled sheet changes nothing and makes none.
    CEditScope* scope = nullptr;
    const auto end = qScopeGuard([&] {
        if (scope)
            view.Editor().EndEdit(scope);
    });
    // Lyrics that start to follow their notes take their anchors from the lines as they stand, read
    // against the layout they were typed for, before the sheet's settings change it.
    const bool bKeptUnderNotes = doc.m_lyricAnchors.m_bKeepUnderNotes;
    CLyricAnchors typed;
    const auto accepted = [&] {
        scope = view.Editor().BeginEdit(QStringLiteral("Options"));
        if (!bKeptUnderNotes)
            typed = LyricsAsTyped(view.Page());
    };
    if (!RunOptionsSheet(doc, switches, parent, accepted))
        return false;
    if (!bKeptUnderNotes && doc.m_lyricAnchors.m_bKeepUnderNotes)
        doc.m_lyricAnchors.m_anchors = typed.m_anchors;
    SetViewSwitches(view, switches);
    // The strip is laid out again with the new spacing and the chant counts as changed when the
    // editors hand their texts back, at the start of the rebuild.
    view.ApplySettings();
    return true;
}

COptionsCommand::COptionsCommand(QWidget* window)
    : CActiveViewCommands(window)
{
    m_commandTable.Add(ID_VIEW_OPTIONS, this, &COptionsCommand::OnOptions, &COptionsCommand::OnUpdateOptions);
}

void COptionsCommand::OnUpdateOptions(QAction* action)
{
    action->setEnabled(ActiveView() != nullptr);
}

void COptionsCommand::OnOptions()
{
    if (CNMAView* view = ActiveView())
        neumora::OnOptions(*view, Window());
}

} // namespace neumora
