#include "WindowLayout.h"

#include "Settings.h"
#include "WindowPosition.h"

#include <QDockWidget>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QStatusBar>

namespace neumora {
namespace {

const char kBarState[] = "General/Bar State";
const char kStatusBarShown[] = "General/Status Bar";

QList<QRect> WorkAreas()
{
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas << screen->availableGeometry();
    return areas;
}

} // namespace

bool RestoreWindowLayout(QMainWindow& window, WindowPlacement& placement, const QSettings& settings)
{
    const QList<QRect> areas = WorkAreas();
    placement.rect = KeepOnScreen(placement.rect, areas);
    // The rectangle without the frame, as it was stored: the frame is the window manager's.
    window.setGeometry(placement.rect.ToQRect());
    const bool stored = settings.contains(kBarState);
    if (stored)
        window.restoreState(settings.value(kBarState).toByteArray());
    window.statusBar()->setVisible(settings.value(kStatusBarShown, true).toBool());
    return stored;
}

void SaveBarLayout(const QMainWindow& window, QSettings& settings)
{
    SetIfChanged(settings, kBarState, window.saveState());
    SetIfChanged(settings, kStatusBarShown, !window.statusBar()->isHidden());
}

} // namespace neumora
