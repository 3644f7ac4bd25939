#include "table_invariants.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cstdlib>
#include <sstream>
#include <string_view>

namespace {

constexpr int kDeck = 52;
constexpr int kDrawCells = 52; // cells 0..51 of a draw pile; cell 52 is never used

// The slots of each column, front card first.
constexpr std::array<std::array<int, 5>, 5> kColumns {{
    {0, -1, -1, -1, -1},
    {1, 5, -1, -1, -1},
    {2, 6, 9, -1, -1},
    {3, 7, 10, 12, -1},
    {4, 8, 11, 13, 14},
}};

class Report {
public:
    template<class... Parts> void add(const Parts &...parts)
    {
        std::ostringstream out;
        (out << ... << parts);
        lines.push_back(out.str());
    }
    std::vector<std::string> lines;
};

const char *sideName(Side side)
{
    return side == Side::Red ? "the computer's" : "the player's";
}

const char *pileName(Pile pile)
{
    return pile == Pile::Left ? "the left pile" : "the right pile";
}

std::string cardName(int value, int suit)
{
    return std::to_string(value) + "/" + std::to_string(suit);
}

int cardIndex(int value, int suit)
{
    return suit * 13 + value - 1;
}

// A number written by the table itself: plain digits, no blank, nothing after them.
bool isPlainNumber(std::string_view text, int low, int high, int &value)
{
    value = cellValue(text);
    return value >= low && value <= high && text == plainNumber(value);
}

int intervalFor(int level)
{
    const int interval = level <= 5 ? 1000 * (6 - level) : 1500 - 100 * level;
    return std::max(interval, 100);
}

bool consume(std::string_view &text, std::string_view prefix)
{
    if (text.substr(0, prefix.size()) != prefix)
        return false;
    text.remove_prefix(prefix.size());
    return true;
}

// A number as the round-end messages render it: a blank in the place of its sign, then digits.
bool consumeNumber(std::string_view &text, int &value)
{
    if (!consume(text, " "))
        return false;
    std::size_t digits = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9')
        ++digits;
    if (digits == 0 || digits > 4)
        return false;
    value = cellValue(text.substr(0, digits));
    text.remove_prefix(digits);
    return true;
}

// "You:  7 Me:  45" or "Me:  8 You:  44", depending on which side the message names first.
bool readTotals(std::string_view text, std::string_view first, std::string_view second, int &a,
                int &b)
{
    return consume(text, first) && consumeNumber(text, a) && consume(text, second)
        && consumeNumber(text, b) && text.empty();
}

bool isLevelMessage(std::string_view text)
{
    int level = 0;
    return (consume(text, "You Win level ") || consume(text, "Me Win level "))
        && consumeNumber(text, level) && text == "!";
}

// Where each card of the deck has been found so far.
class CardPlaces {
public:
    void found(int value, int suit, const char *place, Report &report)
    {
        const char *&where = places_[static_cast<std::size_t>(cardIndex(value, suit))];
        if (where != nullptr)
            report.add("cards: ", cardName(value, suit), " lies both in ", where, " and in ",
                       place);
        else
            where = place;
    }
    void reportMissing(Report &report) const
    {
        for (int value = 1; value <= 13; ++value) {
            for (int suit = 0; suit < 4; ++suit) {
                if (places_[static_cast<std::size_t>(cardIndex(value, suit))] == nullptr)
                    report.add("cards: ", cardName(value, suit), " is nowhere on the table");
            }
        }
    }

private:
    std::array<const char *, kDeck> places_ {};
};

int checkTableau(const CardTable &table, const RecordingDisplay &display, Side side,
                 CardPlaces &places, Report &report)
{
    const auto &values = side == Side::Red ? table.RedLayout : table.BlueLayout;
    const auto &suits = side == Side::Red ? table.RedLayoutSuit : table.BlueLayoutSuit;
    const auto &images = side == Side::Red ? display.redImage : display.blueImage;
    const char *imageName = side == Side::Red ? "RedImage(" : "BlueImage(";
    const char *place = side == Side::Red ? "the computer's tableau" : "the player's tableau";
    int cards = 0;
    for (int slot = 0; slot < CardTable::kSlots; ++slot) {
        const std::size_t cell = static_cast<std::size_t>(slot);
        Face expected = kNoFace;
        int value = 0;
        int suit = 0;
        if (values[cell] == "0") {
            if (!(suits[cell] == "0"))
                report.add("tableau: ", place, " slot ", slot, " is empty but its suit reads \"",
                           suits[cell].view(), "\"");
        } else if (isPlainNumber(values[cell].view(), 1, 13, value)
                   && isPlainNumber(suits[cell].view(), 0, 3, suit)) {
            ++cards;
            places.found(value, suit, place, report);
            expected = FaceIndex(value, suit);
        } else {
            report.add("tableau: ", place, " slot ", slot, " holds \"", values[cell].view(),
                       "\" of suit \"", suits[cell].view(), "\"");
            continue;
        }
        if (images[cell] != expected)
            report.add("pictures: ", imageName, slot, ") shows face ", images[cell],
                       " but the slot",
                       expected == kNoFace ? " is empty" : " holds " + cardName(value, suit));
    }
    for (std::size_t column = 0; column < CardTable::kFrontSlots; ++column) {
        bool emptyBefore = false;
        for (std::size_t depth = 0; depth <= column; ++depth) {
            const std::size_t slot = static_cast<std::size_t>(kColumns[column][depth]);
            const bool empty = cellValue(values[slot]) == 0;
            if (!empty && emptyBefore)
                report.add("columns: ", place, " column ", column, " has a card in slot ", slot,
                           " behind an empty slot");
            emptyBefore = emptyBefore || empty;
        }
    }
    return cards;
}

int checkDrawPile(const CardTable &table, Side side, CardPlaces &places, Report &report)
{
    const auto &values = side == Side::Red ? table.RedDeck : table.BlueDeck;
    const auto &suits = side == Side::Red ? table.RedDeckSuit : table.BlueDeckSuit;
    const char *place = side == Side::Red ? "the computer's draw pile" : "the player's draw pile";
    int cards = 0;
    while (cards < kDrawCells && !(values[static_cast<std::size_t>(cards)] == "0"))
        ++cards;
    for (int cell = 0; cell < kDrawCells; ++cell) {
        const std::size_t i = static_cast<std::size_t>(cell);
        int value = 0;
        if (cell >= cards) {
            if (!(values[i] == "0") || suits[i] != 0)
                report.add("draw piles: ", place, " has \"", values[i].view(), "\" of suit ",
                           suits[i], " in cell ", cell, " after its last card in cell ", cards - 1);
        } else if (!isPlainNumber(values[i].view(), 1, 13, value) || suits[i] < 0 || suits[i] > 3) {
            report.add("draw piles: ", place, " holds \"", values[i].view(), "\" of suit ",
                       suits[i], " in cell ", cell);
        } else {
            places.found(value, suits[i], place, report);
        }
    }
    return cards;
}

struct PileView {
    Pile pile;
    CardTable::Int16 card;
    CardTable::Int16 suit;
    const std::array<CardTable::Int16, CardTable::kCells> &stack;
    const std::array<CardTable::Int16, CardTable::kCells> &stackSuit;
    CardTable::Int16 count;
    Face image;
};

PileView pileView(const CardTable &table, const RecordingDisplay &display, Pile pile)
{
    if (pile == Pile::Left)
        return {pile,
                table.LeftCard,
                table.LeftSuit,
                table.LeftStack,
                table.LeftStackSuit,
                table.LeftCount,
                display.leftImage};
    return {pile,
            table.RightCard,
            table.RightSuit,
            table.RightStack,
            table.RightStackSuit,
            table.RightCount,
            display.rightImage};
}

// The history of a pile holds each card counted onto the pile; a pile of one card turned over
// while its draw pile is spent records that card a second time, so one entry may repeat.
void checkPile(const PileView &p, bool ended, CardPlaces &places, Report &report)
{
    const char *name = pileName(p.pile);
    int length = 0;
    while (length < CardTable::kCells && p.stack[static_cast<std::size_t>(length)] != 0)
        ++length;
    std::bitset<kDeck> cards;
    for (int cell = 0; cell < CardTable::kCells; ++cell) {
        const std::size_t i = static_cast<std::size_t>(cell);
        const int value = p.stack[i];
        const int suit = p.stackSuit[i];
        if (cell >= length) {
            if (value != 0 || suit != 0)
                report.add("centre piles: ", name, " history has ", cardName(value, suit),
                           " in cell ", cell, " after a gap at cell ", length);
        } else if (value < 1 || value > 13 || suit < 0 || suit > 3) {
            report.add("centre piles: ", name, " history holds ", cardName(value, suit),
                       " in cell ", cell);
        } else if (!cards.test(static_cast<std::size_t>(cardIndex(value, suit)))) {
            cards.set(static_cast<std::size_t>(cardIndex(value, suit)));
            places.found(value, suit, name, report);
        }
    }
    if (static_cast<int>(cards.count()) != p.count)
        report.add("centre piles: ", name, " history holds ", cards.count(),
                   " different cards, but its counter stands at ", p.count);
    if (length > p.count + 1)
        report.add("centre piles: ", name, " history has ", length, " entries for ", p.count,
                   " cards");
    if (ended)
        return; // the round end has taken the top cards off; the deal would draw the piles empty
    if (p.card == 0) {
        if (p.suit != 0 || length != 0)
            report.add("centre piles: ", name, " shows no card (suit ", p.suit, ") but its history",
                       " has ", length, " entries");
    } else if (length == 0 || p.stack[static_cast<std::size_t>(length - 1)] != p.card
               || p.stackSuit[static_cast<std::size_t>(length - 1)] != p.suit) {
        report.add("centre piles: ", name, " shows ", cardName(p.card, p.suit),
                   " but the newest card of its history is ",
                   length == 0 ? std::string("none")
                               : cardName(p.stack[static_cast<std::size_t>(length - 1)],
                                          p.stackSuit[static_cast<std::size_t>(length - 1)]));
    }
    const bool validTop = p.card >= 1 && p.card <= 13 && p.suit >= 0 && p.suit <= 3;
    const Face expected = p.card == 0 || !validTop ? kNoFace : FaceIndex(p.card, p.suit);
    if (p.image != expected)
        report.add("pictures: ", p.pile == Pile::Left ? "FlumoLeftImage" : "FlumoRightImage",
                   " shows face ", p.image, " but the pile's top card is ",
                   cardName(p.card, p.suit));
}

// The deal shows one stack picture for each card a side holds; each card that leaves the draw
// pile hides the lowest-numbered visible one, so the visible pictures run up to the last one
// dealt.
void checkStack(const CardTable &table, const RecordingDisplay &display, Side side, int drawCards,
                bool ended, Report &report)
{
    const auto &stack = display.stack(side);
    const int pictures = side == Side::Red ? 52 : 53;
    const char *name = side == Side::Red ? "RDeckImage(" : "BDeckImage(";
    int first = -1;
    int last = -1;
    int visible = 0;
    for (int i = 0; i < pictures; ++i) {
        if (!stack.visible[static_cast<std::size_t>(i)])
            continue;
        first = first < 0 ? i : first;
        last = i;
        ++visible;
        const int top = side == Side::Red ? 1 + 2 * i : 260 - 2 * i;
        if (stack.top[static_cast<std::size_t>(i)] != top)
            report.add("stack pictures: ", name, i, ") stands at Top ",
                       stack.top[static_cast<std::size_t>(i)], ", not ", top);
    }
    for (std::size_t i = static_cast<std::size_t>(pictures); i < stack.visible.size(); ++i) {
        if (stack.visible[i])
            report.add("stack pictures: ", name, i, ") does not exist but is shown");
    }
    if (visible == 0) {
        report.add("stack pictures: no picture of ", sideName(side), " stack is visible");
        return;
    }
    if (visible != last - first + 1)
        report.add("stack pictures: ", sideName(side), " visible pictures ", first, " to ", last,
                   " have hidden ones among them");
    if (side == Side::Blue && last == 52)
        report.add("stack pictures: BDeckImage(52) is shown");
    // After "Game Over" the count of the last deal is gone; the last visible picture tells it.
    const int dealt = ended ? last + 1 : side == Side::Red ? table.MeCount : kDeck - table.MeCount;
    if (dealt < 1 || dealt > 51)
        return; // reported under totals
    if (last != dealt - 1)
        report.add("stack pictures: ", sideName(side), " last visible picture is ", name, last,
                   ") but ", dealt, " cards were dealt to it");
    const int leftDrawPile = std::max(dealt - CardTable::kSlots, 0) - drawCards;
    if (visible != dealt - leftDrawPile)
        report.add("stack pictures: ", visible, " of ", sideName(side),
                   " pictures are visible, but", " of the ", dealt, " cards dealt to it ",
                   leftDrawPile, " have left its draw pile");
}

void checkMessages(const CardTable &table, const RecordingDisplay &display, Report &report)
{
    const auto &messages = display.messages;
    for (std::size_t i = 0; i < messages.size(); ++i) {
        const std::string &text = messages[i];
        int a = 0;
        int b = 0;
        if (readTotals(text, "You: ", " Me: ", a, b) || readTotals(text, "Me: ", " You: ", a, b)) {
            if (a + b != kDeck)
                report.add("totals: the message \"", text, "\" does not share out 52 cards");
        } else if (text == "Game Over") {
            if (!display.ended)
                report.add("program end: \"Game Over\" was shown but the program goes on");
            else if (i + 1 != messages.size())
                report.add("program end: \"", messages[i + 1], "\" followed \"Game Over\"");
        } else if (text != "You have a move." && !isLevelMessage(text)) {
            report.add("messages: unexpected message \"", text, "\"");
        }
    }
    if (!display.ended)
        return;
    int me = -1;
    int you = -1;
    const std::size_t n = messages.size();
    if (n < 2 || messages[n - 1] != "Game Over"
        || !readTotals(messages[n - 2], "Me: ", " You: ", me, you) || me != 0)
        report.add("program end: the program ended without \"Me:  0 You:  N\" then \"Game Over\"");
    if (table.MeCount != 0)
        report.add("program end: the program ended while the computer holds ", table.MeCount,
                   " cards");
}

} // namespace

