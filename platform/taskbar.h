#pragma once

class QWidget;

// Asks the desktop to show no task-bar entry for the top-level `window`. Call it while the
// window is created but not yet on the screen (from its show event). On X11 it sets the window
// manager's skip-taskbar state (taskbar_unix.cpp); on Windows it gives the window a hidden owner
// window, as an owned window has no task-bar button (taskbar_win.cpp); where the game is built
// without X11 it does nothing (taskbar_none.cpp).
void keepOutOfTaskbar(QWidget *window);
