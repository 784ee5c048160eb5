#pragma once
// Watches the X server as a user's eyes would: which top-level windows a program maps and when
// the server receives the first drawing into one (XDamage), and sends keys as a keyboard would
// (XTest). Times are std::chrono::steady_clock, as the callers take theirs.
#include <chrono>
#include <map>
#include <optional>
#include <string>

struct _XDisplay;
union _XEvent;

namespace bench {

// An X window id, as Xlib has it (its header stays out of the callers, which use Qt).
using Window = unsigned long;
using Clock = std::chrono::steady_clock;

class XWatch {
public:
    XWatch();
    ~XWatch();
    XWatch(const XWatch&) = delete;
    XWatch& operator=(const XWatch&) = delete;

    bool Ok() const { return m_display != nullptr && m_damageEvent >= 0; }

    // Waits for the first drawing into a top-level window whose title contains `title`, created
    // after the call; that window, and the time the damage reached us.
    std::optional<std::pair<Window, Clock::time_point>> WaitForDrawnWindow(const std::string& title,
                                                                          Clock::duration timeout);
    // The next drawing into `window` after now; nullopt when none comes within the timeout.
    std::optional<Clock::time_point> WaitForDamage(Window window, Clock::duration timeout);
    // Reads events until `window` has had no drawing for `quiet`.
    void Settle(Window window, Clock::duration quiet);

    void Focus(Window window);
    // Sends a key press (and, with release, its release) through XTest; the time it was flushed.
    Clock::time_point Key(const char* keysym, bool release = true);

private:
    bool Next(_XEvent& ev, Clock::time_point deadline);
    void Track(Window window);
    std::string Title(Window window);

    _XDisplay* m_display = nullptr;
    int m_damageEvent = -1;
    std::map<Window, unsigned long> m_damage;   // window -> its Damage object
};

} // namespace bench