std::vector<std::string> checkTableInvariants(const CardTable &table,
                                              const RecordingDisplay &display)
{
    Report report;
    const bool ended = display.ended;
    CardPlaces places;

    const int tableauCards = checkTableau(table, display, Side::Red, places, report)
        + checkTableau(table, display, Side::Blue, places, report);
    const int redDraw = checkDrawPile(table, Side::Red, places, report);
    const int blueDraw = checkDrawPile(table, Side::Blue, places, report);
    checkPile(pileView(table, display, Pile::Left), ended, places, report);
    checkPile(pileView(table, display, Pile::Right), ended, places, report);
    const int accounted = tableauCards + redDraw + blueDraw + table.LeftCount + table.RightCount;
    if (accounted != kDeck)
        report.add("cards: ", tableauCards, " in the tableaus, ", redDraw + blueDraw,
                   " in the draw piles and ", table.LeftCount, " + ", table.RightCount,
                   " counted onto the piles make ", accounted, ", not 52");
    places.reportMissing(report);

    if (!ended) {
        // The round end resets the captions before its message; a deal follows except after
        // "Game Over".
        if (display.caption(Label::lscorex) != plainNumber(table.LeftCount))
            report.add("counters: lscorex shows \"", display.caption(Label::lscorex),
                       "\" but LeftCount is ", table.LeftCount);
        if (display.caption(Label::rscorex) != plainNumber(table.RightCount))
            report.add("counters: rscorex shows \"", display.caption(Label::rscorex),
                       "\" but RightCount is ", table.RightCount);
        if (table.MeCount < 1 || table.MeCount > 51)
            report.add("totals: the computer was dealt ", table.MeCount, " cards");
    }
    if (table.YouCount + table.MeCount != kDeck)
        report.add("totals: YouCount ", table.YouCount, " and MeCount ", table.MeCount,
                   " do not make 52");

    checkStack(table, display, Side::Red, redDraw, ended, report);
    checkStack(table, display, Side::Blue, blueDraw, ended, report);

    const std::string level =
        signedNumber(table.Level) + " " + signedNumber(intervalFor(table.Level));
    if (table.Level < 1 || display.caption(Label::lblLevel) != level
        || display.timer1Interval != intervalFor(table.Level))
        report.add("level: level ", table.Level, " shows \"", display.caption(Label::lblLevel),
                   "\" with an interval of ", display.timer1Interval, " ms");

    if (table.SkipNextMove != 0 && table.SkipNextMove != 1)
        report.add("flags: SkipNextMove is ", table.SkipNextMove);
    if (table.SkipNextMove == 1 && !(display.timer1 && display.timer2))
        report.add("flags: a spit has been taken but the timers are off");
    if (!(table.TurnStatus == "" || table.TurnStatus == "0" || table.TurnStatus == "move"
          || table.TurnStatus == "SPIT!"))
        report.add("flags: TurnStatus is \"", table.TurnStatus.view(), "\"");

    checkMessages(table, display, report);
    return report.lines;
}

