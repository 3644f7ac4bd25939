// The task bar of Windows: an owned window has no button in it.
#include "taskbar.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

void keepOutOfTaskbar(QWidget *window)
{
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
}
