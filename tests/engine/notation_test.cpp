#include "table_fixture.h"

#include <cstdint>
#include <optional>
#include <random>
#include <sstream>
#include <string>

namespace {

// What the window shows of the table itself: the slots, the centre pictures, the counters and
// the draw-pile stacks.
std::string tableShown(const RecordingDisplay &d)
{
    std::ostringstream out;
    out << "red";
    for (const Face face : d.redImage)
        out << ' ' << face;
    out << " blue";
    for (const Face face : d.blueImage)
        out << ' ' << face;
    out << " centre " << d.leftImage << ' ' << d.rightImage << " counters " << d.leftCount << ' '
        << d.rightCount << " stacks " << d.redPile.shown << '/' << d.redPile.dealt << ' '
        << d.bluePile.shown << '/' << d.bluePile.dealt;
    return out.str();
}

// What two tables hold, compared through the table's own accessors rather than through their
// lines, so that a line that leaves something out cannot hide it: the names of the parts that
// differ ("left top"), "" when none.
std::string heldDifferences(const CardTable &a, const CardTable &b)
{
    std::string names;
    const auto differ = [&names](const std::string &name, bool same) {
        if (!same)
            names += (names.empty() ? "" : " ") + name;
    };
    for (const Side side : {Side::Red, Side::Blue}) {
        const std::string name = side == Side::Red ? "red" : "blue";
        bool sameSlots = true;
        for (int slot = 0; slot < CardTable::kSlots; ++slot)
            sameSlots = sameSlots && a.layout(side)[slot] == b.layout(side)[slot];
        differ(name, sameSlots);
        const DrawPile &x = a.deck(side);
        const DrawPile &y = b.deck(side);
        bool sameCards = x.size() == y.size();
        for (int i = 0; sameCards && i < x.size(); ++i)
            sameCards = x[i] == y[i];
        differ(name + "deck", sameCards);
        differ(name + "backs",
               x.shownBacks() == y.shownBacks() && x.dealtBacks() == y.dealtBacks());
    }
    for (const Pile pile : {Pile::Left, Pile::Right}) {
        const std::string name = pile == Pile::Left ? "left" : "right";
        const CentrePile &x = a.centrePile(pile);
        const CentrePile &y = b.centrePile(pile);
        differ(name + " top", x.top() == y.top());
        differ(name + " count", x.count() == y.count());
        bool sameHistory = x.historySize() == y.historySize();
        for (int i = 0; sameHistory && i < x.historySize(); ++i)
            sameHistory = x.history(i) == y.history(i);
        differ(name + " history", sameHistory);
    }
    differ("me", a.MeCount() == b.MeCount());
    differ("you", a.YouCount() == b.YouCount());
    differ("level", a.Level() == b.Level());
    differ("turn", a.TurnStatus() == b.TurnStatus());
    differ("skip", a.SkipNextMove() == b.SkipNextMove());
    return names;
}

// The line of a table, laid out again on a table of its own.
struct LaidOutAgain {
    RecordingDisplay display;
    ScriptedRandom random;
    FixedTimeOfDay clock;
    CardTable table {display, random, clock};
};

// Random play as a player and the window's timers make it: the program starts, then clicks on
// the player's slots (mostly on a card that fits, when one does), spits, ticks of both timers and
// now and then Game > Deal, until "Game Over".
class RandomPlay {
public:
    explicit RandomPlay(std::uint32_t seed) : choices_(seed)
    {
        clock_.seconds = 3600.0 + seed * 7.25;
        table_.StartGame();
    }

    const CardTable &table() const { return table_; }
    const RecordingDisplay &display() const { return display_; }
    bool over() const { return display_.ended; }
    const std::string &lastEvent() const { return lastEvent_; }

    void playEvent()
    {
        const unsigned roll = below(100);
        if (roll < 40) {
            int slot = static_cast<int>(below(CardTable::kSlots));
            for (int front = 0; front < CardTable::kFrontSlots && below(4) != 0; ++front) {
                const Card c = table_.BlueLayout()[front];
                if (fits(c, table_.LeftCard()) || fits(c, table_.RightCard()))
                    slot = front;
            }
            lastEvent_ = "PlayBlueCard(" + std::to_string(slot) + ")";
            table_.PlayBlueCard(slot);
        } else if (roll < 55) {
            lastEvent_ = "SpitCards";
            table_.SpitCards();
        } else if (roll < 75) {
            lastEvent_ = "ComputerMove";
            table_.ComputerMove();
        } else if (roll < 99) {
            lastEvent_ = "WatchTable";
            table_.WatchTable();
        } else {
            lastEvent_ = "NewGame";
            table_.NewGame();
        }
    }

private:
    unsigned below(unsigned n) { return static_cast<unsigned>(choices_() % n); }

