// Draws the game's windows without a screen, so a developer can look at them: the table after the
// first deal, after a few plays, and the help window and About box, each as a PNG file.
// With --screenshots it draws only the two tables, at double density, as the screenshots the
// software centre shows. With --check-screen FILE it reads a screenshot of the running game
// instead: it says which cards the table there shows and fails when no table with the game's own
// card pictures is on it. Each table drawn is followed by its line ("the table: red=...").
// For the checks that play the game on a display: --geometry prints where each named element
// lies on the table (--geometry about: on the About box), and --fits CARD TOP says whether a card
// fits a centre pile showing TOP, both as the game itself has them. --help prints the usage; a
// wrong command line is refused with status 2 before Qt starts, so neither needs a display.
#include "about_box.h"
#include "card_names.h"
#include "card_table.h"
#include "help_window.h"
#include "screen_check.h"
#include "sources.h"
#include "system_info.h"
#include "table_window.h"

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

namespace {

// The same table every run: the shuffle's numbers come from a fixed little sequence.
class SnapshotRandom final : public RandomSource {
public:
    void seed(float) override { next_ = 0; }
    double next() override
    {
        next_ = (next_ * 37 + 11) % 101;
        return next_ / 101.0;
    }

private:
    int next_ = 0;
};

class NoonTime final : public TimeOfDay {
public:
    double secondsSinceMidnight() const override { return 12 * 3600.0; }
};

bool save(QWidget &widget, const QDir &folder, const QString &name)
{
    const QString path = folder.filePath(name);
    const bool saved = widget.grab().save(path);
    std::printf("%s %s\n", saved ? "wrote" : "could not write", qPrintable(path));
    return saved;
}

// A picture of the table, with the line of the table it shows.
bool saveTable(TableWindow &window, const QDir &folder, const QString &name)
{
    const bool saved = save(window, folder, name);
    std::printf("  the table: %s\n", window.cardTable().notation().c_str());
    return saved;
}

void click(QWidget *widget)
{
    const QPointF centre = QRectF(widget->rect()).center();
    QMouseEvent press(QEvent::MouseButtonPress, centre, widget->mapToGlobal(centre), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, centre, widget->mapToGlobal(centre),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    QCoreApplication::sendEvent(widget, &release);
}

// The player's first front card that the table would take, or -1.
int fittingFrontSlot(const CardTable &table)
{
    for (int slot = 0; slot < CardTable::kFrontSlots; ++slot) {
        const Card card = table.BlueLayout()[slot];
        if (fits(card, table.LeftCard()) || fits(card, table.RightCard()))
            return slot;
    }
    return -1;
}

int checkScreenshot(const char *path)
{
    const QImage shot(QString::fromLocal8Bit(path));
    if (shot.isNull()) {
        std::fprintf(stderr, "table_snapshot: cannot read the picture %s\n", path);
        return 2;
    }
    const ScreenCheck check = checkScreen(shot);
    std::printf("%s\n%s\n", qPrintable(check.describe()),
                check.passed() ? "the screen shows the table with the game's cards"
                               : "FAIL: the screen does not show the table with the game's cards");
    return check.passed() ? 0 : 1;
}

// Every named element of a window's part, one a line: "SpitACard 8 228 425 17", in the part's
// pixels; the first line is the part itself, under the name given.
void printElements(const QWidget &part, const char *name)
{
    std::printf("%s 0 0 %d %d\n", name, part.width(), part.height());
    for (const QWidget *element : part.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (element->objectName().isEmpty())
            continue;
        const QRect at = element->geometry();
        std::printf("%s %d %d %d %d\n", qPrintable(element->objectName()), at.x(), at.y(),
                    at.width(), at.height());
    }
}

int printGeometry(TableWindow &window)
{
    const auto *table = window.findChild<QWidget *>(QStringLiteral("table"));
    if (!table) {
        std::fprintf(stderr, "table_snapshot: the window has no table\n");
        return 1;
    }
    printElements(*table, "table");
    return 0;
}

// The card of that name as the screen check names it ("seven of hearts"), or no card.
Card cardNamed(const char *name)
{
    const QString wanted = QString::fromLocal8Bit(name);
    for (int rank = Card::kAce; rank <= Card::kKing; ++rank)
        for (Suit suit : {Suit::Diamonds, Suit::Hearts, Suit::Clubs, Suit::Spades})
            if (cardName(FaceIndex(rank, static_cast<int>(suit))) == wanted)
                return Card(rank, suit);
    return {};
}

// 0 when the card fits a centre pile showing top, 1 when not, 2 when a name is no card's.
int printFits(const char *cardText, const char *topText)
{
    const Card card = cardNamed(cardText);
    const Card top = cardNamed(topText);
    if (!card.isCard()) {
        std::fprintf(stderr, "table_snapshot: no card is named \"%s\"\n", cardText);
        return 2;
    }
    const bool fit = fits(card, top);
    std::printf("%s %s on %s\n", cardText, fit ? "fits" : "does not fit", topText);
    return fit ? 0 : 1;
}

constexpr const char *kUsage =
    "usage: table_snapshot [FOLDER]                  draw the table, help and About into FOLDER\n"
    "       table_snapshot --screenshots [FOLDER]    draw the two screenshots of the table\n"
    "       table_snapshot --check-screen SCREENSHOT.png\n"
    "                                                read the cards off a screenshot of the game\n"
    "       table_snapshot --geometry [about]        where each element of the table (or of the\n"
    "                                                About box) lies\n"
    "       table_snapshot --fits CARD TOP           whether CARD fits a pile showing TOP\n"
    "       table_snapshot --help                    this text\n"
    "FOLDER is snapshots/ beside the program when not given.\n";

enum class Mode { Draw, Screenshots, CheckScreen, Geometry, AboutGeometry, Fits, Help };

// What the command line asks for, with its arguments (nullptr where none was given).
struct Command {
    Mode mode = Mode::Draw;
    const char *first = nullptr;
    const char *second = nullptr;
};

// Says in one line what is wrong with the command line, then how it is used.
std::nullopt_t refuse(const std::string &fault)
{
    std::fprintf(stderr, "table_snapshot: %s\n%s", fault.c_str(), kUsage);
    return std::nullopt;
}

std::optional<Command> readCommandLine(int argc, char *argv[])
{
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const auto extra = [&](std::size_t used) -> std::optional<std::string> {
        if (arguments.size() <= used)
            return std::nullopt;
        const std::string argument(arguments[used]);
        if (argument.starts_with('-'))
            return "no option is called \"" + argument + "\" here";
        return "one argument too many: \"" + argument + "\"";
    };
    Command command;
    if (arguments.empty())
        return command;
    const std::string_view option = arguments[0];
    std::size_t used = 1;
    if (option == "--help" || option == "-h") {
        command.mode = Mode::Help;
    } else if (option == "--fits") {
        if (arguments.size() < 3)
            return refuse("--fits needs a card and the top card of a pile");
        command = {Mode::Fits, argv[2], argv[3]};
        used = 3;
    } else if (option == "--check-screen") {
        if (arguments.size() < 2)
            return refuse("--check-screen needs the screenshot to read");
        command = {Mode::CheckScreen, argv[2], nullptr};
        used = 2;
    } else if (option == "--geometry") {
        command.mode = Mode::Geometry;
        if (arguments.size() > 1 && arguments[1] == "about") {
            command.mode = Mode::AboutGeometry;
            used = 2;
        }
    } else if (option == "--screenshots") {
        command.mode = Mode::Screenshots;
        if (arguments.size() > 1 && !arguments[1].starts_with('-')) {
            command.first = argv[2];
            used = 2;
        }
    } else if (!option.starts_with('-')) {
        command.first = argv[1];
    } else {
        return refuse("no option is called \"" + std::string(option) + "\"");
    }
    if (const std::optional<std::string> fault = extra(used))
        return refuse(*fault);
    return command;
}

} // namespace

int main(int argc, char *argv[])
{
    // The command line is read before Qt starts, so that asking for the usage or giving a wrong
    // argument needs no display and draws nothing.
    const std::optional<Command> command = readCommandLine(argc, argv);
    if (!command)
        return 2;
    switch (command->mode) {
    case Mode::Help:
        std::fputs(kUsage, stdout);
        return 0;
    case Mode::Fits:
        return printFits(command->first, command->second);
    case Mode::AboutGeometry: {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        AboutBox about(makeSystemInfoPlatform());
        about.show();
        printElements(about, "about");
        return 0;
    }
    case Mode::CheckScreen: {
        // The card pictures are read from the program's resources; no screen is needed.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        return checkScreenshot(command->first);
    }
    case Mode::Geometry:
    case Mode::Screenshots:
    case Mode::Draw:
        break;
    }
    const bool geometry = command->mode == Mode::Geometry;
    const bool screenshots = command->mode == Mode::Screenshots;
    if (geometry && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (screenshots) {
        // The table is 574 pixels wide, smaller than software centres like their screenshots;
        // drawn at twice the density it shows the sharper pictures rather than blurred ones.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        if (qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR"))
            qputenv("QT_SCALE_FACTOR", "2");
    }
    QApplication app(argc, argv);
    const QDir folder(command->first
                          ? QString::fromLocal8Bit(command->first)
                          : QCoreApplication::applicationDirPath() + QStringLiteral("/snapshots"));
    if (!geometry)
        QDir().mkpath(folder.path());

    SnapshotRandom random;
    NoonTime noon;
    TableWindowSetup setup;
    setup.random = &random;
    setup.timeOfDay = &noon;
    setup.endProgram = [] {
    };
    TableWindow window(setup);
    window.show();
    if (geometry)
        return printGeometry(window);
    bool ok =
        saveTable(window, folder,
                  screenshots ? QStringLiteral("table.png") : QStringLiteral("table_deal.png"));

    // A few plays through the window's own elements: a spit, the player's card if one fits,
    // then the computer's tick (skipped once after the spit) twice.
    window.findChild<QAbstractButton *>(QStringLiteral("SpitACard"))->click();
    for (int round = 0; round < 3; ++round) {
        const int slot = fittingFrontSlot(window.cardTable());
        if (slot < 0)
            break;
        click(window.findChild<QWidget *>(QStringLiteral("BlueImage_%1").arg(slot)));
    }
    window.cardTable().ComputerMove();
    window.cardTable().ComputerMove();
    window.setTimerEnabled(TableTimer::Timer1, false);
    window.setTimerEnabled(TableTimer::Timer2, false);
    ok = saveTable(window, folder,
                   screenshots ? QStringLiteral("play.png") : QStringLiteral("table_play.png"))
        && ok;
    if (screenshots)
        return ok ? 0 : 1;

    // Enlarged, the window uncovers the labels that lie beyond the table.
    window.resize(720, 500);
    ok = save(window, folder, QStringLiteral("table_enlarged.png")) && ok;

    HelpWindow help;
    help.show();
    ok = save(help, folder, QStringLiteral("help.png")) && ok;

    AboutBox about(makeSystemInfoPlatform());
    about.show();
    ok = save(about, folder, QStringLiteral("about.png")) && ok;
    return ok ? 0 : 1;
}
