// Records the golden games: random play on the engine as it is, each event with what the window
// showed after it. The recording is committed; golden_trace_test plays every game again.
//   golden_record FOLDER [GAMES [PER_FILE]]
#include "golden_play.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::cerr << "usage: golden_record FOLDER [GAMES [PER_FILE]]\n";
        return 2;
    }
    const std::string folder = argv[1];
    const int games = argc > 2 ? std::atoi(argv[2]) : 1000;
    const int perFile = argc > 3 ? std::atoi(argv[3]) : 100;
    if (games < 1 || perFile < 1) {
        std::cerr << "golden_record: the numbers of games must be positive\n";
        return 2;
    }
    long events = 0;
    std::ofstream out;
    for (int number = 0; number < games; ++number) {
        if (number % perFile == 0) {
            char name[32];
            std::snprintf(name, sizeof name, "games_%03d.txt", number / perFile);
            out.close();
            out.open(folder + "/" + name, std::ios::binary);
            if (!out) {
                std::cerr << "golden_record: cannot write " << folder << "/" << name << "\n";
                return 1;
            }
        }
        GoldenGame game(number);
        out << goldenHeader(number, game.clock()) << '\n';
        for (std::string event = game.chooseEvent(); !event.empty(); event = game.chooseEvent())
            out << game.play(event) << '\n';
        events += game.events();
    }
    out.close();
    if (!out) {
        std::cerr << "golden_record: writing failed\n";
        return 1;
    }
    std::cout << games << " games, " << events << " events\n";
    return 0;
}
