// The table as one line of text, as chess writes a position. Fields are "name=value", separated by
// blanks, always written in this order:
//   red=, blue=       a tableau: its five columns separated by '/', each front card first;
//                     "-" for an empty column, "--" for an empty slot in front of a card
//   reddeck=, bluedeck=  a draw pile, the next card to be spat first; "-" when empty
//   redbacks=, bluebacks=  the draw-pile stack: backs shown/backs dealt, "20/26"
//   left=, right=     a centre pile: its history, oldest first, its newest card on top; when the
//                     top is another card or none, "top:history" ("-:7h8c"); "-" when empty
//   counts=           the cards played onto the left and the right pile this round, "3,1"
//   me=, you=         MeCount and YouCount
//   level=            the level
//   turn=             the watch's finding: unset, cleared, move or spit
//   skip=             1 when the computer skips its next tick
// A card is its rank, A 2 3 4 5 6 7 8 9 T J Q K, and its suit, d h c s: "Th" is the ten of hearts.
// A line may leave cards out, but one that describes a table no game reaches is refused (see
// unreachable below).
#include "card_table.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

// The position in these strings is the value, for writing and reading alike: 'T' at index 9 is
// rank 10, and the suits stand in the numeric order of Suit. Reordering either string changes what
// existing lines mean.
constexpr std::string_view kRanks = "A23456789TJQK";
constexpr std::string_view kSuits = "dhcs";
// Indexed by the numeric value of TurnState, so the order here must follow that enum.
constexpr std::string_view kTurns[] = {"unset", "cleared", "move", "spit"};

void appendCard(std::string &out, Card card)
{
    if (!card.isCard()) {
        out += "--";
        return;
    }
    out += kRanks[static_cast<std::size_t>(card.rank() - 1)];
    out += kSuits[static_cast<std::size_t>(card.suit())];
}

} // namespace

// Empty slots behind a column's last card are left out, while those in front of a card are
// written, since they give the card its depth. A column of three slots with a card only in the
// middle one becomes "--7h".
std::string tableauText(const Tableau &tableau)
{
    std::string out;
    for (int column = 0; column < Tableau::kColumns; ++column) {
        if (column > 0)
            out += '/';
        // Column c has c + 1 slots, so its deepest depth is c; the search runs from there to the
        // front and ends at -1 when the column holds no card.
        int last = column;
        while (last >= 0 && !tableau[Tableau::slotOf(column, last)].isCard())
            --last;
        if (last < 0)
            out += '-';
        for (int depth = 0; depth <= last; ++depth)
            appendCard(out, tableau[Tableau::slotOf(column, depth)]);
    }
    return out;
}

namespace {

std::string drawPileText(const DrawPile &pile)
{
    if (pile.empty())
        return "-";
    std::string out;
    for (int i = 0; i < pile.size(); ++i)
        appendCard(out, pile[i]);
    return out;
}

// The short form is used when the top is what replaying the history would leave there. An empty
// history counts as leaving no card, so an empty pile is "-", while a top card without any history
// is written like "Th:-".
std::string centrePileText(const CentrePile &pile)
{
    std::string history;
    for (int i = 0; i < pile.historySize(); ++i)
        appendCard(history, pile.history(i));
    const Card newest = pile.historySize() > 0 ? pile.history(pile.historySize() - 1) : Card();
    if (pile.top() == newest)
        return history.empty() ? "-" : history;
    std::string out;
    if (pile.top().isCard())
        appendCard(out, pile.top());
    else
        out += '-';
    return out + ":" + (history.empty() ? "-" : history);
}

// Reads one field's value; every fault names the offset of the character at fault.
class ValueReader {
public:
    // The offset is where the value starts in the whole line, so that faults are counted from the
    // start of the line and not of the field.
    ValueReader(std::string_view text, std::size_t offset) : text_(text), offset_(offset) { }

    bool atEnd() const { return at_ >= text_.size(); }
    char peek() const { return atEnd() ? '\0' : text_[at_]; }
    char peekAfter() const { return at_ + 1 < text_.size() ? text_[at_ + 1] : '\0'; }
    std::string_view rest() const { return text_.substr(at_); }
    // Where the next character stands in the whole line.
    std::size_t position() const { return offset_ + at_; }
    bool take(char c)
    {
        if (peek() != c)
            return false;
        ++at_;
        return true;
    }

