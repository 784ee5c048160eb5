#pragma once
// Input that arrives while a modal dialog runs (a MIDI key, a click the input bar posted, a paste, a
// resize of the in-place frame) waits until the dialog closes: the dialog's own edit (Options, Page
// Setup) must find the chant as it left it, and the input goes into the chant the user sees again.
#include <QObject>
#include <QTimer>

#include <deque>
#include <functional>

class CModalHold : public QObject {
public:
    explicit CModalHold(QObject* parent = nullptr);

    // Runs input at once when no modal dialog runs and nothing is held before it; otherwise holds
    // it, in order, until every modal dialog has closed. Beyond a bound it is refused (answers false).
    bool Run(std::function<void()> input);
    int Held() const { return int(m_held.size()); }

    // A flood held meanwhile cannot grow without bound.
    static constexpr int kMaxHeld = 4096;

private:
    void Release();

    std::deque<std::function<void()>> m_held;
    QTimer m_poll;
};
