/*
 * Tests a table and its recording window for contradictions, and plays chosen events to look for a
 * state that has one. The checks only read the game; they add sentences to one report and mark the
 * cards they meet in one map of places, so missing cards can be named only after the tableaus,
 * draw piles and centre piles have been walked. The driver plays one event a step, tallies its
 * messages, runs the checks and watches for progress, dealing anew when the table is dead or
 * stalled. Two further functions name the fields in which two tables or two windows differ.
 */
#include "table_invariants.h"

#include "numbers.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <sstream>
#include <string_view>

namespace {

constexpr int kDeck = 52;

// Collects one sentence per broken rule, so a single pass can show several faults together; an
// empty list means the table passed.
class Report {
public:
    // The fold streams the parts in order with no separator, so callers put the blanks in
    // themselves. A part may be of whatever type has a stream operator.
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

// A card as the table's line writes it, or its rank and suit when it is none of the deck's.
std::string cardName(Card card)
{
    // The same test as isDeckCard, which is declared only further down. It keeps cardText to cards
    // of the deck, while a corrupt card still gets a readable name from its raw numbers.
    if (card.rank() >= 1 && card.rank() <= 13 && static_cast<int>(card.suit()) <= 3)
        return cardText(card);
    return "rank " + std::to_string(card.rank()) + " of suit "
        + std::to_string(static_cast<int>(card.suit()));
}

// Must hold before cardIndex is used on a card, since that result goes straight into an array and
// a bitset of 52 entries.
bool isDeckCard(Card card)
{
    return card.rank() >= 1 && card.rank() <= 13 && static_cast<int>(card.suit()) <= 3;
}

// Gives each card of the deck its own index from 0 to 51: a card of rank 5 whose suit has the
// value 2 gets 2 * 13 + 5 - 1 = 30.
std::size_t cardIndex(Card card)
{
    return static_cast<std::size_t>(static_cast<int>(card.suit()) * 13 + card.rank() - 1);
}

// The expected timer interval in milliseconds, worked out here apart from the table so that the
// two can disagree. Level 1 gives 5000 and level 5 gives 1000; from there each level takes off
// 100, so level 6 gives 900.
int intervalFor(int level)
{
    const int interval = level <= 5 ? 1000 * (6 - level) : 1500 - 100 * level;
    // Level 14 reaches 100 exactly; level 15 would give 0 and later ones a negative interval, so
    // they all stay at 100.
    return std::max(interval, 100);
}

// Takes the prefix off the front of the text, or leaves the text untouched when it doesn't match,
// so a caller can try another prefix next. A text shorter than the prefix simply compares unequal.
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
    // A negative number has its minus sign where this blank is expected, so it is refused here.
    if (!consume(text, " "))
        return false;
    std::size_t digits = 0;
    value = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9')
        value = value * 10 + (text[digits++] - '0');
    // Between one and four digits are accepted. On a refusal the blank is already gone from the
    // text and value has been overwritten, so the caller must give up on the whole message.
    if (digits == 0 || digits > 4)
        return false;
    text.remove_prefix(digits);
    return true;
}

// "You:  7 Me:  45" or "Me:  8 You:  44", depending on which side the message names first.
bool readTotals(std::string_view text, std::string_view first, std::string_view second, int &a,
                int &b)
{
    // For "You:  7 Me:  45" the label "You: " goes first, then " 7", then " Me: ", then " 45", and
    // nothing may be left over. The double blanks are the label's own and the number's. The text
    // is a copy, so the caller can try the other order on the same message.
    return consume(text, first) && consumeNumber(text, a) && consume(text, second)
        && consumeNumber(text, b) && text.empty();
}

// Matches for example "You Win level  3!": the prefix takes the first blank and the number the
// second. A failed first prefix leaves the text whole for the second one.
bool isLevelMessage(std::string_view text)
{
    int level = 0;
    return (consume(text, "You Win level ") || consume(text, "Me Win level "))
        && consumeNumber(text, level) && text == "!";
}

// Where each card of the deck has been found so far.
class CardPlaces {
public:
    // Records the place of a card, or reports the card when it already has one. The first place is
    // kept, so a third sighting is again reported against the first. Only the pointer is stored,
    // so place must outlive this object; the callers pass string literals.
    void found(Card card, const char *place, Report &report)
    {
        if (!isDeckCard(card)) {
            report.add("cards: ", place, " holds a card of ", cardName(card));
            return;
        }
        // A reference into the array, so that the assignment below fills the card's entry.
        const char *&where = places_[cardIndex(card)];
        if (where != nullptr)
            report.add("cards: ", cardName(card), " lies both in ", where, " and in ", place);
        else
            where = place;
    }
    // Means something only once each area of the table has been passed to found; called earlier,
    // it would report cards that are merely not yet visited.
    void reportMissing(Report &report) const
    {
        for (int rank = 1; rank <= 13; ++rank) {
            for (const Suit suit : {Suit::Diamonds, Suit::Hearts, Suit::Clubs, Suit::Spades}) {
                const Card card(rank, suit);
                if (places_[cardIndex(card)] == nullptr)
                    report.add("cards: ", cardName(card), " is nowhere on the table");
            }
        }
    }

private:
    // Indexed by cardIndex; null stands for a card not found yet, which is why the braces that
    // zero the array matter.
    std::array<const char *, kDeck> places_ {};
};

// Compares each slot with its picture, records its cards in places and returns how many there are,
// for the sum of 52 made by checkTableInvariants.
int checkTableau(const CardTable &table, const RecordingDisplay &display, Side side,
                 CardPlaces &places, Report &report)
{
    const Tableau &slots = table.layout(side);
    const auto &images = side == Side::Red ? display.redImage : display.blueImage;
    const char *imageName = side == Side::Red ? "RedImage(" : "BlueImage(";
    const char *place = side == Side::Red ? "the computer's tableau" : "the player's tableau";
    int cards = 0;
    for (int slot = 0; slot < CardTable::kSlots; ++slot) {
        const Card card = slots[slot];
        if (card.isCard()) {
            ++cards;
            places.found(card, place, report);
        }
        // Empty slots are compared too, so a picture left standing after its card was played is
        // caught.
        const Face shown = images[static_cast<std::size_t>(slot)];
        if (shown != card.face())
            report.add("pictures: ", imageName, slot, ") shows face ", shown, " but the slot ",
                       card.isCard() ? "holds " + cardName(card) : std::string("is empty"));
    }
    // Column c has c + 1 slots, and its cards must run from depth 0 without a gap. With a card, an
    // empty slot and a card at depths 0, 1 and 2, the card at depth 2 is reported; emptyBefore
    // stays set, so deeper cards would be as well.
    for (int column = 0; column < Tableau::kColumns; ++column) {
        bool emptyBefore = false;
        for (int depth = 0; depth <= column; ++depth) {
            const int slot = Tableau::slotOf(column, depth);
            const bool empty = !slots[slot].isCard();
            if (!empty && emptyBefore)
                report.add("columns: ", place, " column ", column, " has a card in slot ", slot,
                           " behind an empty slot");
            emptyBefore = emptyBefore || empty;
        }
    }
    return cards;
}

// Records the cards still in the draw pile and returns their number. The backs shown for the pile
// are checked apart, in checkBacks.
int checkDrawPile(const CardTable &table, Side side, CardPlaces &places, Report &report)
{
    const DrawPile &pile = table.deck(side);
    const char *place = side == Side::Red ? "the computer's draw pile" : "the player's draw pile";
    for (int i = 0; i < pile.size(); ++i)
        places.found(pile[i], place, report);
    return pile.size();
}

// The history of a pile holds each card counted onto the pile; a pile of one card turned over
// while its draw pile is spent records that card a second time, so one entry may repeat.
void checkPile(const CardTable &table, const RecordingDisplay &display, Pile which, bool ended,
               CardPlaces &places, Report &report)
{
    const CentrePile &pile = table.centrePile(which);
    const char *name = pileName(which);
    const int length = pile.historySize();
    // The distinct cards of this pile. A repeat within one history is passed to places only once,
    // so a pile turned over onto itself isn't reported as a card lying in two places.
    std::bitset<kDeck> cards;
    for (int i = 0; i < length; ++i) {
        const Card card = pile.history(i);
        if (!isDeckCard(card))
            report.add("centre piles: ", name, " history holds a card of ", cardName(card), " at ",
                       i);
        else if (!cards.test(cardIndex(card))) {
            cards.set(cardIndex(card));
            places.found(card, name, report);
        }
    }
    // Compares distinct cards, not entries: a history of "5d5d" holds one card and agrees with a
    // counter of 1.
    if (static_cast<int>(cards.count()) != pile.count())
        report.add("centre piles: ", name, " history holds ", cards.count(),
                   " different cards, but its counter stands at ", pile.count());
    // Leaves room for the one repeated entry: "5d5d" has 2 entries for a count of 1 and passes, a
    // third entry would not.
    if (length > pile.count() + 1)
        report.add("centre piles: ", name, " history has ", length, " entries for ", pile.count(),
                   " cards");
    if (ended)
        return; // the round end has taken the top cards off; the deal would draw the piles empty
    // The top card and the end of the history must tell the same story: no top card goes with an
    // empty history, and otherwise the top is the newest entry.
    const Card newest = length > 0 ? pile.history(length - 1) : Card();
    if (!pile.top().isCard()) {
        if (length != 0)
            report.add("centre piles: ", name, " shows no card but its history has ", length,
                       " entries");
    } else if (pile.top() != newest) {
        report.add("centre piles: ", name, " shows ", cardName(pile.top()),
                   " but the newest card of its history is ",
                   newest.isCard() ? cardName(newest) : std::string("none"));
    }
    const Face shown = which == Pile::Left ? display.leftImage : display.rightImage;
    if (shown != pile.top().face())
        report.add("pictures: ", which == Pile::Left ? "FlumoLeftImage" : "FlumoRightImage",
                   " shows face ", shown, " but the pile's top card is ",
                   pile.top().isCard() ? cardName(pile.top()) : std::string("none"));
}

// The deal shows a back for each card dealt to a side, its tableau's included, and each card that
// leaves the draw pile takes one back away; the window's stack shows what the pile was last told.
void checkBacks(const CardTable &table, const RecordingDisplay &display, Side side, bool ended,
                Report &report)
{
    // The window is compared with the pile first and the pile with the rules afterwards, so a
    // report shows whether the telling or the counting went wrong.
    const DrawPile &pile = table.deck(side);
    const RecordingDisplay::DrawPileShown &told = display.drawPile(side);
    if (told.dealt != pile.dealtBacks() || told.shown != pile.shownBacks())
        report.add("stack pictures: ", side == Side::Red ? "RDeckImage" : "BDeckImage",
                   " was told ", told.shown, " of ", told.dealt, " backs, but ", sideName(side),
                   " draw pile shows ", pile.shownBacks(), " of ", pile.dealtBacks());
    const int dealt = pile.dealtBacks();
    // After "Game Over" no deal follows and the hands are counted anew; the backs stay as dealt.
    const int hand = side == Side::Red ? table.MeCount() : kDeck - table.MeCount();
    if (!ended && dealt != hand)
        report.add("draw piles: ", sideName(side), " stack was dealt ", dealt,
                   " backs, but its hand holds ", hand, " cards");
    // The tableau is filled first, and only what is dealt beyond its slots reaches the draw pile.
    // With 26 dealt, 11 go beyond the 15 slots; when 10 are left, one has gone and 26 - (11 - 10)
    // = 25 backs must show. A hand of 15 or fewer has no draw pile, and then the backs shown must
    // equal those dealt.
    const int beyondTableau = std::max(dealt - CardTable::kSlots, 0);
    if (pile.size() > beyondTableau)
        report.add("draw piles: ", sideName(side), " draw pile holds ", pile.size(),
                   " cards, but only ", beyondTableau, " of the ", dealt,
                   " dealt to it went beyond its tableau");
    else if (pile.shownBacks() != dealt - (beyondTableau - pile.size()))
        report.add("draw piles: ", sideName(side), " stack shows ", pile.shownBacks(), " of its ",
                   dealt, " backs, but ", beyondTableau - pile.size(),
                   " cards have left its draw pile");
}

// Accepts only the known messages and checks what they claim. The driver clears the list before
// each event, so there it holds the messages of a single event.
void checkMessages(const CardTable &table, const RecordingDisplay &display, Report &report)
{
    const auto &messages = display.messages;
    for (std::size_t i = 0; i < messages.size(); ++i) {
        const std::string &text = messages[i];
        int a = 0;
        int b = 0;
        // Either side may be named first. The sum below doesn't depend on the order, so a and b
        // need not be told apart.
        if (readTotals(text, "You: ", " Me: ", a, b) || readTotals(text, "Me: ", " You: ", a, b)) {
            if (a + b != kDeck)
                report.add("totals: the message \"", text, "\" does not share out 52 cards");
        } else if (text == "Game Over") {
            // "Game Over" and the ended flag must come together, and the message must be the last
            // one shown.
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
    // The test of n comes first because the next two look at the last and the last but one
    // message. The computer's total must be 0; that the player's is then 52 follows from the sum
    // checked in the loop above.
    if (n < 2 || messages[n - 1] != "Game Over"
        || !readTotals(messages[n - 2], "Me: ", " You: ", me, you) || me != 0)
        report.add("program end: the program ended without \"Me:  0 You:  N\" then \"Game Over\"");
    if (table.MeCount() != 0)
        report.add("program end: the program ended while the computer holds ", table.MeCount(),
                   " cards");
}

} // namespace

// Returns a sentence for each broken rule, or an empty list. When there are faults, the last entry
// is the table's own line, and TableDriver::step relies on that position.
std::vector<std::string> checkTableInvariants(const CardTable &table,
                                              const RecordingDisplay &display)
{
    Report report;
    const bool ended = display.ended;
    CardPlaces places;

    const int tableauCards = checkTableau(table, display, Side::Red, places, report)
        + checkTableau(table, display, Side::Blue, places, report);
    const int drawCards = checkDrawPile(table, Side::Red, places, report)
        + checkDrawPile(table, Side::Blue, places, report);
    checkPile(table, display, Pile::Left, ended, places, report);
    checkPile(table, display, Pile::Right, ended, places, report);
    // Uses the counters of the centre piles, not their histories, so this sum can catch a miscount
    // independently of the search for each single card.
    const int accounted = tableauCards + drawCards + table.LeftCount() + table.RightCount();
    if (accounted != kDeck)
        report.add("cards: ", tableauCards, " in the tableaus, ", drawCards,
                   " in the draw piles and ", table.LeftCount(), " + ", table.RightCount(),
                   " counted onto the piles make ", accounted, ", not 52");
    // Has to follow the tableau, draw pile and centre pile checks, which fill places.
    places.reportMissing(report);

    if (!ended) {
        // The round end sets the counters to 0 before its message; a deal follows except after
        // "Game Over".
        if (display.leftCount != table.LeftCount())
            report.add("counters: lscorex was told ", display.leftCount, " but LeftCount is ",
                       table.LeftCount());
        if (display.rightCount != table.RightCount())
            report.add("counters: rscorex was told ", display.rightCount, " but RightCount is ",
                       table.RightCount());
        // While the game runs each side owns at least one card; 0 or 52 for the computer belongs
        // to a game that is over.
        if (table.MeCount() < 1 || table.MeCount() > 51)
            report.add("totals: the computer was dealt ", table.MeCount(), " cards");
    }
    if (table.YouCount() + table.MeCount() != kDeck)
        report.add("totals: YouCount ", table.YouCount(), " and MeCount ", table.MeCount(),
                   " do not make 52");
    // The window has no totals until it is told some, so they are compared only from then on.
    if (display.totals && *display.totals != std::make_pair(table.RedTotal(), table.BlueTotal()))
        report.add("totals: RedTotal and BlueTotal were told ", display.totals->first, " and ",
                   display.totals->second, " but the table counted ", table.RedTotal(), " and ",
                   table.BlueTotal());

    checkBacks(table, display, Side::Red, ended, report);
    checkBacks(table, display, Side::Blue, ended, report);

    // The level, the interval shown with it and the interval the timer really uses are tested
    // together, so a change that reaches only one of them is noticed.
    const int interval = intervalFor(table.Level());
    if (table.Level() < 1 || display.level != table.Level() || display.interval != interval
        || display.timer1Interval != interval)
        report.add("level: level ", table.Level(), " shows \"", display.levelCaption(),
                   "\" and Timer1 ticks every ", display.timer1Interval, " ms");

    // Holds in one direction only: a pending skip needs both timers running, but running timers
    // need no pending skip.
    if (table.SkipNextMove() && !(display.timer1 && display.timer2))
        report.add("flags: a spit has been taken but the timers are off");

    checkMessages(table, display, report);
    // Added last and only when something failed, so that an empty list keeps meaning that no fault
    // was found.
    if (!report.lines.empty())
        report.add("the table: ", table.notation());
    return report.lines;
}

// Names the fields whose values differ, separated by blanks, or returns an empty string. It walks
// the fields of a's line and looks each up in b's, so a field found only in b's line would not be
// named.
std::string tableDifferences(const CardTable &a, const CardTable &b)
{
    const std::string lineA = a.notation();
    const std::string lineB = b.notation();
    std::string names;
    std::istringstream fields(lineA);
    // Splitting at blanks works because the line separates its fields by them and each field is
    // name=value.
    for (std::string field; fields >> field;) {
        const std::string name = field.substr(0, field.find('='));
        if (fieldOf(lineA, name) != fieldOf(lineB, name))
            names += (names.empty() ? "" : " ") + name;
    }
    return names;
}

std::string displayDifferences(const RecordingDisplay &a, const RecordingDisplay &b)
{
    std::string names;
    // Written with == alone, so the one lambda serves numbers, flags, arrays, lists and the
    // optional totals.
    const auto compare = [&names](const char *name, const auto &x, const auto &y) {
        if (!(x == y))
            names += (names.empty() ? "" : " ") + std::string(name);
    };
    compare("redImage", a.redImage, b.redImage);
    compare("blueImage", a.blueImage, b.blueImage);
    compare("leftImage", a.leftImage, b.leftImage);
    compare("rightImage", a.rightImage, b.rightImage);
    compare("leftCount", a.leftCount, b.leftCount);
    compare("rightCount", a.rightCount, b.rightCount);
    compare("redPile.dealt", a.redPile.dealt, b.redPile.dealt);
    compare("redPile.shown", a.redPile.shown, b.redPile.shown);
    compare("bluePile.dealt", a.bluePile.dealt, b.bluePile.dealt);
    compare("bluePile.shown", a.bluePile.shown, b.bluePile.shown);
    compare("level", a.level, b.level);
    compare("interval", a.interval, b.interval);
    compare("totals", a.totals, b.totals);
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

// True when no play or spit can bring a card onto a pile again. With both draw piles spent a spit
// can only turn the piles over, so each card of a history may come to the top; the front cards are
// therefore held against whole histories, not just the present tops. As no front card fits, the
// front rows can't change either, and the answer stays true until a new deal.
bool nothingCanEverMove(const CardTable &table)
{
    if (!table.RedDeck().empty() || !table.BlueDeck().empty())
        return false;
    // An empty front row ends the round at the watch's next tick.
    if (table.RedLayout().frontRowEmpty() || table.BlueLayout().frontRowEmpty())
        return false;
    for (const CentrePile *pile : {&table.LeftStack(), &table.RightStack()}) {
        for (int i = 0; i < pile->historySize(); ++i) {
            for (const Tableau *front : {&table.RedLayout(), &table.BlueLayout()}) {
                for (int slot = 0; slot < CardTable::kFrontSlots; ++slot) {
                    if (fits((*front)[slot], pile->history(i)))
                        return false;
                }
            }
        }
    }
    return true;
}

// Draws a number from 0 to n - 1, where n must be at least 1. It reads as many bytes as n - 1
// needs: one for n = 250, three for n = 8640000. The remainder folds high values back, so for n =
// 250 the bytes 250 to 255 give 0 to 5. Once the data has run out zeros are read, and each later
// choice is 0.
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

// Bounds the trail that recentEvents prints; older events are dropped.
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

// Builds no table; the first call of step does that.
TableDriver::TableDriver(PlayChoices &choices, bool checkProgress)
    : choices_(choices), checkProgress_(checkProgress)
{
}

// Picks how events are shared out between the player and the timers, and how often the player
// takes a fitting card. It is chosen again for each program start and each new game, so one run
// mixes several kinds of play.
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

// Also replaces the table and window of a program that has ended. The clock is set before
// StartGame so that the deal depends on the choices alone and can be repeated from them; the value
// runs from 0 to 86399.99 seconds.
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
    // Noted before the event is played, so step can look at the last entry to see what it just
    // ran. The slot matters only for PlayBlueCard.
    recent_.push_back({event, slot});
    if (recent_.size() > kRecentEvents)
        recent_.pop_front();
    switch (event) {
    case Event::StartGame:
        table_->StartGame();
        break;
    case Event::NewGame:
        // A new game gets a new time and style before the cards are dealt, as a program start
        // does.
        clock_.seconds = choices_.below(8640000) / 100.0;
        chooseStyle();
        table_->NewGame();
        ++stats_.newGames;
        break;
    case Event::PlayBlueCard:
        table_->PlayBlueCard(slot);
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
    // Two of the sixteen values are reserved for clicks a sensible player wouldn't make, so that
    // refused plays and refused spits are exercised too.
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
    // Collects the front slots whose card fits either pile. The array is as long as the loop, so
    // count can't run past it.
    std::array<int, CardTable::kFrontSlots> fitting {};
    unsigned count = 0;
    for (int slot = 0; slot < CardTable::kFrontSlots; ++slot) {
        const Card card = table_->BlueLayout()[slot];
        if (fits(card, table_->LeftCard()) || fits(card, table_->RightCard()))
            fitting[count++] = slot;
    }
    // With nothing to play the player spits. Otherwise skill is the percentage of plays aimed at a
    // fitting card; the rest hit a random front slot, which may still happen to fit.
    if (count == 0)
        run(Event::SpitCards);
    else if (choices_.below(100) < style_.skill)
        run(Event::PlayBlueCard, fitting[choices_.below(count)]);
    else
        run(Event::PlayBlueCard, static_cast<int>(choices_.below(CardTable::kFrontSlots)));
}

void TableDriver::playEvent()
{
    // Set by step after a dead end or a stall. The new game takes the place of this event, and no
    // roll is drawn for it.
    if (dealAnew_) {
        dealAnew_ = false;
        run(Event::NewGame);
        return;
    }
    // One choice of 250 a time, so that a fuzzer's byte makes one event; Game > Deal is the top
    // value, and rare: a run of zero bytes is no new game.
    const unsigned roll = choices_.below(250);
    // Both conditions together come to about one event in a thousand. When the second fails, the
    // roll goes on as an ordinary one with share 99.
    if (roll == 249 && choices_.below(4) == 3) {
        run(Event::NewGame);
        return;
    }
    // Scales the roll to 0 to 99 to match the percentages of the style; the watch gets what the
    // player and the first timer leave. With player 25 and timer1 40, a roll of 100 gives share
    // 40, which is below 65, so the computer moves.
    const unsigned share = roll * 100 / 250;
    // The timers tick only once a spit has switched them on; until then only the player acts.
    if (share < style_.player)
        playerAction();
    else if (share < style_.player + style_.timer1)
        display_->timer1 ? run(Event::ComputerMove) : playerAction();
    else
        display_->timer2 ? run(Event::WatchTable) : playerAction();
}

// Counts from the messages alone, so it must run exactly once per event, after step has cleared
// the previous ones. A level won and a message of totals each count as a round ended.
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

// Plays one event and returns the rules broken after it, empty when all hold. The first call, and
// the call after a program has ended, starts a new program instead of playing on.
std::vector<std::string> TableDriver::step()
{
    const bool newProgram = !table_ || display_->ended;
    if (newProgram) {
        startProgram();
    } else {
        // Without this, messages of earlier events would be tallied again and judged against the
        // present state.
        display_->messages.clear();
        playEvent();
    }
    ++stats_.operations;
    tallyMessages();
    std::vector<std::string> broken = checkTableInvariants(*table_, *display_);

    // Progress: a card moved onto a pile, a round ended or the cards were dealt anew.
    const int cardsOnPiles = table_->LeftCount() + table_->RightCount();
    // A spit that only turns piles over leaves the counters alone and so is no progress. A new
    // game is named separately because the counters may happen to add up to the same sum after it.
    const bool moved = newProgram || cardsOnPiles != cardsOnPiles_ || stats_.rounds != rounds_
        || recent_.back().event == Event::NewGame;
    cardsOnPiles_ = cardsOnPiles;
    rounds_ = stats_.rounds;
    eventsWithoutProgress_ = moved ? 0 : eventsWithoutProgress_ + 1;
    // The search runs only after 200 idle events, as it compares each front card with both
    // histories. The test of dealAnew_ keeps one dead end from being counted twice before the new
    // deal comes.
    if (eventsWithoutProgress_ >= kDeadlockLook && !dealAnew_ && !display_->ended
        && nothingCanEverMove(*table_)) {
        ++stats_.deadlocks;
        if (stats_.firstDeadlock.empty())
            stats_.firstDeadlock = table_->notation();
        dealAnew_ = true;
    }
    // A dead table is normally dealt anew long before this, so a stall of this length means that a
    // card could still move and yet none did.
    if (checkProgress_ && eventsWithoutProgress_ >= kStuckEvents) {
        const bool tableShown = !broken.empty();
        // Goes in front of the table's line when the checks have already added one, so that line
        // stays last; otherwise the line is added after it.
        broken.insert(broken.end() - (tableShown ? 1 : 0),
                      "progress: no card has moved for " + std::to_string(kStuckEvents)
                          + " events although the round can still go on");
        if (!tableShown)
            broken.push_back("the table: " + table_->notation());
        // Starting the count again and asking for a new deal lets the run go on, instead of
        // repeating the same report at each step.
        eventsWithoutProgress_ = 0;
        dealAnew_ = true;
    }
    return broken;
}

// Lists the events oldest first, as in "SpitCards, PlayBlueCard(3)", for retracing how a table was
// reached.
std::string TableDriver::recentEvents() const
{
    // Indexed by the value of Event, so the names must stay in the order of that enumeration.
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