    // The position moves past the rank before the suit is looked up, so in "7x" the fault is
    // placed at the 'x'.
    std::optional<Card> card()
    {
        const std::size_t rank = kRanks.find(peek());
        if (atEnd() || rank == std::string_view::npos) {
            fail("a card starts with its rank, one of A23456789TJQK");
            return std::nullopt;
        }
        ++at_;
        const std::size_t suit = kSuits.find(peek());
        if (atEnd() || suit == std::string_view::npos) {
            fail("a rank is followed by its suit, one of d h c s");
            return std::nullopt;
        }
        ++at_;
        return Card(static_cast<int>(rank) + 1, static_cast<Suit>(suit));
    }

    // Reads a decimal number, with a minus sign if there is one, and accepts low and high
    // themselves. A number too large for int is reported like a missing one.
    std::optional<int> number(int low, int high)
    {
        int value = 0;
        const char *first = text_.data() + at_;
        const auto [end, error] = std::from_chars(first, text_.data() + text_.size(), value);
        if (error != std::errc() || end == first) {
            fail("a number is expected here");
            return std::nullopt;
        }
        if (value < low || value > high) {
            fail("the number must lie between " + std::to_string(low) + " and "
                 + std::to_string(high));
            return std::nullopt;
        }
        // The position moves only once the range is checked, so a number out of range is reported
        // at its first character.
        at_ += static_cast<std::size_t>(end - first);
        return value;
    }

    bool expectEnd()
    {
        if (atEnd())
            return true;
        fail("nothing more belongs to this field");
        return false;
    }

    // The first fault is kept and later ones are dropped, so a caller may go on after a failure
    // without hiding where the trouble began.
    void fail(std::string reason)
    {
        if (!error_)
            error_ = NotationError {offset_ + at_, std::move(reason)};
    }
    const std::optional<NotationError> &error() const { return error_; }

private:
    std::string_view text_;
    std::size_t offset_;
    std::size_t at_ = 0;
    std::optional<NotationError> error_;
};

// A run of cards, "--" standing for no card where empty is true; each is given to out with its
// place in the run and its position in the line.
template<typename Out> void readCards(ValueReader &in, bool emptyAllowed, int most, Out &&out)
{
    for (int n = 0; !in.atEnd() && in.peek() != '/' && in.peek() != ':'; ++n) {
        if (n == most) {
            in.fail(most == 1 ? std::string("only one card fits here")
                              : "no more than " + std::to_string(most) + " cards fit here");
            return;
        }
        if (emptyAllowed && in.take('-')) {
            if (!in.take('-')) {
                in.fail("an empty slot is written \"--\"");
                return;
            }
            out(n, Card(), std::size_t {0});
            continue;
        }
        const std::size_t at = in.position();
        const std::optional<Card> card = in.card();
        if (!card)
            return;
        out(n, *card, at);
    }
}

// What can hold a card in a line: a tableau, a draw pile, a centre pile's history, or the top of
// a centre pile that shows another card than the newest of its history.
enum class Place {
    RedTableau,
    BlueTableau,
    RedDeck,
    BlueDeck,
    LeftPile,
    RightPile,
    LeftTop,
    RightTop
};

std::string_view placeName(Place place)
{
    static constexpr std::string_view kNames[] = {"the computer's tableau",
                                                  "the player's tableau",
                                                  "the computer's draw pile",
                                                  "the player's draw pile",
                                                  "the left pile",
                                                  "the right pile",
                                                  "the top of the left pile",
                                                  "the top of the right pile"};
    return kNames[static_cast<std::size_t>(place)];
}

// The cards a line has put on the table, each with where it stands in the line, and where the
// line gives the two piles' counts.
struct WrittenTable {
    struct Written {
        Card card;
        Place place;
        std::size_t position;
    };
    std::vector<Written> cards;
    std::array<std::size_t, 2> countAt {};

