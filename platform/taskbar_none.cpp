// Built without X11: the desktops left (Wayland's among them) take no such request from a window.
#include "taskbar.h"

void keepOutOfTaskbar(QWidget *) { }
