/*
 * Wraps an X11 window of another program so that a chant can be edited inside it. Find checks that
 * the window exists, asks the server for its structure events and installs the object as a native
 * event filter, which then turns those events into the signals containerGone and containerResized.
 * ScreenRect asks the server afresh on each call. Built without XCB, Find fails with a message and
 * ScreenRect returns nothing.
 */
#include "ForeignWindow.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdlib>
#include <memory>

#if NEUMORA_HAVE_XCB
#include <xcb/xcb.h>
#endif

namespace neumora {
namespace {

#if NEUMORA_HAVE_XCB
// Null without a GUI application or on a platform other than X11. The connection is Qt's own and
// must not be closed here.
xcb_connection_t* Connection()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}
#endif

} // namespace

std::optional<WId> ParseWindowId(const QString& text)
{
    bool ok = false;
    // Base 0 takes the base from the prefix: 0x1a00007 and 27262983 name the same window, while a
    // leading 0 means octal.
    const qulonglong id = text.trimmed().toULongLong(&ok, 0);
    // X11 ids are 29 bits; 0 is no window.
    if (!ok || id == 0 || id > 0x1FFFFFFFu)
        return std::nullopt;
    return WId(id);
}

CForeignWindow::CForeignWindow(WId id)
    : m_id(id)
{
}

CForeignWindow::~CForeignWindow()
{
    // This needs the application object, so a CForeignWindow must be destroyed before it.
    QCoreApplication::instance()->removeNativeEventFilter(this);
    delete m_pWindow;
}

std::unique_ptr<CForeignWindow> CForeignWindow::Find(WId id, QString* error)
{
    const QString name = QStringLiteral("0x%1").arg(id, 0, 16);
#if NEUMORA_HAVE_XCB
    xcb_connection_t* c = Connection();
    if (!c) {
        *error = QStringLiteral("A chant is edited inside another program's window only on an X11 display.");
        return nullptr;
    }
    const auto window = static_cast<xcb_window_t>(id);
    // Asked before anything is made: a window that is not there must not take a frame with it.
    xcb_generic_error_t* failed = nullptr;
    // Only the error matters here, so the reply is freed at once; on failure it is null, which
    // free accepts.
    std::free(xcb_get_geometry_reply(c, xcb_get_geometry(c, window), &failed));
    if (failed) {
        std::free(failed);
        *error = QStringLiteral("There is no window %1 on this display to edit the chant in.").arg(name);
        return nullptr;
    }
    // Our own interest in the container: its destruction. Its owner's event mask is its own.
    const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    // Without this mask the server would not report the window's destruction or resizing to this
    // client.
    xcb_change_window_attributes(c, window, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c);
    auto found = std::unique_ptr<CForeignWindow>(new CForeignWindow(id));
    found->m_pWindow = QWindow::fromWinId(id);
    // The application keeps a plain pointer to the filter, which the destructor takes out again.
    QCoreApplication::instance()->installNativeEventFilter(found.get());
    return found;
#else
    *error = QStringLiteral("This build of Neumora cannot edit a chant inside the window %1.").arg(name);
    return nullptr;
#endif
}

std::optional<QRect> CForeignWindow::ScreenRect() const
{
#if NEUMORA_HAVE_XCB
    xcb_connection_t* c = Connection();
    if (!c)
        return std::nullopt;
    const auto window = static_cast<xcb_window_t>(m_id);
    xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
    if (!geometry)
        return std::nullopt;
    const QSize size(geometry->width, geometry->height);
    const xcb_window_t root = geometry->root;
    std::free(geometry);
    // The geometry's own x and y are relative to the parent window, so the corner 0, 0 is
    // translated to the root instead. A borderless window at 10, 20 in a parent at 100, 200 gives
    // 110, 220.
    xcb_translate_coordinates_reply_t* at
        = xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, window, root, 0, 0), nullptr);
    if (!at)
        return std::nullopt;
    const QRect rect(QPoint(at->dst_x, at->dst_y), size);
    std::free(at);
    return rect;
#else
    return std::nullopt;
#endif
}

bool CForeignWindow::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
#if NEUMORA_HAVE_XCB
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks an event sent by another client, so 150 is handled as 22, a configure
    // event.
    switch (event->response_type & ~0x80) {
    case XCB_DESTROY_NOTIFY:
        // The filter sees events for the program's own windows too, hence the comparison with
        // m_id.
        if (reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window == m_id)
            emit containerGone();
        break;
    case XCB_CONFIGURE_NOTIFY:
        if (const auto* e = reinterpret_cast<const xcb_configure_notify_event_t*>(event); e->window == m_id)
            emit containerResized(QSize(e->width, e->height));
        break;
    default:
        break;
    }
#else
    Q_UNUSED(eventType);
    Q_UNUSED(message);
#endif
    // False lets Qt go on to process the event itself.
    return false;
}

} // namespace neumora
