#include "table_window.h"

#include "picture_paths.h"

#include <QApplication>
#include <QIcon>
#include <QtGlobal>

int main(int argc, char *argv[])
{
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
    QApplication::setWindowIcon(QIcon(flumo::pictures::windowIcon()));

    TableWindow window;
    window.show();
    return QApplication::exec();
}
