// X11 and Wayland: the display is named in the environment or on the command line.
#include "display_check.h"

#include <cstdlib>

std::string prepareWindowSystem(const DisplaySetting &setting)
{
    if (!setting.displayNamed())
        return noDisplayMessage();
    // With no session bus to talk to, the toolkit would start one of its own (dbus-launch) and
    // leave it running after the game; the game starts nothing and leaves nothing behind. An
    // address that names no transport tells it there is no bus. Inside a desktop session the
    // address is set and accessibility reaches the bus as usual.
    if (setting.variable("DBUS_SESSION_BUS_ADDRESS").empty())
        setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
    return {};
}