std::string tableDifferences(const CardTable &a, const CardTable &b)
{
    std::string names;
    forEachTableField(a, b, [&names](const char *name, const auto &x, const auto &y) {
        if (!(x == y))
            names += (names.empty() ? "" : " ") + std::string(name);
    });
    return names;
}

std::string displayDifferences(const RecordingDisplay &a, const RecordingDisplay &b)
{
    std::string names;
    const auto compare = [&names](const char *name, const auto &x, const auto &y) {
        if (!(x == y))
            names += (names.empty() ? "" : " ") + std::string(name);
    };
    compare("redImage", a.redImage, b.redImage);
    compare("blueImage", a.blueImage, b.blueImage);
    compare("leftImage", a.leftImage, b.leftImage);
    compare("rightImage", a.rightImage, b.rightImage);
    compare("redStack.visible", a.redStack.visible, b.redStack.visible);
    compare("redStack.top", a.redStack.top, b.redStack.top);
    compare("blueStack.visible", a.blueStack.visible, b.blueStack.visible);
    compare("blueStack.top", a.blueStack.top, b.blueStack.top);
    compare("captions", a.captions, b.captions);
    compare("spitButtonVisible", a.spitButtonVisible, b.spitButtonVisible);
    compare("timer1", a.timer1, b.timer1);
    compare("timer2", a.timer2, b.timer2);
    compare("timer1Interval", a.timer1Interval, b.timer1Interval);
    compare("messages", a.messages, b.messages);
    compare("catchUps", a.catchUps, b.catchUps);
    compare("ended", a.ended, b.ended);
    compare("bordersRemoved", a.bordersRemoved, b.bordersRemoved);
    compare("centreAssignments", a.centreAssignments, b.centreAssignments);
    return names;
}

