// Reading the lock keys from the X server. Kept apart because Xlib's macros (None, Bool,
// KeyRelease...) clash with Qt's names.
#include "StatusIndicators.h"

#include <QGuiApplication>

#if NEUMORA_HAVE_X11
#include <X11/XKBlib.h>
#endif

namespace neumora {

std::optional<LockKeys> ReadLockKeys()
{
#if NEUMORA_HAVE_X11
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (!display)
        return std::nullopt;
    const auto locked = [display](const char* name) {
        Bool on = False;
        const Atom atom = XInternAtom(display, name, False);
        return XkbGetNamedIndicator(display, atom, nullptr, &on, nullptr, nullptr) && on;
    };
    return LockKeys{locked("Caps Lock"), locked("Num Lock"), locked("Scroll Lock")};
#else
    return std::nullopt;
#endif
}

} // namespace neumora
