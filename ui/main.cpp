#include "table_window.h"

#include "display_check.h"
#include "picture_paths.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <QApplication>
#include <QIcon>
#include <QScreen>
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

// Prints why the game cannot open its window; the game then ends with status 1.
int refuse(const std::string &why)
{
    std::fprintf(stderr, "flumo: %s\n", why.c_str());
    return 1;
}

// While the toolkit opens the display its messages are held back. Where it cannot open one, it
// ends with a fatal message and an abort (and a core file): the player reads one line of ours
// instead, which names an unknown platform plugin as the toolkit's message does, and the status
// is 1.
struct HeldMessage {
    QtMsgType type;
    std::string category;
    QString text;
};
std::vector<HeldMessage> heldMessages;
const DisplaySetting *openingDisplay = nullptr;

void holdWhileOpening(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtFatalMsg) {
        refuse(platformFailedMessage(*openingDisplay, text.toStdString()));
        std::fflush(stderr);
        // The application is half made: nothing of it is worth tidying, and the game has
        // nothing to save.
        std::_Exit(1);
    }
    heldMessages.push_back({type, context.category ? context.category : "", text});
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

    const DisplaySetting display = processDisplaySetting(argc, argv);
    if (const std::string why = prepareWindowSystem(display); !why.empty())
        return refuse(why);
    if (display.scaleFactorUnusable())
        return refuse(scaleFactorMessage(display));
    openingDisplay = &display;
    const QtMessageHandler previousHandler = qInstallMessageHandler(holdWhileOpening);
    QApplication app(argc, argv);
    qInstallMessageHandler(previousHandler);
    // On too few colours the toolkit paints nothing: the window would stay blank. The player
    // reads our line alone.
    if (const QScreen *screen = QGuiApplication::primaryScreen();
        screen && screen->depth() < kLeastDisplayDepth)
        return refuse(tooFewColoursMessage(screen->depth()));
    for (const HeldMessage &message : heldMessages)
        qt_message_output(message.type,
                          QMessageLogContext(nullptr, 0, nullptr, message.category.c_str()),
                          message.text);
    heldMessages.clear();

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