void copyTableFields(CardTable &to, const CardTable &from)
{
    forEachTableField(to, from, [](const char *, auto &x, const auto &y) { x = y; });
}

bool nothingCanEverMove(const CardTable &table)
{
    if (cellValue(table.RedDeck[0]) != 0 || cellValue(table.BlueDeck[0]) != 0)
        return false;
    // An empty front row ends the round at the watch's next tick.
    for (const auto *front : {&table.RedLayout, &table.BlueLayout}) {
        bool empty = true;
        for (std::size_t slot = 0; slot < CardTable::kFrontSlots; ++slot)
            empty = empty && cellValue((*front)[slot]) == 0;
        if (empty)
            return false;
    }
    for (const auto *stack : {&table.LeftStack, &table.RightStack}) {
        for (std::size_t cell = 0; cell < CardTable::kCells && (*stack)[cell] != 0; ++cell) {
            const int top = (*stack)[cell];
            for (const auto *front : {&table.RedLayout, &table.BlueLayout}) {
                for (std::size_t slot = 0; slot < CardTable::kFrontSlots; ++slot) {
                    const int value = cellValue((*front)[slot]);
                    const int difference = std::abs(top - value);
                    if (value != 0 && (difference == 1 || difference == 12))
                        return false;
                }
            }
        }
    }
    return true;
}