    std::mt19937 choices_;
    RecordingDisplay display_;
    GameRandom random_;
    FixedTimeOfDay clock_;
    CardTable table_ {display_, random_, clock_};
    std::string lastEvent_ = "StartGame";
};

} // namespace

// Every table that play reaches is written whole by its line: laid out again from the line, a
// table writes the same line, and its window shows the same cards, counters and stacks.
TEST(TableNotation, TablesReachedByPlayComeBackFromTheirLine)
{
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        RandomPlay play(seed);
        for (int event = 0; event < 1500; ++event) {
            if (event > 0)
                play.playEvent();
            const std::string line = play.table().notation();
            SCOPED_TRACE(testing::Message() << "game " << seed << ", event " << event << " ("
                                            << play.lastEvent() << "): " << line);
            LaidOutAgain again;
            const std::optional<NotationError> error = again.table.setUp(line);
            ASSERT_FALSE(error) << "at " << error->position << ": " << error->reason;
            ASSERT_EQ(again.table.notation(), line);
            ASSERT_EQ(heldDifferences(again.table, play.table()), "");
            // After "Game Over" the centre pictures and counters keep what the last round showed.
            if (!play.over()) {
                ASSERT_EQ(tableShown(again.display), tableShown(play.display()));
            }
            if (play.over())
                break;
        }
    }
}

