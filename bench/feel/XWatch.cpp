/*
 * Follows top-level windows over one X connection and times their drawing by Damage events. Next
 * is the single source of events for the waiting methods, which drop those they don't look for.
 * Each Damage event is subtracted as it is read, because the object reports again only after its
 * region has been emptied. A caller timing a key focuses the window, lets it settle, sends the key
 * and then waits for damage.
 */
#include "XWatch.h"

#include <X11/Xlib.h>

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>

#include <poll.h>

namespace bench {

XWatch::XWatch()
{
    // A window can go (its program ended) between its event and our request about it.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    m_display = XOpenDisplay(nullptr);
    if (!m_display)
        return;
    int error = 0;
    int event = 0;
    // Without the extension m_damageEvent stays -1 and Ok() is false.
    if (!XDamageQueryExtension(m_display, &event, &error))
        return;
    m_damageEvent = event;
    XSelectInput(m_display, DefaultRootWindow(m_display), SubstructureNotifyMask);
    // The round trip makes sure the server has the event selection before the caller starts a
    // program, so its window's creation is not missed.
    XSync(m_display, False);
}

XWatch::~XWatch()
{
    if (m_display)
        XCloseDisplay(m_display);
}

bool XWatch::Next(XEvent& ev, Clock::time_point deadline)
{
    // XPending also flushes our requests and reads what has arrived; poll sleeps only when the
    // queue is empty. The loop rechecks because a wakeup need not bring a whole event. Less than 1
    // ms left rounds to 0 and counts as timed out.
    while (!XPending(m_display)) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return false;
        pollfd fd{ConnectionNumber(m_display), POLLIN, 0};
        poll(&fd, 1, int(left));
    }
    XNextEvent(m_display, &ev);
    // A window's Damage goes with it, and the server gives its id to the next client's windows.
    if (ev.type == DestroyNotify)
        m_damage.erase(ev.xdestroywindow.window);
    return true;
}

void XWatch::Track(Window window)
{
    // A second Damage object on the same window would report each drawing twice.
    if (m_damage.count(window))
        return;
    m_damage[window] = XDamageCreate(m_display, window, XDamageReportNonEmpty);
    XFlush(m_display);
}

std::string XWatch::Title(Window window)
{
    std::string title;
    XTextProperty prop;
    if (XGetWMName(m_display, window, &prop) && prop.value) {
        title.assign(reinterpret_cast<const char*>(prop.value), prop.nitems);
        XFree(prop.value);
    }
    return title;
}

std::optional<std::pair<Window, Clock::time_point>> XWatch::WaitForDrawnWindow(const std::string& title,
                                                                              Clock::duration timeout)
{
    const auto deadline = Clock::now() + timeout;
    XEvent ev;
    while (Next(ev, deadline)) {
        if (ev.type == CreateNotify && ev.xcreatewindow.parent == DefaultRootWindow(m_display)) {
            // Tracked at creation, before the title is known, so that the first drawing is caught;
            // the title is compared when damage arrives.
            Track(ev.xcreatewindow.window);
        } else if (ev.type == m_damageEvent + XDamageNotify) {
            // Taken before the title request, whose round trip would otherwise count as drawing
            // time.
            const auto when = Clock::now();
            const auto& d = reinterpret_cast<const XDamageNotifyEvent&>(ev);
            XDamageSubtract(m_display, d.damage, None, None);
            if (Title(d.drawable).find(title) != std::string::npos)
                return std::make_pair(d.drawable, when);
        }
    }
    return std::nullopt;
}

std::optional<Clock::time_point> XWatch::WaitForDamage(Window window, Clock::duration timeout)
{
    Track(window);
    const auto deadline = Clock::now() + timeout;
    XEvent ev;
    while (Next(ev, deadline)) {
        if (ev.type != m_damageEvent + XDamageNotify)
            continue;
        const auto when = Clock::now();
        const auto& d = reinterpret_cast<const XDamageNotifyEvent&>(ev);
        // Done for other windows too, or they would stop reporting.
        XDamageSubtract(m_display, d.damage, None, None);
        if (d.drawable == window)
            return when;
    }
    return std::nullopt;
}

// Each drawing restarts the wait, so quiet must be shorter than any regular redraw: 300 ms fits
// between caret blinks 500 ms apart.
void XWatch::Settle(Window window, Clock::duration quiet)
{
    while (WaitForDamage(window, quiet)) {
    }
}

// XTest keys go to whichever window has the focus, so this comes before Key.
void XWatch::Focus(Window window)
{
    XSetInputFocus(m_display, window, RevertToParent, CurrentTime);
    XSync(m_display, False);
}

Clock::time_point XWatch::Key(const char* keysym, bool release)
{
    const KeyCode code = XKeysymToKeycode(m_display, XStringToKeysym(keysym));
    XTestFakeKeyEvent(m_display, code, True, CurrentTime);
    XFlush(m_display);
    // Taken between press and release, so the release adds nothing to the measured time.
    const auto sent = Clock::now();
    if (release) {
        XTestFakeKeyEvent(m_display, code, False, CurrentTime);
        XFlush(m_display);
    }
    return sent;
}

} // namespace bench