    void add(Card card, Place place, std::size_t position)
    {
        if (card.isCard())
            cards.push_back({card, place, position});
    }
};

// "-" alone, standing for nothing, at the end of a field or before one of the stops.
bool takeNothing(ValueReader &in)
{
    if (in.peek() != '-')
        return false;
    // A lone '-' is told from the first half of "--" by the character after it; in "--7h" nothing
    // is taken and the text is left for readCards.
    const char after = in.peekAfter();
    if (after != '\0' && after != '/' && after != ':')
        return false;
    in.take('-');
    return true;
}

void readTableau(ValueReader &in, Tableau &tableau, Place place, WrittenTable &written)
{
    for (int column = 0; column < Tableau::kColumns && !in.error(); ++column) {
        if (column > 0 && !in.take('/')) {
            in.fail("a tableau has five columns separated by '/'");
            return;
        }
        if (takeNothing(in))
            continue;
        readCards(in, true, column + 1, [&](int depth, Card card, std::size_t at) {
            tableau[Tableau::slotOf(column, depth)] = card;
            written.add(card, place, at);
        });
    }
    if (!in.error())
        in.expectEnd();
}

void readDrawPile(ValueReader &in, DrawPile &pile, Place place, WrittenTable &written)
{
    if (!takeNothing(in)) {
        readCards(in, false, DrawPile::kCapacity, [&](int, Card card, std::size_t at) {
            pile.push(card);
            written.add(card, place, at);
        });
    }
    if (!in.error())
        in.expectEnd();
}

void readBacks(ValueReader &in, DrawPile &pile)
{
    const std::optional<int> shown = in.number(0, 52);
    if (!shown)
        return;
    if (!in.take('/')) {
        in.fail("the backs are written shown/dealt");
        return;
    }
    // The number already read is the lower limit for this one, which keeps the rule of showBacks
    // that no more backs are shown than were dealt: "20/26" passes, "26/20" fails at the second
    // number.
    const std::optional<int> dealt = in.number(*shown, 52);
    if (dealt && in.expectEnd())
        pile.showBacks(*dealt, *shown);
}

void readCentrePile(ValueReader &in, CentrePile &pile, Place place, Place topPlace,
                    WrittenTable &written)
{
    const bool topGiven = in.rest().find(':') != std::string_view::npos;
    Card top;
    const std::size_t topAt = in.position();
    if (topGiven) {
        if (!takeNothing(in)) {
            const std::optional<Card> card = in.card();
            if (!card)
                return;
            top = *card;
        }
        if (!in.take(':')) {
            in.fail("a pile's top card stands alone before the ':'");
            return;
        }
    }
    if (!takeNothing(in)) {
        readCards(in, false, CentrePile::kHistory, [&](int, Card card, std::size_t at) {
            pile.show(card);
            written.add(card, place, at);
        });
    }
    if (in.error() || !in.expectEnd())
        return;
    if (!topGiven)
        return;
    // A top that is the newest card of the history is that card, not another one.
    if (pile.top() != top)
        written.add(top, topPlace, topAt);
    pile.setTop(top);
}

void readCounts(ValueReader &in, CentrePile &left, CentrePile &right, WrittenTable &written)
{
    written.countAt[0] = in.position();
    const std::optional<int> l = in.number(0, 52);
    if (!l)
        return;
    if (!in.take(',')) {
        in.fail("the counts are written left,right");
        return;
    }
    written.countAt[1] = in.position();
    const std::optional<int> r = in.number(0, 52);
    if (r && in.expectEnd()) {
        left.setCount(*l);
        right.setCount(*r);
    }
}

// A table that no game reaches is refused where the line first shows it, since play from it
// would break what the rules keep true: every card lies in one place, except that a pile of one
// card turned over records that card a second time in its history; a pile counts no cards while
// its history is empty; and the cards in the tableaus and draw piles with those the piles count
// make no more than the deck's 52, which the round end shares out as the next deal's hands (more
// would give the computer a hand the deal cannot lay out).
std::optional<NotationError> unreachable(const WrittenTable &written, const CardTable &table)
{
    std::vector<NotationError> faults;
    std::vector<WrittenTable::Written> cards = written.cards;
    std::stable_sort(cards.begin(), cards.end(),
                     [](const auto &a, const auto &b) { return a.position < b.position; });
    constexpr int kDeck = 52;
    std::array<int, kDeck> times {};
    std::array<Place, kDeck> firstPlace {};
    std::array<bool, 2> recordedTwice {};
    for (const WrittenTable::Written &w : cards) {
        const auto card =
            static_cast<std::size_t>(static_cast<int>(w.card.suit()) * 13 + w.card.rank() - 1);
        const bool history = w.place == Place::LeftPile || w.place == Place::RightPile;
        const std::size_t pile = w.place == Place::LeftPile ? 0 : 1;
        if (times[card] == 0) {
            firstPlace[card] = w.place;
            ++times[card];
            continue;
        }
        if (history && firstPlace[card] == w.place && times[card] == 1 && !recordedTwice[pile]) {
            recordedTwice[pile] = true;
            ++times[card];
            continue;
        }
        if (firstPlace[card] == w.place && history)
            faults.push_back({w.position,
                              "a pile's history holds one card twice at most, and only one card "
                              "so: a pile of one card turned over records it again"});
        else
            faults.push_back({w.position,
                              cardText(w.card) + " lies in "
                                  + std::string(placeName(firstPlace[card])) + " already"});
        break;
    }

    for (const Pile pile : {Pile::Left, Pile::Right}) {
        const CentrePile &p = table.centrePile(pile);
        if (p.count() > 0 && p.historySize() == 0)
            faults.push_back({written.countAt[pile == Pile::Left ? 0 : 1],
                              std::string(pile == Pile::Left ? "the left" : "the right")
                                  + " pile counts cards although none has gone onto it"});
    }

    int laidOut = 0;
    for (const Side side : {Side::Red, Side::Blue})
        laidOut += table.layout(side).cardCount() + table.deck(side).size();
    if (const int total = laidOut + table.LeftCount() + table.RightCount(); total > kDeck) {
        const bool leftAlone = laidOut + table.LeftCount() > kDeck;
        faults.push_back({written.countAt[leftAlone ? 0 : 1],
                          "the table holds " + std::to_string(total) + " cards, "
                              + std::to_string(laidOut)
                              + " in the tableaus and draw piles and the rest counted by the "
                                "piles, more than the deck's 52"});
    }

    if (faults.empty())
        return std::nullopt;
    return *std::min_element(faults.begin(), faults.end(),
                             [](const auto &a, const auto &b) { return a.position < b.position; });
}

} // namespace

