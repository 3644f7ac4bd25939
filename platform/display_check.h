#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Where the game's window would go, judged before the toolkit starts: the toolkit ends the
// program with an abort and a core file when it finds no display, and the player should read one
// plain line instead. Only the environment and the command line are read; nothing is opened.
// Plain C++, no Qt: what the window systems ask of the process differs by system and is in
// display_check_unix.cpp and display_check_win.cpp.
struct DisplaySetting {
    // The value of an environment variable, empty when it is not set.
    std::function<std::string(const char *name)> variable;
    // Whether a file (a Wayland compositor's socket) exists.
    std::function<bool(const std::string &path)> exists;
    // The command line without the program's name.
    std::vector<std::string> arguments;

    // The platform asked for with -platform or QT_QPA_PLATFORM, empty when none is.
    std::string requestedPlatform() const;
    // True when a window can be put somewhere: a platform that needs no window system was asked
    // for (offscreen, minimal, vnc, ...), or X11's display or a Wayland compositor is named for
    // the platform the toolkit would use.
    bool displayNamed() const;
    // True when QT_SCALE_FACTOR is a number that is not above 0 (0, -1, nan): the toolkit would
    // make the window no size at all, never show it and idle for ever. Text that is no number
    // is left to the toolkit, which ignores it.
    bool scaleFactorUnusable() const;
    // What names the display, for a message: "DISPLAY=:0, QT_QPA_PLATFORM=xcb". Each value is
    // cut to a few dozen characters.
    std::string describe() const;
};

// The setting of this process.
DisplaySetting processDisplaySetting(int argc, const char *const *argv);

// Readies the process for this system's window system before the toolkit starts, and returns
// the line to refuse with, empty when the game may go on. On X11 and Wayland a display must be
// named, and a missing session bus is marked as absent so that the toolkit starts none of its
// own; Windows always has its desktop.
std::string prepareWindowSystem(const DisplaySetting &setting);

// The lines the game prints before it ends with status 1, without the program's name.
std::string noDisplayMessage();
std::string displayNotOpenedMessage(const DisplaySetting &setting);
std::string scaleFactorMessage(const DisplaySetting &setting);
std::string tooFewColoursMessage(int depth);
// The line for the toolkit's fatal message while it opens the display. When every platform
// asked for is missing from the plugins that the message lists, the line names them and the
// ones there are; any other failure is a display that did not open.
std::string platformFailedMessage(const DisplaySetting &setting, std::string_view toolkitMessage);

// A value as a message shows it: at most kShownLength bytes, cut at a whole character, then "...".
std::string shortened(std::string_view value);
inline constexpr std::size_t kShownLength = 60;

// The fewest bits per pixel the table is drawn with; on fewer the window would stay blank.
inline constexpr int kLeastDisplayDepth = 15;
