/*
 * Plays a whole game from a number and records, for each event, what it changed in the window. A
 * caller alternates chooseEvent and play until chooseEvent returns an empty string. The choice
 * depends on what the display currently shows; play passes the event to the table, whose display
 * calls update the shown state and its text tokens, and the tokens that differ from the last ones
 * written follow the event in its line. All choices come from one generator seeded by the game
 * number, so an added, dropped or reordered draw changes the rest of the game.
 */
#include "golden_play.h"

#include "numbers.h"

#include <cassert>
#include <iomanip>
#include <sstream>

namespace {

std::string faceText(Face face)
{
    return face == kNoFace ? "-" : std::to_string(face);
}

// Blanks separate the tokens of a line, so a caption must contain none: " 7  800" becomes
// "_7__800", and an empty one "~".
std::string captionText(std::string text)
{
    for (char &c : text) {
        if (c == ' ')
            c = '_';
    }
    return text.empty() ? "~" : text;
}

// Gives the first back still shown and how many there are: 23 of 26 reads "3+23".
std::string pileText(int first, int shown)
{
    return shown == 0 ? "0" : std::to_string(first) + "+" + std::to_string(shown);
}

// The value of the card a face shows: faces run 2, 3, ..., King, Ace within each suit.
int faceValue(Face face)
{
    // Needs a real face, not kNoFace. Face 18 is 5 within its suit, a 7; face 12 is an Ace, value
    // 1.
    const int inSuit = face % 13;
    return inSuit == 12 ? 1 : inSuit + 2;
}

} // namespace

ShownTable::ShownTable()
{
    red.fill(kNoFace);
    blue.fill(kNoFace);
}

// The element numbers are shared with the refresh calls below and also set the order of tokens
// within a line, so renumbering one changes recordings.
std::string ShownTable::token(int element) const
{
    if (element < 15)
        return "r" + std::to_string(element) + "="
            + faceText(red[static_cast<std::size_t>(element)]);
    if (element < 30)
        return "b" + std::to_string(element - 15) + "="
            + faceText(blue[static_cast<std::size_t>(element - 15)]);
    switch (element) {
    case 30:
        return "L=" + faceText(left);
    case 31:
        return "R=" + faceText(right);
    case 32:
        return "lc=" + captionText(leftCounter);
    case 33:
        return "rc=" + captionText(rightCounter);
    case 34:
        return "lv=" + captionText(level);
    case 35:
        return "rt=" + captionText(redTotal);
    case 36:
        return "bt=" + captionText(blueTotal);
    case 37:
        return "rp=" + pileText(redFirst, redShown);
    case 38:
        return "bp=" + pileText(blueFirst, blueShown);
    case 39:
        return std::string("sp=") + (spitButton ? "1" : "0");
    case 40:
        return std::string("t1=") + (timer1 ? "1" : "0");
    case 41:
        return std::string("t2=") + (timer2 ? "1" : "0");
    case 42:
        return "iv=" + std::to_string(interval);
    case 43:
        return std::string("brd=") + (bordersRemoved ? "1" : "0");
    case 44:
        return std::string("end=") + (ended ? "1" : "0");
    }
    assert(false && "the window shows 45 elements");
    return {};
}

TraceDisplay::TraceDisplay()
{
    // The starting state counts as already written, so the first event reports only what differs
    // from it.
    for (int element = 0; element < ShownTable::kElements; ++element)
        written_[static_cast<std::size_t>(element)] = shown_.token(element);
    current_ = written_;
}

void TraceDisplay::refresh(int element)
{
    current_[static_cast<std::size_t>(element)] = shown_.token(element);
}

void TraceDisplay::appendChanges()
{
    // Compares with the last written token rather than logging each call: an element changed and
    // put back between two flushes leaves no trace.
    for (std::size_t i = 0; i < current_.size(); ++i) {
        if (current_[i] != written_[i]) {
            changes_ += ' ';
            changes_ += current_[i];
            written_[i] = current_[i];
        }
    }
}

std::string TraceDisplay::takeChanges()
{
    appendChanges();
    std::string out;
    out.swap(changes_);
    return out;
}

void TraceDisplay::setTableauImage(Side side, int slot, Card card)
{
    assert(slot >= 0 && slot < 15);
    (side == Side::Red ? shown_.red : shown_.blue)[static_cast<std::size_t>(slot)] = card.face();
    refresh(side == Side::Red ? slot : 15 + slot);
}

void TraceDisplay::setCentreImage(Pile pile, Card card)
{
    (pile == Pile::Left ? shown_.left : shown_.right) = card.face();
    refresh(pile == Pile::Left ? 30 : 31);
}

void TraceDisplay::setPileCount(Pile pile, int count)
{
    (pile == Pile::Left ? shown_.leftCounter : shown_.rightCounter) = plainNumber(count);
    refresh(pile == Pile::Left ? 32 : 33);
}

