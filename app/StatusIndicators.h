// The status bar's key-state panes CAP, NUM and SCRL.
#pragma once

#include <QObject>

#include <array>
#include <optional>

class QLabel;
class QStatusBar;

namespace neumora {

struct LockKeys {
    bool caps = false, num = false, scroll = false;
};

// The lock keys' state, when the windowing system lets us read it (X11 does; Wayland and the
// offscreen platform do not).
std::optional<LockKeys> ReadLockKeys();

// Adds the three panes to the right of the status bar and keeps them current. A pane shows its
// text while its key is locked and is greyed out otherwise, or always when the state is unknown.
class CLockKeyIndicators : public QObject {
    Q_OBJECT
public:
    explicit CLockKeyIndicators(QStatusBar* bar);

    void Show(const std::optional<LockKeys>& keys);
    QLabel* Pane(int i) const { return m_panes[i]; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Refresh();

    std::array<QLabel*, 3> m_panes{};
};

} // namespace neumora