// The states that play reaches only now and then, each made by the rule that makes it, come back
// from their line whole: the end of the game, where both piles show no card over their
// histories, and a pile of one card turned over, which records its card a second time.
TEST(TableNotation, RareStatesComeBackFromTheirLine)
{
    struct Case {
        const char *name;
        const char *line;
        void (CardTable::*operation)();
        const char *left, *right; // the piles' fields afterwards
        bool over;
    };
    const Case cases[] = {
        // The computer has cleared its front row and holds nothing; it takes the empty left pile.
        {"Game Over", "blue=Qh/-/-/-/- bluedeck=3s4s left=7h right=8c9d counts=0,2 level=7",
         &CardTable::WatchTable, "-:7h", "-:8c9d", true},
        // Only the player's draw pile holds cards: the left pile of one card is turned over.
        {"a pile of one card turned over",
         "red=Kd/-/-/-/- blue=Qh/-/-/-/- bluedeck=3s4s left=7h "
         "right=8c counts=1,1 level=7",
         &CardTable::SpitCards, "7h7h", "8c3s", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LaidOutAgain played;
        const std::optional<NotationError> laid = played.table.setUp(c.line);
        ASSERT_FALSE(laid) << "at " << laid->position << ": " << laid->reason;

        (played.table.*c.operation)();

        ASSERT_EQ(played.display.ended, c.over);
        const std::string line = played.table.notation();
        SCOPED_TRACE(line);
        EXPECT_EQ(fieldOf(line, "left"), c.left);
        EXPECT_EQ(fieldOf(line, "right"), c.right);
        LaidOutAgain again;
        const std::optional<NotationError> error = again.table.setUp(line);
        ASSERT_FALSE(error) << "at " << error->position << ": " << error->reason;
        EXPECT_EQ(again.table.notation(), line);
        EXPECT_EQ(heldDifferences(again.table, played.table), "");
    }
}

// The line of a table comes back exactly, every field in its one written form.
TEST(TableNotation, LinesComeBackAsWritten)
{
    const char *const lines[] = {
        "red=-/-/-/-/- blue=-/-/-/-/- reddeck=- bluedeck=- redbacks=0/0 bluebacks=0/0 left=- "
        "right=- counts=0,0 me=0 you=0 level=0 turn=unset skip=0",
        "red=Kh/2c5d/As--Qd/-/--------9s blue=7h/8c/-/--3h/4h5h6h8h9h reddeck=JcTc9c "
        "bluedeck=2s redbacks=20/26 bluebacks=26/26 left=6s7d right=Kd counts=3,1 me=26 you=26 "
        "level=7 turn=move skip=1",
        // After a round: the piles show no card over their histories.
        "red=-/-/-/-/- blue=Qh/-/-/-/- reddeck=- bluedeck=- redbacks=0/12 bluebacks=1/40 "
        "left=-:7h8c9s right=-:Ac counts=3,1 me=0 you=52 level=32767 turn=spit skip=0",
        // A pile with a card over an empty history, and one whose top is another card than the
        // newest of its history, which records one card twice, as a pile of one card turned
        // over does.
        "red=-/-/-/-/- blue=-/-/-/-/- reddeck=- bluedeck=- redbacks=0/0 bluebacks=0/0 left=6s:- "
        "right=Qd:5c5c9h counts=0,3 me=1 you=51 level=-5 turn=cleared skip=0",
    };
    for (const char *line : lines) {
        SCOPED_TRACE(line);
        LaidOutAgain again;
        const std::optional<NotationError> error = again.table.setUp(line);
        ASSERT_FALSE(error) << "at " << error->position << ": " << error->reason;
        EXPECT_EQ(again.table.notation(), line);
    }
}

// Fields come in any order, with any blanks between them, and a field left out is empty.
TEST_F(TableTest, LineIsReadInAnyOrderAndWrittenInItsOwn)
{
    setUp("  skip=1 level=4  left=6s7h red=Kh/-/-/-/-   turn=move ");
    EXPECT_EQ(table.notation(),
              "red=Kh/-/-/-/- blue=-/-/-/-/- reddeck=- bluedeck=- redbacks=0/0 bluebacks=0/0 "
              "left=6s7h right=- counts=0,0 me=0 you=0 level=4 turn=move skip=1");
    EXPECT_EQ(table.Level(), 4);
    EXPECT_EQ(table.TurnStatus(), TurnState::Move);
    EXPECT_TRUE(table.SkipNextMove());
    EXPECT_EQ(table.RedLayout()[0], card("Kh"));
    EXPECT_EQ(table.LeftCard(), card("7h"));
    EXPECT_EQ(table.LeftStack().historySize(), 2);

    // A line lays out the whole table: what it leaves out is emptied.
    setUp("level=2");
    EXPECT_EQ(table.RedLayout()[0], Card());
    EXPECT_EQ(table.LeftCard(), Card());
    EXPECT_EQ(table.LeftStack().historySize(), 0);
    EXPECT_EQ(table.TurnStatus(), TurnState::Unset);
    EXPECT_FALSE(table.SkipNextMove());
    EXPECT_EQ(display.redImage[0], kNoFace);
    EXPECT_EQ(display.leftImage, kNoFace);
}

// A line that cannot be read says where and why, and leaves the table and its window as they
// were.
TEST_F(TableTest, BadLineIsRefusedWhereItGoesWrong)
{
    // Every card but the King of spades in the player's draw pile: with the King on the left pile,
    // the two counted cards make 53.
    const std::string deckOf51 = [] {
        std::string cards;
        for (const char suit : std::string("dhcs")) {
            for (const char rank : std::string("A23456789TJQK")) {
                if (rank != 'K' || suit != 's')
                    cards += std::string {rank, suit};
            }
        }
        return "bluedeck=" + cards + " left=Ks counts=2,0";
    }();
    const std::string pileOf54 = [] {
        std::string cards;
        for (int i = 0; i < 54; ++i)
            cards += "5c";
        return "right=" + cards;
    }();
    struct Case {
        std::string line;
        std::string fault; // the line from the first character at fault on
    };
    const Case cases[] = {
        // Names and the shape of a field.
        {"bogus=1", "bogus=1"},
        {"level=4 Level=5", "Level=5"},
        {"level=4 red", "red"},
        {"=5", "=5"},
        {"level=4 level=5", "level=5"},
        // Cards.
        {"me=20 red=1x/-/-/-/-", "1x/-/-/-/-"},
        {"red=Kx/-/-/-/-", "x/-/-/-/-"},
        {"red=kh/-/-/-/-", "kh/-/-/-/-"},
        {"red=KH/-/-/-/-", "H/-/-/-/-"},
        {"reddeck=9s8", ""},
        {"reddeck=9s-", "-"},
        {"reddeck=--", "--"},
        // Tableaus: five columns, column c holding at most c + 1 cards.
        {"red=Kh", ""},
        {"red=Kh/-/-/- blue=-/-/-/-/-", " blue=-/-/-/-/-"},
        {"red=-/-/-/-/-/-", "/-"},
        {"red=KhQh/-/-/-/-", "Qh/-/-/-/-"},
        {"blue=-/-/-/-/9h8h7h6h5h4h", "4h"},
        {"red=-/-h/-/-/-", "h/-/-/-"},
        // Draw-pile stacks.
        {"redbacks=20", ""},
        {"redbacks=/26", "/26"},
        {"redbacks=27/26", "26"},
        {"bluebacks=53/53", "53/53"},
        {"bluebacks=3/10/12", "/12"},
        // Centre piles.
        {"left=7h8h:9h", "8h:9h"},
        {"left=7h:8h:9h", ":9h"},
        {"left=:7h", ":7h"},
        {"left=7x", "x"},
        {pileOf54, "5c"},
        // Numbers.
        {"counts=3", ""},
        {"counts=3,x", "x"},
        {"counts=-1,0", "-1,0"},
        {"counts=3,53", "53"},
        {"me=53", "53"},
        {"you=-1", "-1"},
        {"me=", ""},
        {"level=seven", "seven"},
        {"level=40000", "40000"},
        {"level=-32769", "-32769"},
        {"level=7x", "x"},
        {"  level=x", "x"},
        {"turn=foo", "foo"},
        {"turn=SPIT!", "SPIT!"},
        {"turn=Move", "Move"},
        {"turn=", ""},
        {"skip=2", "2"},
        {"skip=yes", "yes"},
        // Tables no game reaches: a card in two places, a pile's history recording a card more
        // than once again, or more than one card so, a count on a pile nothing has gone onto,
        // and more cards than the deck holds.
        {"red=Kh/-/-/-/- blue=Kh/-/-/-/-", "Kh/-/-/-/-"},
        {"red=Kh/QdKh/-/-/-", "Kh/-/-/-"},
        {"reddeck=9s8s bluedeck=7h9s", "9s"},
        {"blue=4c/-/-/-/- left=3c4c", "4c"},
        {"reddeck=Kd left=Kd:7h", "Kd:7h"},
        {"left=7h right=7h", "7h"},
        {"left=7h7h7h", "7h"},
        {"left=7h7h8h8h", "8h"},
        {"counts=3,52", "3,52"},
        {"left=7h counts=3,52", "52"},
        {deckOf51, "2,0"},
        // A fault after fields that were read well.
        {"level=9 red=Kh/-/-/-/- reddeck=Qs skip=2", "2"},
    };

    setUp("red=Kh/2c5d/-/-/- blue=7h/8c/-/-/- reddeck=9s bluedeck=Ts redbacks=9/12 "
          "bluebacks=3/10 left=6s7d right=Kd counts=2,1 me=20 you=32 level=4 turn=move skip=1");
    const std::string before = table.notation();
    const std::string shown = tableShown(display);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        ASSERT_LE(c.fault.size(), c.line.size());
        ASSERT_EQ(c.line.substr(c.line.size() - c.fault.size()), c.fault);

        const std::optional<NotationError> error = table.setUp(c.line);

        ASSERT_TRUE(error) << "the line was read";
        EXPECT_EQ(c.line.substr(error->position), c.fault) << error->reason;
        EXPECT_FALSE(error->reason.empty());
        EXPECT_EQ(table.notation(), before);
        EXPECT_EQ(tableShown(display), shown);
    }
}