void TraceDisplay::setDrawPile(Side side, int dealt, int shown)
{
    assert(shown >= 0 && shown <= dealt);
    // The backs shown are the last ones dealt: the spits take the first ones away.
    (side == Side::Red ? shown_.redFirst : shown_.blueFirst) = shown == 0 ? 0 : dealt - shown;
    (side == Side::Red ? shown_.redShown : shown_.blueShown) = shown;
    refresh(side == Side::Red ? 37 : 38);
}

void TraceDisplay::setLevel(int level, int interval)
{
    shown_.level = levelCaption(level, interval);
    refresh(34);
}

void TraceDisplay::setDrawPileTotals(int red, int blue)
{
    shown_.redTotal = plainNumber(red);
    shown_.blueTotal = plainNumber(blue);
    refresh(35);
    refresh(36);
}

void TraceDisplay::setTimerEnabled(TableTimer timer, bool enabled)
{
    (timer == TableTimer::Timer1 ? shown_.timer1 : shown_.timer2) = enabled;
    refresh(timer == TableTimer::Timer1 ? 40 : 41);
}

void TraceDisplay::showMessage(std::string_view text)
{
    // Flushes first, so that changes made before the message stand before it in the line and later
    // ones after it.
    appendChanges();
    changes_ += " !" + captionText(std::string(text));
}

namespace {

// The first two shares must not exceed 100 together; the first style's 12 and 48 leave 40 for
// Timer2.
struct Style {
    unsigned player; // share of events, in percent, that are the player's
    unsigned timer1; // share that are ticks of Timer1; the rest are ticks of Timer2
    unsigned skill; // how often, in percent, the player clicks a card that fits when there is one
};

// From a slow player whose computer empties its front row again and again to a quick one who
// wins level after level.
constexpr Style kStyles[] = {
    {12, 48, 60},
    {25, 40, 80},
    {45, 30, 90},
    {70, 10, 98},
};

} // namespace

GoldenGame::GoldenGame(int number)
    : table_(display_, random_, clock_), choices_(static_cast<std::uint32_t>(number) * 7919u + 1u)
{
    // A time of day in hundredths of a second, 0.00 to 86399.99.
    clock_.seconds = static_cast<double>(below(8640000)) / 100.0;
    style_ = number % 4;
    // Slow players' games run long enough for the computer to win them.
    length_ = 150 + static_cast<int>(below(250)) + (style_ == 0 ? 1500 : 0);
}

unsigned GoldenGame::below(unsigned n)
{
    // A plain remainder, because the standard distributions may turn the same generator output
    // into different numbers from one library to another. n must not be 0.
    return static_cast<unsigned>(choices_() % n);
}

std::string GoldenGame::chooseEvent()
{
    if (events_ == 0)
        return "G";
    const ShownTable &shown = display_.shown();
    if (shown.ended || events_ >= length_)
        return "";
    if (below(500) == 0)
        return "N";
    const Style &style = kStyles[style_];
    const unsigned share = below(100);
    // With the second style, shares 25 to 64 tick Timer1 and 65 to 99 Timer2. A share whose timer
    // is off falls through to a player's event.
    if (share >= style.player && share < style.player + style.timer1 && shown.timer1)
        return "C";
    if (share >= style.player + style.timer1 && shown.timer2)
        return "W";

    // One time in 16 the player clicks any of the 15 slots, and one time in 16 spits even if a
    // card fits.
    const unsigned kind = below(16);
    if (kind == 0)
        return "P" + std::to_string(below(15));
    if (kind == 1)
        return "S";
    std::vector<int> fitting;
    for (int slot = 0; slot < 5; ++slot) {
        const Face face = shown.blue[static_cast<std::size_t>(slot)];
        if (face == kNoFace)
            continue;
        for (const Face top : {shown.left, shown.right}) {
            if (top != kNoFace && fits(faceValue(face), faceValue(top))) {
                fitting.push_back(slot);
                // Lists a slot once even if its card fits both piles, so it is no likelier to be
                // picked.
                break;
            }
        }
    }
    if (fitting.empty())
        return "S";
    if (below(100) < style.skill)
        return "P" + std::to_string(fitting[below(static_cast<unsigned>(fitting.size()))]);
    // An unskilled click: any front slot, whether empty, fitting or not.
    return "P" + std::to_string(below(5));
}

std::string GoldenGame::play(const std::string &event)
{
    ++events_;
    // at() throws on an empty string, so the caller must stop at chooseEvent's end mark instead of
    // playing it.
    switch (event.at(0)) {
    case 'G':
        table_.StartGame();
        break;
    case 'N':
        table_.NewGame();
        break;
    case 'P':
        table_.PlayBlueCard(std::stoi(event.substr(1)));
        break;
    case 'S':
        table_.SpitCards();
        break;
    case 'C':
        table_.ComputerMove();
        break;
    case 'W':
        table_.WatchTable();
        break;
    default:
        assert(false && "an event the recording does not know");
    }
    return event + display_.takeChanges();
}

std::string goldenHeader(int number, double clock)
{
    std::ostringstream out;
    // 17 significant digits are enough to read the same double back.
    out << "game " << number << " clock " << std::setprecision(17) << clock;
    return out.str();
}