unsigned ByteChoices::below(unsigned n)
{
    unsigned value = 0;
    for (unsigned span = n - 1;; span >>= 8) {
        value = (value << 8) | (position_ < size_ ? data_[position_++] : 0u);
        if (span < 256)
            break;
    }
    return value % n;
}

namespace {

constexpr std::size_t kRecentEvents = 24;
// Without a card moving for this long, although one still could, the run is stuck.
constexpr long kStuckEvents = 20000;
// How long a round may go without a card moving before the driver looks for a dead end.
constexpr long kDeadlockLook = 200;

bool startsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

} // namespace

TableDriver::TableDriver(PlayChoices &choices, bool checkProgress)
    : choices_(choices), checkProgress_(checkProgress)
{
}

void TableDriver::chooseStyle()
{
    // From a slow player whose computer empties its front row again and again (the games end
    // with "Game Over") to a quick one who wins level after level.
    static constexpr Style kStyles[] = {
        {12, 48, 60},
        {25, 40, 80},
        {45, 30, 90},
        {70, 10, 98},
    };
    style_ = kStyles[choices_.below(std::size(kStyles))];
}

void TableDriver::startProgram()
{
    // The seed of the deals, as the time of day the program starts at.
    clock_.seconds = choices_.below(8640000) / 100.0;
    display_ = std::make_unique<RecordingDisplay>();
    table_ = std::make_unique<CardTable>(*display_, random_, clock_);
    chooseStyle();
    run(Event::StartGame);
}