// Writes each field that setUp knows, under the same name, so a new field has to be added in both
// places.
std::string CardTable::notation() const
{
    std::string out;
    out += "red=" + tableauText(RedLayout());
    out += " blue=" + tableauText(BlueLayout());
    out += " reddeck=" + drawPileText(RedDeck());
    out += " bluedeck=" + drawPileText(BlueDeck());
    for (const Side side : {Side::Red, Side::Blue}) {
        out += side == Side::Red ? " redbacks=" : " bluebacks=";
        out +=
            std::to_string(deck(side).shownBacks()) + "/" + std::to_string(deck(side).dealtBacks());
    }
    out += " left=" + centrePileText(LeftStack());
    out += " right=" + centrePileText(RightStack());
    out += " counts=" + std::to_string(LeftCount()) + "," + std::to_string(RightCount());
    out += " me=" + std::to_string(MeCount());
    out += " you=" + std::to_string(YouCount());
    out += " level=" + std::to_string(Level());
    out += " turn=";
    out += kTurns[static_cast<std::size_t>(TurnStatus())];
    out += " skip=";
    out += SkipNextMove() ? "1" : "0";
    return out;
}

std::optional<NotationError> CardTable::setUp(std::string_view line)
{
    return layOut(line, true);
}

std::optional<NotationError> CardTable::setUpUnchecked(std::string_view line)
{
    return layOut(line, false);
}

