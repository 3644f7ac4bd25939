#pragma once

#include <functional>
#include <string>
#include <vector>

// Where the game's window would go, judged before the toolkit starts: the toolkit ends the
// program with an abort and a core file when it finds no display, and the player should read one
// plain line instead. Only the environment and the command line are read; nothing is opened.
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
    // What names the display, for a message: "DISPLAY=:0, QT_QPA_PLATFORM=xcb".
    std::string describe() const;
};

// The setting of this process.
DisplaySetting processDisplaySetting(int argc, const char *const *argv);

// The lines the game prints before it ends with status 1, without the program's name.
std::string noDisplayMessage();
std::string displayNotOpenedMessage(const DisplaySetting &setting);
std::string tooFewColoursMessage(int depth);

// The fewest bits per pixel the table is drawn with; on fewer the window would stay blank.
inline constexpr int kLeastDisplayDepth = 15;
