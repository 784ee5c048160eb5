// The window of another program that a chant is edited in: found by its X11 id, watched until it
// goes. XEmbed makes our frame its child; the container sizes the frame and gives it the focus.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QRect>
#include <QString>
#include <QWindow>

#include <optional>

namespace neumora {

// A window id as containers print it, decimal or 0x hexadecimal; none when it is no number.
std::optional<WId> ParseWindowId(const QString& text);

// The container window, while it exists.
class CForeignWindow : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    // None when the X server has no window of that id, or the program does not run on X11; the
    // reason is in *error.
    static std::unique_ptr<CForeignWindow> Find(WId id, QString* error);
    ~CForeignWindow() override;

    WId Id() const { return m_id; }
    // The container as a parent for our frame's window.
    QWindow* Window() const { return m_pWindow; }
    // The container's rectangle on the screen, or none when it has gone.
    std::optional<QRect> ScreenRect() const;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

signals:
    // The container's window was destroyed: what was embedded in it went with it.
    void containerGone();
    // The container's window has a new size.
    void containerResized(const QSize& size);

private:
    explicit CForeignWindow(WId id);

    WId m_id;
    QWindow* m_pWindow = nullptr;
};

} // namespace neumora
