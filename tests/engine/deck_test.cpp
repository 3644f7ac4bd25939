#include "table_fixture.h"
#include "time_source.h"

#include <cstdlib>
#include <ctime>
#include <optional>
#include <set>
#include <string>

TEST(FaceIndex, RunsTwoToAceWithinEachSuit)
{
    struct Case {
        int rank, suit, face;
    };
    const Case cases[] = {
        {2, 0, 0},  {1, 0, 12}, {2, 1, 13},  {12, 2, 36}, {13, 3, 50},
        {1, 3, 51}, {10, 0, 8}, {11, 1, 22}, {13, 0, 11},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FaceIndex(c.rank, c.suit), c.face) << c.rank << " of suit " << c.suit;
}

// The display, the pictures' files and the picture generator read the face order back through
// cardOfFace: every face is the card whose FaceIndex it is.
TEST(FaceIndex, CardOfFaceIsItsInverse)
{
    for (int face = 0; face < kFaceCount; ++face) {
        const Card card = cardOfFace(face);
        ASSERT_TRUE(card.isCard()) << face;
        EXPECT_EQ(FaceIndex(card.rank(), static_cast<int>(card.suit())), face) << face;
        EXPECT_EQ(card.face(), face);
    }
}

TEST(FaceIndex, GivesEveryCardItsOwnPicture)
{
    std::set<int> faces;
    for (int suit = 0; suit < 4; ++suit)
        for (int value = 1; value <= 13; ++value)
            faces.insert(FaceIndex(value, suit));
    EXPECT_EQ(faces.size(), 52u);
    EXPECT_EQ(*faces.begin(), 0);
    EXPECT_EQ(*faces.rbegin(), 51);
}

TEST_F(TableTest, BuildDeckLaysSuitsOutAceToKing)
{
    table.BuildDeck();
    struct Case {
        int cell;
        const char *card;
    };
    const Case cases[] = {{1, "Ad"},  {2, "2d"},  {13, "Kd"}, {14, "Ah"}, {26, "Kh"},
                          {27, "Ac"}, {40, "As"}, {50, "Js"}, {52, "Ks"}};
    for (const Case &c : cases)
        EXPECT_EQ(table.DeckCard(c.cell), card(c.card)) << "cell " << c.cell;
    // Every card lies in cell rank + 13 * suit, the suits in the order d h c s.
    for (int cell = 1; cell <= 52; ++cell) {
        const Card dealt = table.DeckCard(cell);
        EXPECT_EQ(dealt.rank() + 13 * static_cast<int>(dealt.suit()), cell) << "cell " << cell;
    }
}

TEST_F(TableTest, ShuffleIsAPermutationDrawing400Numbers)
{
    random.numbers = {0.0, 0.999999, 0.31, 0.77, 0.5, 0.123, 0.9, 0.42, 0.66};
    table.BuildDeck();
    table.ShuffleDeck();
    EXPECT_EQ(random.drawn, 400u);
    std::set<int> faces;
    bool moved = false;
    for (int cell = 1; cell <= 52; ++cell) {
        const Card shuffled = table.DeckCard(cell);
        ASSERT_TRUE(shuffled.isCard()) << "cell " << cell;
        faces.insert(shuffled.face());
        moved |= shuffled.rank() + 13 * static_cast<int>(shuffled.suit()) != cell;
    }
    EXPECT_EQ(faces.size(), 52u) << "every card of the deck once";
    EXPECT_TRUE(moved) << "the shuffle changed the order";
}

TEST_F(TableTest, ShuffleMapsZeroToCellOneAndJustBelowOneToCell52)
{
    // 199 steps that draw the same cell twice, then one that swaps cells 1 and 52.
    random.numbers.assign(398, 0.5);
    random.numbers.push_back(0.0);
    random.numbers.push_back(0.9999999999);
    table.BuildDeck();
    table.ShuffleDeck();
    EXPECT_EQ(table.DeckCard(1), card("Ks"));
    EXPECT_EQ(table.DeckCard(52), card("Ad"));
    EXPECT_EQ(table.DeckCard(27), card("Ac"))
        << "a step that draws one cell twice leaves the deck alone";
    for (int cell = 2; cell <= 51; ++cell)
        EXPECT_EQ(table.DeckCard(cell).rank() + 13 * static_cast<int>(table.DeckCard(cell).suit()),
                  cell)
            << "cell " << cell;
}

TEST_F(TableTest, SeedRandomUsesTheTimeOfDayAsASinglePrecisionNumber)
{
    clock.seconds = 45296.123456789;
    table.SeedRandom();
    ASSERT_EQ(random.seeds.size(), 1u);
    EXPECT_EQ(random.seeds[0], static_cast<float>(45296.123456789));
}

TEST(GameRandom, SameSeedSameSequenceAndNumbersStayInRange)
{
    GameRandom a;
    GameRandom b;
    a.seed(45296.25f);
    b.seed(45296.25f);
    bool differsFromOtherSeed = false;
    GameRandom c;
    c.seed(45296.5f);
    for (int i = 0; i < 10000; ++i) {
        const double x = a.next();
        ASSERT_GE(x, 0.0);
        ASSERT_LT(x, 1.0);
        ASSERT_EQ(x, b.next());
        differsFromOtherSeed |= x != c.next();
    }
    EXPECT_TRUE(differsFromOtherSeed);
}

namespace {

// The wall clock's time of day in whole seconds, as the local clock shows it.
int wallClockSeconds()
{
    const std::time_t now = std::time(nullptr);
    std::tm local {};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    return local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
}

#ifdef _WIN32
// Windows's C library reads TZ in the same form; an empty value unsets it.
int setenv(const char *name, const char *value, int)
{
    return _putenv_s(name, value);
}
int unsetenv(const char *name)
{
    return _putenv_s(name, "");
}
void tzset()
{
    _tzset();
}
#endif

// Sets the time zone for as long as it lives.
class TimeZone {
public:
    explicit TimeZone(const char *zone)
    {
        if (const char *old = std::getenv("TZ"))
            saved_ = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~TimeZone()
    {
        if (saved_)
            setenv("TZ", saved_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    TimeZone(const TimeZone &) = delete;
    TimeZone &operator=(const TimeZone &) = delete;

private:
    std::optional<std::string> saved_;
};

} // namespace

// The seed is the local time of day: seconds since the local midnight, with the fraction.
TEST(SystemTimeOfDay, IsTheLocalClocksSecondsSinceMidnight)
{
    // Universal time, and zones east and west of it by hours and a half hour.
    for (const char *zone : {"UTC0", "FLM-5:30", "FLM+9"}) {
        SCOPED_TRACE(zone);
        const TimeZone inZone(zone);
        const int before = wallClockSeconds();
        const double seconds = SystemTimeOfDay().secondsSinceMidnight();
        const int after = wallClockSeconds();
        EXPECT_GE(seconds, 0.0);
        EXPECT_LT(seconds, 86401.0); // a leap second is the 86401st
        if (before <= after) {
            EXPECT_GE(seconds, before);
            EXPECT_LT(seconds, after + 1);
        } else {
            // Midnight passed while the clock was read.
            EXPECT_TRUE(seconds >= before || seconds < after + 1) << seconds;
        }
    }
}
