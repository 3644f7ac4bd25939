#include "display_check.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace {

// The value given to an option of the toolkit's, as "-platform NAME" or "--platform NAME"; the
// last one counts, as in the toolkit.
std::string optionValue(const std::vector<std::string> &arguments, std::string_view option)
{
    std::string value;
    for (std::size_t i = 0; i + 1 < arguments.size(); ++i) {
        std::string_view argument = arguments[i];
        if (argument.substr(0, 2) == "--")
            argument.remove_prefix(1);
        if (argument.size() == option.size() + 1 && argument[0] == '-'
            && argument.substr(1) == option)
            value = arguments[i + 1];
    }
    return value;
}

} // namespace

std::string DisplaySetting::requestedPlatform() const
{
    const std::string given = optionValue(arguments, "platform");
    return given.empty() ? variable("QT_QPA_PLATFORM") : given;
}

bool DisplaySetting::displayNamed() const
{
    std::string xDisplay = optionValue(arguments, "display");
    if (xDisplay.empty())
        xDisplay = variable("DISPLAY");
    const bool waylandNamed = !variable("WAYLAND_DISPLAY").empty();
    // Without WAYLAND_DISPLAY a Wayland client connects to the compositor's usual socket.
    const std::string runtime = variable("XDG_RUNTIME_DIR");
    const bool waylandReachable = waylandNamed || !variable("WAYLAND_SOCKET").empty()
        || (!runtime.empty() && exists(runtime + "/wayland-0"));

    const std::string platform = requestedPlatform();
    if (platform.empty()) {
        // The toolkit's own choice: X11 where DISPLAY is set, Wayland where WAYLAND_DISPLAY is
        // set or the session says it is a Wayland one, else X11.
        const bool triesWayland = waylandNamed || variable("XDG_SESSION_TYPE") == "wayland";
        return !xDisplay.empty() || (triesWayland && waylandReachable);
    }
    // A list of platforms to try in turn, each with its options after a colon.
    std::string_view rest = platform;
    while (!rest.empty()) {
        const std::string_view entry = rest.substr(0, rest.find(';'));
        rest.remove_prefix(std::min(rest.size(), entry.size() + 1));
        const std::string_view name = entry.substr(0, entry.find(':'));
        if (name == "xcb") {
            if (!xDisplay.empty())
                return true;
        } else if (name.substr(0, 7) == "wayland") {
            if (waylandReachable)
                return true;
        } else if (!name.empty()) {
            // offscreen, minimal, vnc, eglfs, linuxfb, ...: no window system to find.
            return true;
        }
    }
    return false;
}

std::string DisplaySetting::describe() const
{
    std::string text;
    // label: "NAME=" for a variable, "-option " for an option.
    const auto add = [&text](const char *label, const std::string &value) {
        if (!value.empty())
            text += (text.empty() ? "" : ", ") + (label + value);
    };
    const std::string platformOption = optionValue(arguments, "platform");
    const std::string displayOption = optionValue(arguments, "display");
    add(platformOption.empty() ? "QT_QPA_PLATFORM=" : "-platform ", requestedPlatform());
    add("WAYLAND_DISPLAY=", variable("WAYLAND_DISPLAY"));
    add(displayOption.empty() ? "DISPLAY=" : "-display ",
        displayOption.empty() ? variable("DISPLAY") : displayOption);
    return text.empty() ? "none named" : text;
}

DisplaySetting processDisplaySetting(int argc, const char *const *argv)
{
    DisplaySetting setting;
    setting.variable = [](const char *name) {
        const char *value = std::getenv(name);
        return std::string(value ? value : "");
    };
    setting.exists = [](const std::string &path) {
        std::error_code error;
        return std::filesystem::exists(path, error);
    };
    for (int i = 1; i < argc; ++i)
        setting.arguments.emplace_back(argv[i]);
    return setting;
}

std::string noDisplayMessage()
{
    return "no display found: set DISPLAY or WAYLAND_DISPLAY, or QT_QPA_PLATFORM";
}

std::string displayNotOpenedMessage(const DisplaySetting &setting)
{
    return "cannot open the display (" + setting.describe()
        + "): set DISPLAY or WAYLAND_DISPLAY to one that answers, or QT_QPA_PLATFORM";
}

std::string tooFewColoursMessage(int depth)
{
    return "the display has too few colours: " + std::to_string(depth)
        + " bits per pixel, and the table needs at least " + std::to_string(kLeastDisplayDepth);
}