void TableDriver::run(Event event, int slot)
{
    recent_.push_back({event, slot});
    if (recent_.size() > kRecentEvents)
        recent_.pop_front();
    switch (event) {
    case Event::StartGame:
        table_->StartGame();
        break;
    case Event::NewGame:
        clock_.seconds = choices_.below(8640000) / 100.0;
        chooseStyle();
        table_->NewGame();
        ++stats_.newGames;
        break;
    case Event::PlayBlueCard:
        table_->PlayBlueCard(static_cast<CardTable::Int16>(slot));
        break;
    case Event::SpitCards:
        table_->SpitCards();
        break;
    case Event::ComputerMove:
        table_->ComputerMove();
        break;
    case Event::WatchTable:
        table_->WatchTable();
        break;
    }
}

void TableDriver::playerAction()
{
    const unsigned kind = choices_.below(16);
    if (kind == 0) {
        // Any of the fifteen slots, covered and empty ones too.
        run(Event::PlayBlueCard, static_cast<int>(choices_.below(CardTable::kSlots)));
        return;
    }
    if (kind == 1) {
        // A click on the stack, whether or not the player is stuck.
        run(Event::SpitCards);
        return;
    }
    std::array<int, CardTable::kFrontSlots> fitting {};
    unsigned count = 0;
    for (int slot = 0; slot < CardTable::kFrontSlots; ++slot) {
        const int value = cellValue(table_->BlueLayout[static_cast<std::size_t>(slot)]);
        for (const int top : {table_->LeftCard, table_->RightCard}) {
            const int difference = std::abs(top - value);
            if (value != 0 && top != 0 && (difference == 1 || difference == 12)) {
                fitting[count++] = slot;
                break;
            }
        }
    }
    if (count == 0)
        run(Event::SpitCards);
    else if (choices_.below(100) < style_.skill)
        run(Event::PlayBlueCard, fitting[choices_.below(count)]);
    else
        run(Event::PlayBlueCard, static_cast<int>(choices_.below(CardTable::kFrontSlots)));
}

