#pragma once

class QWidget;

// Asks the desktop to show no task-bar entry for the top-level `window`. Call it while the
// window is created but not yet on the screen (from its show event). Only X11 has a standard
// way to ask this (the window manager's skip-taskbar state); elsewhere it does nothing.
void keepOutOfTaskbar(QWidget *window);
