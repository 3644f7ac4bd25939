#include "table_window.h"

#include "picture_paths.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("FLUMO"));
    QApplication::setWindowIcon(QIcon(flumo::pictures::windowIcon()));

    TableWindow window;
    window.show();
    return QApplication::exec();
}
