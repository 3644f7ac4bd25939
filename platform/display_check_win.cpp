// Windows: the program always has its desktop, and the toolkit talks to no session bus.
#include "display_check.h"

std::string prepareWindowSystem(const DisplaySetting &)
{
    return {};
}
