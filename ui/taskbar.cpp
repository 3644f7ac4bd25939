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
#elif defined(_WIN32)
#include <windows.h>

namespace {

// The owner that keeps windows out of the task bar: Windows gives a button only to a top-level
// window without an owner (or one asking for it). It is never shown, and it is not the table
// window, so the window it owns still minimises, closes and stacks by itself.
HWND hiddenOwner()
{
    static const HWND owner = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 0, 0, nullptr,
                                              nullptr, GetModuleHandleW(nullptr), nullptr);
    return owner;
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
    // Windows decides on the task-bar button when the window is first shown.
    const QWindow *handle = window->windowHandle();
    if (!handle || handle->isVisible()
        || QGuiApplication::platformName() != QLatin1String("windows"))
        return;
    const HWND owner = hiddenOwner();
    if (owner)
        SetWindowLongPtrW(reinterpret_cast<HWND>(window->winId()), GWLP_HWNDPARENT,
                          reinterpret_cast<LONG_PTR>(owner));
#else
    Q_UNUSED(window);
#endif
}
