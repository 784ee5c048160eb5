/*
 * Fills a frame's command table with bar toggles and help; each handler looks its bar up when
 * called, so a null one is skipped.
 */
#include "FrameCommands.h"

#include "AboutDlg.h"
#include "CommandIds.h"
#include "CommandTable.h"
#include "ContextHelp.h"
#include "UserGuide.h"

#include <QAction>
#include <QDockWidget>
#include <QToolBar>

namespace neumora {

// The handlers keep frame and help by address, so both must outlive them; bars is copied and may
// be a temporary.
void AddFrameCommands(CCommandTable& t, QWidget* frame, CContextHelp& help, const FrameBars& bars)
{
    t.Add(ID_VIEW_TOOLBAR, [bars] {
        // isHidden() stays false while only the frame is hidden, unlike !isVisible().
        if (QToolBar* bar = bars.toolBar())
            bar->setVisible(bar->isHidden());
    }, [bars](QAction* a) {
        const QToolBar* bar = bars.toolBar();
        a->setChecked(bar && !bar->isHidden());
    });
    t.Add(ID_VIEW_INPUTBAR, [bars] {
        if (QDockWidget* bar = bars.inputBar())
            bar->setVisible(bar->isHidden());
    }, [bars](QAction* a) {
        const QDockWidget* bar = bars.inputBar();
        a->setEnabled(bar != nullptr);
        a->setChecked(bar && !bar->isHidden());
    });
    t.Add(ID_HELP_FINDER, [frame] { ShowUserGuide(frame); });
    t.Add(ID_HELP, [frame] { ShowUserGuide(frame); });
    t.Add(ID_CONTEXT_HELP, [&help] { help.Start(); });
    t.Add(ID_APP_ABOUT, [frame] {
        CAboutDlg about(frame);
        about.exec();
    });
}

} // namespace neumora
