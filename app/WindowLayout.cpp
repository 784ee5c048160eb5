#include "WindowLayout.h"

#include "Settings.h"
#include "WindowPosition.h"

#include <QCryptographicHash>
#include <QDockWidget>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QStatusBar>

namespace neumora {
namespace {

const char kBarState[] = "General/Bar State";
const char kBarStateCheck[] = "General/Bar State Check";
const char kStatusBarShown[] = "General/Status Bar";

// Qt's restore of a window's state reads some damaged ones through a null pointer (seen with Qt 6.4):
// only a state this program wrote, the hash it kept beside it still matching, is handed to Qt.
QByteArray StateCheck(const QByteArray& state)
{
    return QCryptographicHash::hash(state, QCryptographicHash::Sha256).toHex();
}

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
    const QByteArray state = settings.value(kBarState).toByteArray();
    const bool stored = !state.isEmpty() && settings.value(kBarStateCheck).toByteArray() == StateCheck(state);
    if (stored)
        window.restoreState(state);
    window.statusBar()->setVisible(settings.value(kStatusBarShown, true).toBool());
    return stored;
}

void SaveBarLayout(const QMainWindow& window, QSettings& settings)
{
    const QByteArray state = window.saveState();
    SetIfChanged(settings, kBarState, state);
    SetIfChanged(settings, kBarStateCheck, StateCheck(state));
    SetIfChanged(settings, kStatusBarShown, !window.statusBar()->isHidden());
}

} // namespace neumora
