// The real table window, shown as the game shows it, timed by the probe. A click plays a
// fitting card of the player's onto the left pile, as in the middle of a round.
#include "card_table.h"

#include "picture_paths.h"
#include "probe.h"
#include "table_window.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include <QApplication>
#include <QIcon>

int main(int argc, char *argv[])
{
    markStep("main");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("FLUMO"));
    // As the game starts: the application's icon first, which the window then shows.
    QApplication::setWindowIcon(QIcon(flumo::pictures::windowIcon()));
    markStep("app");
    TableWindowSetup setup;
    setup.built = markStep;
    TableWindow window(setup);
    // The fonts of the first screen, opened here rather than in its paint so that the breakdown
    // shows them apart; the start does the same work either way.
    resolveFonts(&window);
    markStep("fonts");
    window.show();
    markStep("show");

    CardTable &table = window.cardTable();
    StartupProbe probe(&window, [&] {
        // As in play: the spit that put cards on the centre piles has hidden the Spit button.
        window.setSpitButtonVisible(false);
        // A 7 on the left pile and an 8 in the player's first column.
        std::string line = withField(table.notation(), "left", "7h");
        std::string blue = fieldOf(line, "blue");
        blue.replace(0, blue.find('/'), "8c");
        if (table.setUp(withField(line, "blue", blue))) {
            std::fprintf(stderr, "startup_table: the table cannot be laid out\n");
            std::exit(1);
        }
        return window.findChild<QWidget *>(QStringLiteral("BlueImage_0"));
    });
    return QApplication::exec();
}
