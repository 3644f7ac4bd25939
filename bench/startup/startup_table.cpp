// The real table window, shown as the game shows it, timed by the probe. A click plays a
// fitting card of the player's onto the left pile, as in the middle of a round.
#include "card_table.h"

#include "picture_paths.h"
#include "probe.h"
#include "sources.h"
#include "table_window.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include <QApplication>
#include <QIcon>

namespace {

// Every run deals the same table, shuffled as the game shuffles, from the same time of day: one
// whose deal leaves the player's draw pile a card for the click to play.
class BenchTimeOfDay final : public TimeOfDay {
public:
    double secondsSinceMidnight() const override { return 45296.25; }
};

} // namespace

int main(int argc, char *argv[])
{
    markStep("main");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("FLUMO"));
    // As the game starts: the application's icon first, which the window then shows.
    QApplication::setWindowIcon(QIcon(flumo::pictures::windowIcon()));
    markStep("app");
    const BenchTimeOfDay timeOfDay;
    TableWindowSetup setup;
    setup.timeOfDay = &timeOfDay;
    setup.built = markStep;
    TableWindow window(setup);
    // The fonts of the first screen, opened here rather than in its paint so that the breakdown
    // shows them apart; the start does the same work either way.
    resolveFonts(&window);
    markStep("fonts");
    window.show();
    markStep("show");

    // The table before each click, laid out at the first click, after the first paint, so that
    // the first paint shows the table as the game deals it: as in play, a spit has put cards on
    // the centre piles and hidden the Spit button, and the player's first column holds a card
    // that fits the left pile, swapped in from the player's draw pile so that every card stays
    // where one is.
    CardTable &table = window.cardTable();
    const auto arrange = [&table] {
        table.SpitCards();
        const std::string line = table.notation();
        std::string blue = fieldOf(line, "blue");
        std::string deck = fieldOf(line, "bluedeck");
        const std::string front = blue.substr(0, blue.find('/'));
        for (std::size_t at = 0; front.size() == 2 && at + 1 < deck.size(); at += 2) {
            const Card card = table.BlueDeck()[int(at / 2)];
            if (cardText(card) != deck.substr(at, 2) || !fits(card, table.LeftCard()))
                continue;
            deck.replace(at, 2, front);
            blue.replace(0, 2, cardText(card));
            return withField(withField(line, "blue", blue), "bluedeck", deck);
        }
        std::fprintf(stderr,
                     "startup_table: no card of the player's draw pile fits the left pile\n");
        std::exit(1);
    };
    std::string arranged;
    StartupProbe probe(&window, [&] {
        if (arranged.empty())
            arranged = arrange();
        if (table.setUp(arranged)) {
            std::fprintf(stderr, "startup_table: the table cannot be laid out\n");
            std::exit(1);
        }
        return window.findChild<QWidget *>(QStringLiteral("BlueImage_0"));
    });
    return QApplication::exec();
}
