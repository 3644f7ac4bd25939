#include "taskbar.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#ifdef FLUMO_HAVE_XCB
#include <QtGui/qguiapplication_platform.h>

#include <cstdlib>
#include <cstring>

#include <xcb/xcb.h>

namespace {

xcb_atom_t internAtom(xcb_connection_t *connection, const char *name)
{
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

} // namespace
#endif

void keepOutOfTaskbar(QWidget *window)
{
#ifdef FLUMO_HAVE_XCB
    QWindow *handle = window->windowHandle();
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    // A window on the screen would need a request to the window manager instead; the box only
    // asks before it first appears.
    if (!handle || !x11 || handle->isVisible())
        return;
    // Other platforms may answer for X11 too (offscreen does), without X windows of their own.
    xcb_connection_t *connection = x11->connection();
    if (!connection || QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    const xcb_atom_t state = internAtom(connection, "_NET_WM_STATE");
    const xcb_atom_t skipTaskbar = internAtom(connection, "_NET_WM_STATE_SKIP_TASKBAR");
    if (state == XCB_ATOM_NONE || skipTaskbar == XCB_ATOM_NONE)
        return;
    // The window manager reads the state of a window as it maps it; the toolkit adds its own
    // states to the ones already set here.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE,
                        static_cast<xcb_window_t>(handle->winId()), state, XCB_ATOM_ATOM, 32, 1,
                        &skipTaskbar);
    xcb_flush(connection);
#elif defined(_WIN32)
    // Windows gives a task-bar button to a top-level window without an owner, and decides when
    // the window is first shown. The owner here is a window of its own that is never shown, not
    // the table window, so the box still minimises, closes and stacks by itself. It goes in as
    // the transient parent: the Windows platform sets a window's owner from that every time it
    // shows the window, and would undo an owner set on the window directly.
    QWindow *handle = window->windowHandle();
    if (!handle || handle->isVisible() || handle->transientParent()
        || QGuiApplication::platformName() != QLatin1String("windows"))
        return;
    auto *owner = new QWindow;
    owner->create();
    handle->setTransientParent(owner);
    QObject::connect(window, &QObject::destroyed, owner, &QObject::deleteLater);
#else
    Q_UNUSED(window);
#endif
}
