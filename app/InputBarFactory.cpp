/*
 * Builds an input bar for the frame, deleting the half-made one when CreateBar answers anything
 * but 0.
 */
#include "InputBarFactory.h"

#include "InputNote.h"

#include <QMainWindow>

namespace neumora {

QDockWidget* CreateInputBar(QMainWindow* frame)
{
    auto* bar = new CInputNote(frame);
    if (bar->CreateBar(frame, QStringLiteral("Input Bar")) != 0) {
        delete bar;
        return nullptr;
    }
    return bar;
}

} // namespace neumora