// The helpers that tests and tools use on a line: one field's value, and a line with one field
// set.
TEST(TableNotation, FieldOfAndWithFieldFindTheWholeName)
{
    const std::string line = "reddeck=Kh9s red=Qd/-/-/-/- level=3";
    EXPECT_EQ(fieldOf(line, "red"), "Qd/-/-/-/-") << "not reddeck";
    EXPECT_EQ(fieldOf(line, "reddeck"), "Kh9s");
    EXPECT_EQ(fieldOf(line, "level"), "3");
    EXPECT_EQ(fieldOf(line, "skip"), "");
    EXPECT_EQ(fieldOf(line, "deck"), "");

    EXPECT_EQ(withField(line, "red", "-/-/-/-/-"), "reddeck=Kh9s red=-/-/-/-/- level=3");
    EXPECT_EQ(withField(line, "level", "12"), "reddeck=Kh9s red=Qd/-/-/-/- level=12");
    EXPECT_EQ(withField(line, "skip", "1"), line + " skip=1");
    EXPECT_EQ(withField("", "skip", "1"), "skip=1");

    EXPECT_EQ(cardText(Card(10, Suit::Hearts)), "Th");
    EXPECT_EQ(cardText(Card(1, Suit::Spades)), "As");
    EXPECT_EQ(cardText(Card()), "-");
}
