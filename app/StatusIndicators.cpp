/*
 * Mirrors the lock keys in three status bar labels by enabling or disabling them. Key releases
 * inside the application and a half-second timer both lead to Refresh, which reads the state and
 * passes it to Show.
 */
#include "StatusIndicators.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QStatusBar>
#include <QTimer>

namespace neumora {

CLockKeyIndicators::CLockKeyIndicators(QStatusBar* bar)
    : QObject(bar)
{
    // The order must match the array in Show, since both index m_panes.
    const char* texts[] = {"CAP", "NUM", "SCRL"};
    for (int i = 0; i < 3; ++i) {
        auto* pane = new QLabel(QString::fromLatin1(texts[i]), bar);
        pane->setAlignment(Qt::AlignCenter);
        pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(pane->text()) + 12);
        pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        bar->addPermanentWidget(pane);
        m_panes[i] = pane;
    }
    // A lock key may change while another program has the keyboard, so look now and then too.
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, &CLockKeyIndicators::Refresh);
    timer->start(500);
    // On the application object the filter sees key events whichever widget has the focus.
    qApp->installEventFilter(this);
    Refresh();
}

void CLockKeyIndicators::Show(const std::optional<LockKeys>& keys)
{
    const bool on[] = {keys && keys->caps, keys && keys->num, keys && keys->scroll};
    for (int i = 0; i < 3; ++i)
        m_panes[i]->setEnabled(on[i]);
}

bool CLockKeyIndicators::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_CapsLock || key == Qt::Key_NumLock || key == Qt::Key_ScrollLock)
            Refresh();
    }
    // The base returns false, so the key still reaches the widget it was meant for.
    return QObject::eventFilter(watched, event);
}

void CLockKeyIndicators::Refresh()
{
    Show(ReadLockKeys());
}

} // namespace neumora