void TableDriver::playEvent()
{
    if (dealAnew_) {
        dealAnew_ = false;
        run(Event::NewGame);
        return;
    }
    // One choice of 250 a time, so that a fuzzer's byte makes one event; Game > Deal is the top
    // value, and rare: a run of zero bytes is no new game.
    const unsigned roll = choices_.below(250);
    if (roll == 249 && choices_.below(4) == 3) {
        run(Event::NewGame);
        return;
    }
    const unsigned share = roll * 100 / 250;
    // The timers tick only once a spit has switched them on; until then only the player acts.
    if (share < style_.player)
        playerAction();
    else if (share < style_.player + style_.timer1)
        display_->timer1 ? run(Event::ComputerMove) : playerAction();
    else
        display_->timer2 ? run(Event::WatchTable) : playerAction();
}

void TableDriver::tallyMessages()
{
    for (const std::string &text : display_->messages) {
        if (startsWith(text, "You Win level")) {
            ++stats_.rounds;
            ++stats_.levelsWonByPlayer;
        } else if (startsWith(text, "Me Win level")) {
            ++stats_.rounds;
            ++stats_.levelsWonByComputer;
        } else if (startsWith(text, "You: ") || startsWith(text, "Me: ")) {
            ++stats_.rounds;
        } else if (text == "Game Over") {
            ++stats_.gamesOver;
        } else if (text == "You have a move.") {
            ++stats_.refusedSpits;
        }
    }
}

std::vector<std::string> TableDriver::step()
{
    const bool newProgram = !table_ || display_->ended;
    if (newProgram) {
        startProgram();
    } else {
        display_->messages.clear();
        playEvent();
    }
    ++stats_.operations;
    tallyMessages();
    std::vector<std::string> broken = checkTableInvariants(*table_, *display_);

    // Progress: a card moved onto a pile, a round ended or the cards were dealt anew.
    const int cardsOnPiles = table_->LeftCount + table_->RightCount;
    const bool moved = newProgram || cardsOnPiles != cardsOnPiles_ || stats_.rounds != rounds_
        || recent_.back().event == Event::NewGame;
    cardsOnPiles_ = cardsOnPiles;
    rounds_ = stats_.rounds;
    eventsWithoutProgress_ = moved ? 0 : eventsWithoutProgress_ + 1;
    if (eventsWithoutProgress_ >= kDeadlockLook && !dealAnew_ && !display_->ended
        && nothingCanEverMove(*table_)) {
        ++stats_.deadlocks;
        if (stats_.firstDeadlock.empty()) {
            std::ostringstream out;
            out << "computer's front row";
            for (std::size_t slot = 0; slot < CardTable::kFrontSlots; ++slot)
                out << ' ' << table_->RedLayout[slot].view();
            out << ", player's front row";
            for (std::size_t slot = 0; slot < CardTable::kFrontSlots; ++slot)
                out << ' ' << table_->BlueLayout[slot].view();
            for (const auto *stack : {&table_->LeftStack, &table_->RightStack}) {
                out << (stack == &table_->LeftStack ? ", left pile" : ", right pile");
                for (std::size_t cell = 0; cell < CardTable::kCells && (*stack)[cell] != 0; ++cell)
                    out << ' ' << (*stack)[cell];
            }
            stats_.firstDeadlock = out.str();
        }
        dealAnew_ = true;
    }
    if (checkProgress_ && eventsWithoutProgress_ >= kStuckEvents) {
        broken.push_back("progress: no card has moved for " + std::to_string(kStuckEvents)
                         + " events although the round can still go on");
        eventsWithoutProgress_ = 0;
        dealAnew_ = true;
    }
    return broken;
}

std::string TableDriver::recentEvents() const
{
    static constexpr const char *kNames[] = {"StartGame", "NewGame",      "PlayBlueCard",
                                             "SpitCards", "ComputerMove", "WatchTable"};
    std::string out;
    for (const Played &played : recent_) {
        out += out.empty() ? "" : ", ";
        out += kNames[static_cast<int>(played.event)];
        if (played.event == Event::PlayBlueCard)
            out += "(" + std::to_string(played.slot) + ")";
    }
    return out;
}
