#include "display_check.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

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

// The names of a list of platforms to try in turn, each with its options after a colon:
// "wayland;xcb:nograb" holds wayland and xcb.
std::vector<std::string_view> platformNames(std::string_view list)
{
    std::vector<std::string_view> names;
    while (!list.empty()) {
        const std::string_view entry = list.substr(0, list.find(';'));
        list.remove_prefix(std::min(list.size(), entry.size() + 1));
        const std::string_view name = entry.substr(0, entry.find(':'));
        if (!name.empty())
            names.push_back(name);
    }
    return names;
}

// The plugins that the toolkit's fatal message lists: "Available platform plugins are: xcb,
// offscreen." on a line of its own. Empty when it lists none.
std::vector<std::string_view> listedPlugins(std::string_view message)
{
    constexpr std::string_view kHeading = "Available platform plugins are: ";
    const std::size_t start = message.find(kHeading);
    if (start == std::string_view::npos)
        return {};
    std::string_view list = message.substr(start + kHeading.size());
    list = list.substr(0, list.find('\n'));
    if (!list.empty() && list.back() == '.')
        list.remove_suffix(1);
    std::vector<std::string_view> plugins;
    while (!list.empty()) {
        const std::string_view plugin = list.substr(0, list.find(", "));
        list.remove_prefix(std::min(list.size(), plugin.size() + 2));
        if (!plugin.empty())
            plugins.push_back(plugin);
    }
    return plugins;
}

} // namespace

std::string shortened(std::string_view value)
{
    if (value.size() <= kShownLength)
        return std::string(value);
    std::size_t end = kShownLength;
    // A byte 10xxxxxx continues a UTF-8 character: cut before the character it belongs to.
    while (end > 0 && (static_cast<unsigned char>(value[end]) & 0xC0) == 0x80)
        --end;
    return std::string(value.substr(0, end)) + "...";
}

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
    for (const std::string_view name : platformNames(platform)) {
        if (name == "xcb") {
            if (!xDisplay.empty())
                return true;
        } else if (name.substr(0, 7) == "wayland") {
            if (waylandReachable)
                return true;
        } else {
            // offscreen, minimal, vnc, eglfs, linuxfb, ...: no window system to find.
            return true;
        }
    }
    return false;
}

bool DisplaySetting::scaleFactorUnusable() const
{
    // Read as the toolkit reads it: a number in the C locale, blanks around it allowed.
    const std::string text = variable("QT_SCALE_FACTOR");
    const std::size_t first = text.find_first_not_of(" \t\n\r\f\v");
    if (first == std::string::npos)
        return false;
    const std::string number = text.substr(first, text.find_last_not_of(" \t\n\r\f\v") + 1 - first);
    char *end = nullptr;
    const double factor = std::strtod(number.c_str(), &end);
    if (end != number.c_str() + number.size())
        return false;
    return !(std::isfinite(factor) && factor > 0);
}

std::string DisplaySetting::describe() const
{
    std::string text;
    // label: "NAME=" for a variable, "-option " for an option.
    const auto add = [&text](const char *label, const std::string &value) {
        if (!value.empty())
            text += (text.empty() ? "" : ", ") + (label + shortened(value));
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

std::string scaleFactorMessage(const DisplaySetting &setting)
{
    return "QT_SCALE_FACTOR=" + shortened(setting.variable("QT_SCALE_FACTOR"))
        + " would make the table no size at all: set it above 0, such as 1 or 1.5, or unset it";
}

std::string platformFailedMessage(const DisplaySetting &setting, std::string_view toolkitMessage)
{
    const std::string platform = setting.requestedPlatform();
    const std::vector<std::string_view> asked = platformNames(platform);
    const std::vector<std::string_view> there = listedPlugins(toolkitMessage);
    const auto isThere = [&there](std::string_view name) {
        return std::find(there.begin(), there.end(), name) != there.end();
    };
    if (asked.empty() || there.empty() || std::any_of(asked.begin(), asked.end(), isThere))
        return displayNotOpenedMessage(setting);
    std::string names;
    for (const std::string_view name : asked)
        names += (names.empty() ? "\"" : ", \"") + shortened(name) + "\"";
    std::string plugins;
    for (const std::string_view plugin : there)
        plugins += (plugins.empty() ? "" : ", ") + std::string(plugin);
    return std::string(asked.size() == 1 ? "unknown platform plugin " : "unknown platform plugins ")
        + names + " (" + setting.describe() + "); available platform plugins are: " + plugins;
}

std::string tooFewColoursMessage(int depth)
{
    return "the display has too few colours: " + std::to_string(depth)
        + " bits per pixel, and the table needs at least " + std::to_string(kLeastDisplayDepth);
}
