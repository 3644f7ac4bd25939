#include "table_window.h"

#include "picture_paths.h"

#include <cstdio>
#include <cstring>

#include <QApplication>
#include <QIcon>
#include <QtGlobal>

namespace {

constexpr char kUsage[] = "Usage: flumo [--help] [--version]\n"
                          "FLUMO, a real-time card game of the Spit family: open the table and "
                          "play.\n"
                          "\n"
                          "  --help     show this help and exit\n"
                          "  --version  show the version and exit\n"
                          "\n"
                          "Qt's own options (-platform, -style, ...) are accepted; any other "
                          "argument is ignored.\n";

// Prints the text and tells whether it reached standard output whole.
int printAndExit(const char *text)
{
    std::fputs(text, stdout);
    return std::fflush(stdout) == 0 && std::ferror(stdout) == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[])
{
    // The two conventional options are read before the application exists, so that they need no
    // display. Any other argument is left to Qt or ignored: a launcher may pass anything.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0)
            return printAndExit("FLUMO " FLUMO_VERSION_TEXT "\n");
        if (std::strcmp(argv[i], "--help") == 0)
            return printAndExit(kUsage);
    }

#if !defined(Q_OS_WIN) && !defined(Q_OS_MACOS)
    // With no session bus to talk to, the toolkit would start one of its own (dbus-launch) and
    // leave it running after the game; the game starts nothing and leaves nothing behind. An
    // address that names no transport tells it there is no bus. Inside a desktop session the
    // address is set and accessibility reaches the bus as usual.
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
#endif
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("FLUMO"));
    // The desktop entry's name, which is Wayland's app id, so that the launcher and the task
    // switcher find our entry and its icon. On X11 the window class is the application name,
    // FLUMO, which the entry names as its StartupWMClass.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.flumogame.flumo"));
    QApplication::setWindowIcon(QIcon(flumo::pictures::windowIcon()));

    TableWindow window;
    window.show();
    return QApplication::exec();
}