std::optional<NotationError> CardTable::layOut(std::string_view line, bool refuseUnreachable)
{
    static constexpr std::string_view kFields[] = {
        "red",   "blue",   "reddeck", "bluedeck", "redbacks", "bluebacks", "left",
        "right", "counts", "me",      "you",      "level",    "turn",      "skip"};
    CardTable table(*display_, *random_, *timeOfDay_);
    WrittenTable written;
    bool seen[std::size(kFields)] {};
    std::size_t at = 0;
    while (at < line.size()) {
        if (line[at] == ' ') {
            ++at;
            continue;
        }
        const std::size_t end = std::min(line.find(' ', at), line.size());
        const std::string_view field = line.substr(at, end - at);
        const std::size_t equals = field.find('=');
        if (equals == std::string_view::npos)
            return NotationError {at, "a field is written name=value"};
        const std::string_view name = field.substr(0, equals);
        std::size_t which = 0;
        while (which < std::size(kFields) && kFields[which] != name)
            ++which;
        if (which == std::size(kFields))
            return NotationError {at, "no field is called \"" + std::string(name) + "\""};
        if (seen[which])
            return NotationError {at, "the field " + std::string(name) + " is given twice"};
        seen[which] = true;

        ValueReader in(field.substr(equals + 1), at + equals + 1);
        switch (which) {
        case 0:
        case 1:
            readTableau(in, table.tableau(which == 0 ? Side::Red : Side::Blue),
                        which == 0 ? Place::RedTableau : Place::BlueTableau, written);
            break;
        case 2:
        case 3:
            readDrawPile(in, table.drawPile(which == 2 ? Side::Red : Side::Blue),
                         which == 2 ? Place::RedDeck : Place::BlueDeck, written);
            break;
        case 4:
        case 5:
            readBacks(in, table.drawPile(which == 4 ? Side::Red : Side::Blue));
            break;
        case 6:
        case 7:
            if (which == 6)
                readCentrePile(in, table.pile(Pile::Left), Place::LeftPile, Place::LeftTop,
                               written);
            else
                readCentrePile(in, table.pile(Pile::Right), Place::RightPile, Place::RightTop,
                               written);
            break;
        case 8:
            readCounts(in, table.pile(Pile::Left), table.pile(Pile::Right), written);
            break;
        case 9:
        case 10:
            if (const std::optional<int> n = in.number(0, 52); n && in.expectEnd())
                (which == 9 ? table.meCount_ : table.youCount_) = *n;
            break;
        case 11:
            if (const std::optional<int> n = in.number(-32768, 32767); n && in.expectEnd())
                table.level_ = *n;
            break;
        case 12: {
            std::size_t turn = 0;
            while (turn < std::size(kTurns) && kTurns[turn] != in.rest())
                ++turn;
            if (turn == std::size(kTurns))
                in.fail("the turn is unset, cleared, move or spit");
            else
                table.turnStatus_ = static_cast<TurnState>(turn);
            break;
        }
        case 13:
            if (const std::optional<int> n = in.number(0, 1); n && in.expectEnd())
                table.skipNextMove_ = *n == 1;
            break;
        }
        if (in.error())
            return in.error();
        at = end;
    }
    if (refuseUnreachable) {
        if (std::optional<NotationError> fault = unreachable(written, table))
            return fault;
    }
    *this = table;
    showWholeTable();
    return std::nullopt;
}

namespace {

// Where the value of a field starts and ends in a line; npos when the line has no such field.
std::pair<std::size_t, std::size_t> fieldValue(std::string_view line, std::string_view name)
{
    for (std::size_t at = 0; at < line.size();) {
        const std::size_t end = std::min(line.find(' ', at), line.size());
        const std::string_view field = line.substr(at, end - at);
        // The '=' must follow the name directly, or "red" would also find "reddeck=". The size
        // test comes first, so the character after the name exists when it is read.
        if (field.size() > name.size() && field.substr(0, name.size()) == name
            && field[name.size()] == '=')
            return {at + name.size() + 1, end};
        at = end + 1;
    }
    return {std::string_view::npos, std::string_view::npos};
}

} // namespace

// A missing field and a field with an empty value both give an empty string.
std::string fieldOf(std::string_view line, std::string_view name)
{
    const auto [start, end] = fieldValue(line, name);
    return start == std::string_view::npos ? std::string()
                                           : std::string(line.substr(start, end - start));
}

// Replaces the value of the first field with this name and leaves the rest of the line untouched:
// setting me to 10 in "me=3 you=4" gives "me=10 you=4". A missing field is added at the end. The
// value is not checked here.
std::string withField(std::string_view line, std::string_view name, std::string_view value)
{
    const auto [start, end] = fieldValue(line, name);
    if (start == std::string_view::npos) {
        std::string out(line);
        if (!out.empty())
            out += ' ';
        return out + std::string(name) + "=" + std::string(value);
    }
    return std::string(line.substr(0, start)) + std::string(value) + std::string(line.substr(end));
}

// No card is a single '-' here, where appendCard would write "--" for an empty slot.
std::string cardText(Card card)
{
    if (!card.isCard())
        return "-";
    std::string out;
    appendCard(out, card);
    return out;
}
