// One tick of the computer's timers in the real table window, timed from the moment the timer's
// event reaches it to the moment the window is idle again: the operation, and the painting and
// flushing of whatever it changed. Two windows run side by side in one event loop, the game's own
// and one whose display catch-up repaints the whole table, with both timers of each running at
// the level's intervals, out of phase with one another. Before each tick the table is laid out
// either so that the computer has a card to play (the ticks "move" and "watch-move") or so that
// it has none ("none", and "watch-none", where the player has a move).
// With "play", nothing is laid out: each window plays a real game, the computer on its timers and
// a player of steady pace who clicks the front cards one after another and spits when stuck, so
// that the ticks come as they come in play, most of them finding nothing to do ("play": every
// tick of both timers; "play-timer1": the computer's timed moves alone).
// With "counter", the tick is the least a tick can paint: a timer of the level's interval that
// changes one pile counter's number and nothing else, painted as a move's changes are ("counter"),
// the floor under every tick that changes anything on the table.
// With "input", no timer runs: the player plays the same front card onto the same pile, laid out
// anew each time, by a click and by its key in turn, timed from the moment the press reaches the
// window to the moment it is idle again with the play painted ("click", "key"), and the ratio
// of the key's to the click's.
//   tick_bench LEVEL TICKS NAME [play|counter|input]   (LEVEL 7 or 14; TICKS of each kind per
//                                                        timer and window)
// Prints "tick NAME-<case>[-full] median_ms=... p99_ms=... max_ms=..." for each case, then the
// ratio of the whole-table repaint to the game's, and the paints a tick caused.
#include "card_picture.h"
#include "card_table.h"
#include "message_box.h"
#include "picture_button.h"
#include "table_window.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTimer>
#include <QWindow>

namespace {

// The display catch-up as it was: the whole table repainted on every call.
class FullRepaintWindow : public TableWindow {
public:
    using TableWindow::TableWindow;
    void catchUp() override { centralWidget()->repaint(); }
};

enum class Kind { Move, None };

// Posted at low priority behind the tick, so that it arrives after the paint the tick asked for.
class TickDone : public QEvent {
public:
    static const QEvent::Type kType;
    TickDone(std::size_t onTable, bool byWatch, Kind laidOut, qint64 at, qint64 over)
        : QEvent(kType), table(onTable), watch(byWatch), kind(laidOut), started(at), operated(over)
    {
    }
    std::size_t table;
    bool watch;
    Kind kind;
    qint64 started;
    qint64 operated;
};
const QEvent::Type TickDone::kType = static_cast<QEvent::Type>(QEvent::registerEventType());

struct Samples {
    std::vector<double> ms;
    std::vector<double> operationMs;
    std::vector<int> paints;
};

// Lays the table out from its line; a line the table refuses ends the run, as every later tick
// would measure another table than the one it names.
void setUp(CardTable &table, const std::string &line)
{
    if (const std::optional<NotationError> error = table.setUp(line)) {
        std::fprintf(stderr, "tick_bench: the table cannot be laid out (at %zu: %s): %s\n",
                     error->position, error->reason.c_str(), line.c_str());
        std::exit(1);
    }
}

Card card(int rank, int suit)
{
    return Card(rank, static_cast<Suit>(suit));
}

// A card put into one side's tableau slot, or onto a centre pile.
struct SlotCard {
    Side side;
    int slot;
    Card card;
};
struct PileCard {
    Pile pile;
    Card card;
};

// The table's line with the given cards put into their slots and onto their piles (a pile laid
// out shows its card alone), each card moved from where the game had put it, as no card lies in
// two places: a slot that a moved card leaves takes a card that a laid-out slot held, or else one
// from its side's draw pile, so that no column has a gap; the draw piles and the other pile's
// history close up. The cards that the laid-out slots and piles held and that found no place
// leave the table, as a line may leave cards out.
std::string laidOut(const CardTable &table, const std::vector<SlotCard> &slotCards,
                    const std::vector<PileCard> &pileCards)
{
    std::vector<Card> moved;
    for (const SlotCard &each : slotCards)
        moved.push_back(each.card);
    for (const PileCard &each : pileCards)
        moved.push_back(each.card);
    const auto isMoved = [&moved](Card c) {
        return c.isCard() && std::find(moved.begin(), moved.end(), c) != moved.end();
    };
    const auto sideName = [](Side side, const char *red, const char *blue) {
        return side == Side::Red ? red : blue;
    };

    std::array<Tableau, 2> tableaus {table.layout(Side::Red), table.layout(Side::Blue)};
    std::array<std::vector<Card>, 2> decks;
    std::array<std::vector<bool>, 2> placed;
    std::vector<Card> loose;
    for (const Side side : {Side::Red, Side::Blue}) {
        const auto s = static_cast<std::size_t>(side);
        const DrawPile &deck = table.deck(side);
        for (int i = 0; i < deck.size(); ++i) {
            if (!isMoved(deck[i]))
                decks[s].push_back(deck[i]);
        }
        placed[s].assign(Tableau::kSlots, false);
    }
    for (const SlotCard &each : slotCards) {
        const auto s = static_cast<std::size_t>(each.side);
        assert(each.card.isCard() && !placed[s][std::size_t(each.slot)] && "one card a slot");
        const Card held = tableaus[s][each.slot];
        if (held.isCard() && !isMoved(held))
            loose.push_back(held);
        tableaus[s][each.slot] = each.card;
        placed[s][std::size_t(each.slot)] = true;
    }
    std::string line = table.notation();
    for (const Side side : {Side::Red, Side::Blue}) {
        const auto s = static_cast<std::size_t>(side);
        for (int slot = 0; slot < Tableau::kSlots; ++slot) {
            if (placed[s][std::size_t(slot)] || !isMoved(tableaus[s][slot]))
                continue;
            std::vector<Card> &from = !loose.empty() ? loose : decks[s];
            tableaus[s][slot] = from.empty() ? Card() : from.back();
            if (!from.empty())
                from.pop_back();
        }
    }
    for (const Side side : {Side::Red, Side::Blue}) {
        const auto s = static_cast<std::size_t>(side);
        line = withField(line, sideName(side, "red", "blue"), tableauText(tableaus[s]));
        std::string cards;
        for (const Card each : decks[s])
            cards += cardText(each);
        line = withField(line, sideName(side, "reddeck", "bluedeck"), cards.empty() ? "-" : cards);
    }
    for (const Pile pile : {Pile::Left, Pile::Right}) {
        const char *name = pile == Pile::Left ? "left" : "right";
        const auto laid = std::find_if(pileCards.begin(), pileCards.end(),
                                       [pile](const PileCard &each) { return each.pile == pile; });
        if (laid != pileCards.end()) {
            line = withField(line, name, cardText(laid->card));
            continue;
        }
        const CentrePile &centre = table.centrePile(pile);
        const Card newest =
            centre.historySize() > 0 ? centre.history(centre.historySize() - 1) : Card();
        std::string history;
        for (int i = 0; i < centre.historySize(); ++i)
            history += isMoved(centre.history(i)) ? std::string() : cardText(centre.history(i));
        if (history.size() == 2 * std::size_t(centre.historySize()) && !isMoved(centre.top()))
            continue;
        if (history.empty())
            history = "-";
        const bool topStays = centre.top() != newest && !isMoved(centre.top());
        line = withField(line, name, topStays ? cardText(centre.top()) + ":" + history : history);
    }
    return line;
}

// 7s on both piles; the computer's front row holds an 8 in its last column (which both the timed
// move and the watch play) or a queen that fits nothing, with the column full behind it; the
// player is stuck, or has a 6 for the left pile. The suits change from one tick to the next, so
// that every picture the tick touches really changes. The rest of the dealt table stays.
void layOut(CardTable &table, Kind kind, int serial)
{
    const int suit = serial % 2;
    std::vector<SlotCard> slotCards;
    const std::array<int, 4> redFront {2, 3, 4, 11};
    for (int slot = 0; slot < 4; ++slot)
        slotCards.push_back({Side::Red, slot, card(redFront[std::size_t(slot)], suit)});
    slotCards.push_back({Side::Red, 4, card(kind == Kind::Move ? 8 : 12, suit)});
    const std::array<std::pair<int, int>, 4> behind {{{8, 9}, {11, 10}, {13, 5}, {14, 1}}};
    for (const auto &[slot, rank] : behind)
        slotCards.push_back({Side::Red, slot, card(rank, 1 - suit)});
    const std::array<int, 5> blueFront {kind == Kind::Move ? 2 : 6, 3, 4, 10, 11};
    for (int slot = 0; slot < 5; ++slot)
        slotCards.push_back({Side::Blue, slot, card(blueFront[std::size_t(slot)], 2 + suit)});

    std::string line =
        laidOut(table, slotCards, {{Pile::Left, card(7, suit)}, {Pile::Right, card(7, 2 + suit)}});
    line = withField(line, "skip", "0");
    // The counters start again at each lay-out, so that every tick's move changes them.
    line = withField(line, "counts", "0,0");
    setUp(table, line);
}

double percentile(std::vector<double> sorted, double p)
{
    std::sort(sorted.begin(), sorted.end());
    const auto rank = static_cast<std::size_t>(std::ceil(p * double(sorted.size())));
    return sorted[std::min(sorted.size() - 1, rank == 0 ? 0 : rank - 1)];
}

using SampleMap = std::map<std::pair<std::string, std::string>, Samples>;

// Prints one case's lines: its ticks, its paints and the ratio of the whole-table repaint
// ("-full") to the game's own.
void printCase(const std::string &name, const char *kase, const SampleMap &all)
{
    std::map<std::string, double> median;
    std::map<std::string, double> max;
    for (const char *variant : {"", "-full"}) {
        const Samples &samples = all.at({kase, variant});
        median[variant] = percentile(samples.ms, 0.5);
        max[variant] = percentile(samples.ms, 1.0);
        std::printf("tick %s-%s%s median_ms=%.4f p99_ms=%.4f max_ms=%.4f\n", name.c_str(), kase,
                    variant, median[variant], percentile(samples.ms, 0.99), max[variant]);
    }
    for (const char *variant : {"", "-full"}) {
        const Samples &samples = all.at({kase, variant});
        std::vector<double> paints(samples.paints.begin(), samples.paints.end());
        std::printf("paints %s-%s%s median=%.0f max=%.0f ticks=%zu operation_median_ms=%.4f\n",
                    name.c_str(), kase, variant, percentile(paints, 0.5), percentile(paints, 1.0),
                    samples.ms.size(), percentile(samples.operationMs, 0.5));
    }
    std::printf("ratio %s-%s full/new median=%.1f max=%.1f\n", name.c_str(), kase,
                median["-full"] / median[""], max["-full"] / max[""]);
}

// Lets the meter see every paint in the window.
void watchPaints(QObject *meter, TableWindow *window)
{
    window->installEventFilter(meter);
    for (QObject *child : window->findChildren<QWidget *>())
        child->installEventFilter(meter);
}

// Lets the meter see the events of both timers of the window and every paint in it, and calls
// ticked once a tick's operation is over; returns Timer1 and Timer2.
std::pair<QTimer *, QTimer *> watchWindow(QObject *meter, TableWindow *window,
                                          const std::function<void(QTimer *)> &ticked)
{
    auto *timer1 = window->findChild<QTimer *>(QStringLiteral("Timer1"));
    auto *timer2 = window->findChild<QTimer *>(QStringLiteral("Timer2"));
    for (QTimer *timer : {timer1, timer2}) {
        timer->installEventFilter(meter);
        // Connected after the window's own handler: it runs once the operation is over.
        QObject::connect(timer, &QTimer::timeout, meter, [ticked, timer] { ticked(timer); });
    }
    watchPaints(meter, window);
    return {timer1, timer2};
}

// A meter hears the timer events of the tables it watches and counts every paint in their
// windows since the latest tick began.
class Meter : public QObject {
protected:
    // A timer's event has reached it: a tick begins, unless the timer is none of the meter's.
    virtual void timerFired(QObject *timer) = 0;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Timer)
            timerFired(watched);
        else if (event->type() == QEvent::Paint)
            ++paints_;
        return false;
    }

    int paints_ = 0;
};

class TickMeter : public Meter {
public:
    TickMeter(int ticks, std::string name) : ticks_(ticks), name_(std::move(name))
    {
        clock_.start();
    }

    void add(TableWindow *window, const char *variant)
    {
        Table table;
        table.window = window;
        table.variant = variant;
        const std::size_t index = tables_.size();
        std::tie(table.timer1, table.timer2) =
            watchWindow(this, window, [this, index](QTimer *timer) { ticked(index, timer); });
        tables_.push_back(table);
        layOutNext(index);
    }

    // Switches on both timers of every table, each a quarter of the shortest interval after
    // the one before, so that no two ticks come together.
    void start()
    {
        int offset = 0;
        for (Table &table : tables_) {
            for (TableTimer timer : {TableTimer::Timer1, TableTimer::Timer2}) {
                QTimer::singleShot(offset, Qt::PreciseTimer, table.window,
                                   [&table, timer] { table.window->setTimerEnabled(timer, true); });
                offset += 25;
            }
        }
    }

protected:
    void timerFired(QObject *timer) override
    {
        for (const Table &table : tables_) {
            if (timer == table.timer1 || timer == table.timer2) {
                started_ = clock_.nsecsElapsed();
                paints_ = 0;
            }
        }
    }

    void customEvent(QEvent *event) override
    {
        if (event->type() != TickDone::kType)
            return;
        const auto *done = static_cast<TickDone *>(event);
        const double ms = double(clock_.nsecsElapsed() - done->started) / 1e6;
        const Table &table = tables_[done->table];
        std::string kase =
            std::string(done->watch ? "watch-" : "") + (done->kind == Kind::Move ? "move" : "none");
        Samples &samples = samples_[{kase, table.variant}];
        samples.ms.push_back(ms);
        samples.operationMs.push_back(double(done->operated - done->started) / 1e6);
        samples.paints.push_back(paints_);
        layOutNext(done->table);
        if (finished())
            report();
    }

private:
    struct Table {
        TableWindow *window = nullptr;
        const char *variant = "";
        QTimer *timer1 = nullptr;
        QTimer *timer2 = nullptr;
        Kind kind = Kind::Move;
        std::array<int, 2> serial {};
    };

    void ticked(std::size_t index, QTimer *timer)
    {
        const Table &table = tables_[index];
        QCoreApplication::postEvent(
            this,
            new TickDone(index, timer == table.timer2, table.kind, started_, clock_.nsecsElapsed()),
            Qt::LowEventPriority);
    }

    // Lays the table out for whichever of its timers ticks next, alternating the two kinds.
    void layOutNext(std::size_t index)
    {
        Table &table = tables_[index];
        const bool watchNext = table.timer2->isActive()
            && (!table.timer1->isActive()
                || table.timer2->remainingTime() < table.timer1->remainingTime());
        int &serial = table.serial[watchNext ? 1 : 0];
        table.kind = serial % 2 == 0 ? Kind::Move : Kind::None;
        layOut(table.window->cardTable(), table.kind, serial / 2);
        ++serial;
    }

    bool finished() const
    {
        if (samples_.size() < 4 * tables_.size())
            return false;
        for (const auto &[key, samples] : samples_) {
            if (int(samples.ms.size()) < ticks_)
                return false;
        }
        return true;
    }

    void report()
    {
        for (const char *kase : {"move", "none", "watch-move", "watch-none"}) {
            printCase(name_, kase, samples_);
        }
        std::fflush(stdout);
        for (Table &table : tables_) {
            table.timer1->stop();
            table.timer2->stop();
        }
        QCoreApplication::quit();
    }

    int ticks_;
    std::string name_;
    QElapsedTimer clock_;
    std::vector<Table> tables_;
    qint64 started_ = 0;
    SampleMap samples_;
};

// Both windows play a whole game each, side by side; every tick is timed as it comes.
class PlayMeter : public Meter {
public:
    PlayMeter(int level, int ticks, std::string name)
        : level_(level), ticks_(ticks), name_(std::move(name))
    {
        clock_.start();
        // The player's hand: a click every quarter second on each table, and a message closed.
        hand_.setInterval(125);
        connect(&hand_, &QTimer::timeout, this, &PlayMeter::play);
    }

    void add(TableWindow *window, const char *variant)
    {
        Table table;
        table.window = window;
        table.variant = variant;
        const std::size_t index = tables_.size();
        std::tie(table.timer1, table.timer2) =
            watchWindow(this, window, [this, index](QTimer *timer) { ticked(index, timer); });
        tables_.push_back(table);
    }

    void start() { hand_.start(); }

protected:
    void timerFired(QObject *timer) override
    {
        for (const Table &table : tables_) {
            if (timer == table.timer1 || timer == table.timer2) {
                // Two windows share the loop: a tick that overlaps the other window's
                // would be timed with the other's work in it, so neither is counted.
                bool overlaps = false;
                for (auto &[each, other] : started_) {
                    if (other.inFlight) {
                        other.overlapped = true;
                        overlaps = true;
                    }
                }
                Start &start = started_[timer];
                start.at = clock_.nsecsElapsed();
                // A tick that comes while a message is open is dropped unhandled; one that
                // opens a message lasts as long as the player reads it: neither is counted.
                start.counts = !gameMessageOpen() && !table.window->programEnded();
                start.messages = messages_;
                start.overlapped = overlaps;
                start.inFlight = true;
                paints_ = 0;
            }
        }
    }

    void customEvent(QEvent *event) override
    {
        if (event->type() != PlayDone::kType || done_)
            return;
        const auto *done = static_cast<PlayDone *>(event);
        Start &start = started_[done->timer];
        start.inFlight = false;
        if (start.overlapped)
            ++overlapped_;
        if (!start.counts || start.messages != messages_ || start.overlapped)
            return;
        const Table &table = tables_[done->table];
        const double ms = double(clock_.nsecsElapsed() - start.at) / 1e6;
        for (const char *kase : {"play", "play-timer1"}) {
            if (std::string(kase) == "play-timer1" && done->watch)
                continue;
            Samples &samples = samples_[{kase, table.variant}];
            samples.ms.push_back(ms);
            samples.operationMs.push_back(double(done->operated - start.at) / 1e6);
            samples.paints.push_back(paints_);
        }
        if (finished())
            report();
    }

private:
    struct Start {
        qint64 at = 0;
        bool counts = false;
        int messages = 0;
        bool overlapped = false;
        bool inFlight = false;
    };

    class PlayDone : public QEvent {
    public:
        static const QEvent::Type kType;
        PlayDone(std::size_t onTable, QTimer *ticked, bool byWatch, qint64 over)
            : QEvent(kType), table(onTable), timer(ticked), watch(byWatch), operated(over)
        {
        }
        std::size_t table;
        QTimer *timer;
        bool watch;
        qint64 operated;
    };

    struct Table {
        TableWindow *window = nullptr;
        const char *variant = "";
        QTimer *timer1 = nullptr;
        QTimer *timer2 = nullptr;
        int nextSlot = 0;
        bool newGameDue = false;
    };

    void ticked(std::size_t index, QTimer *timer)
    {
        const Table &table = tables_[index];
        QCoreApplication::postEvent(
            this, new PlayDone(index, timer, timer == table.timer2, clock_.nsecsElapsed()),
            Qt::LowEventPriority);
    }

    // One move of the player's hand, for each table in turn: a message is read and closed (after
    // a round's end the player deals a new game at the same level, so that no game is ever
    // over), a stuck table is spat on, else the next front card is clicked, whether it fits or not.
    void play()
    {
        if (gameMessageOpen()) {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            for (Table &table : tables_) {
                if (box->parentWidget() == table.window
                    && box->text() != QStringLiteral("You have a move."))
                    table.newGameDue = true;
            }
            ++messages_;
            if (QAbstractButton *ok = box->button(QMessageBox::Ok))
                ok->click();
            else
                box->reject();
            return;
        }
        // One table per move of the hand, so that the two games' timers, which the first spit
        // starts, run out of phase.
        turn_ = (turn_ + 1) % tables_.size();
        {
            Table &table = tables_[turn_];
            if (table.window->programEnded())
                return;
            CardTable &cards = table.window->cardTable();
            if (table.newGameDue) {
                table.newGameDue = false;
                table.window->findChild<QAction *>(QStringLiteral("dealx"))->trigger();
            }
            if (cards.Level() != level_) {
                setUp(cards, withField(cards.notation(), "level", std::to_string(level_ - 1)));
                cards.SetLevel();
            }
            const TableElements &elements = table.window->elements();
            if (elements.spitACard->isVisible()) {
                emit elements.spitACard->clicked();
            } else {
                emit elements.blueImage[std::size_t(table.nextSlot)]->clicked();
                table.nextSlot = (table.nextSlot + 1) % CardTable::kFrontSlots;
            }
        }
    }

    bool finished() const
    {
        if (samples_.size() < 2 * tables_.size())
            return false;
        for (const auto &[key, samples] : samples_) {
            if (key.first == "play" && int(samples.ms.size()) < ticks_)
                return false;
        }
        return true;
    }

    void report()
    {
        done_ = true;
        hand_.stop();
        for (const char *kase : {"play", "play-timer1"}) {
            printCase(name_, kase, samples_);
        }
        std::printf("overlapped %s-play ticks=%d (left out)\n", name_.c_str(), overlapped_);
        std::fflush(stdout);
        for (Table &table : tables_) {
            table.timer1->stop();
            table.timer2->stop();
        }
        QCoreApplication::quit();
    }

    int level_;
    int ticks_;
    std::string name_;
    QElapsedTimer clock_;
    QTimer hand_;
    std::vector<Table> tables_;
    std::map<QObject *, Start> started_;
    int messages_ = 0;
    int overlapped_ = 0;
    std::size_t turn_ = 0;
    bool done_ = false;
    SampleMap samples_;
};

const QEvent::Type PlayMeter::PlayDone::kType =
    static_cast<QEvent::Type>(QEvent::registerEventType());

// Each window gets a timer of the computer's interval that, as the computer's move does, catches
// the display up, then changes the left pile's counter between two numbers, each drawn before,
// and leaves the paint of that change to the event loop; the two windows' timers run half an
// interval apart.
class CounterMeter : public Meter {
public:
    CounterMeter(int ticks, std::string name) : ticks_(ticks), name_(std::move(name))
    {
        clock_.start();
    }

    void add(TableWindow *window, const char *variant)
    {
        Table table;
        table.window = window;
        table.variant = variant;
        table.timer = new QTimer(window);
        table.timer->setObjectName(QStringLiteral("CounterTimer"));
        table.timer->setTimerType(Qt::PreciseTimer);
        table.timer->setInterval(window->findChild<QTimer *>(QStringLiteral("Timer1"))->interval());
        table.timer->installEventFilter(this);
        watchPaints(this, window);
        const std::size_t index = tables_.size();
        connect(table.timer, &QTimer::timeout, this, [this, index] {
            Table &ticked = tables_[index];
            // As the computer's move does, the window catches up before the change.
            ticked.window->catchUp();
            ticked.value = ticked.value == 1 ? 2 : 1;
            ticked.window->setPileCount(Pile::Left, ticked.value);
            QCoreApplication::postEvent(this, new CounterDone(index, clock_.nsecsElapsed()),
                                        Qt::LowEventPriority);
        });
        tables_.push_back(table);
        // Both numbers are drawn once before the first tick is timed.
        window->setPileCount(Pile::Left, 2);
        window->catchUp();
        window->setPileCount(Pile::Left, 1);
        window->catchUp();
    }

    void start()
    {
        const int interval = tables_.front().timer->interval();
        for (std::size_t i = 0; i < tables_.size(); ++i) {
            QTimer *timer = tables_[i].timer;
            QTimer::singleShot(int(i) * interval / 2, Qt::PreciseTimer, timer,
                               [timer] { timer->start(); });
        }
    }

protected:
    void timerFired(QObject *timer) override
    {
        for (const Table &table : tables_) {
            if (timer == table.timer) {
                started_ = clock_.nsecsElapsed();
                paints_ = 0;
            }
        }
    }

    void customEvent(QEvent *event) override
    {
        if (event->type() != CounterDone::kType || done_)
            return;
        const auto *done = static_cast<CounterDone *>(event);
        const Table &table = tables_[done->table];
        Samples &samples = samples_[{"counter", table.variant}];
        samples.ms.push_back(double(clock_.nsecsElapsed() - started_) / 1e6);
        samples.operationMs.push_back(double(done->operated - started_) / 1e6);
        samples.paints.push_back(paints_);
        for (const auto &[key, all] : samples_) {
            if (int(all.ms.size()) < ticks_)
                return;
        }
        if (samples_.size() < tables_.size())
            return;
        done_ = true;
        printCase(name_, "counter", samples_);
        std::fflush(stdout);
        for (Table &each : tables_)
            each.timer->stop();
        QCoreApplication::quit();
    }

private:
    class CounterDone : public QEvent {
    public:
        static const QEvent::Type kType;
        CounterDone(std::size_t onTable, qint64 over)
            : QEvent(kType), table(onTable), operated(over)
        {
        }
        std::size_t table;
        qint64 operated;
    };

    struct Table {
        TableWindow *window = nullptr;
        const char *variant = "";
        QTimer *timer = nullptr;
        int value = 1;
    };

    int ticks_;
    std::string name_;
    QElapsedTimer clock_;
    std::vector<Table> tables_;
    qint64 started_ = 0;
    bool done_ = false;
    SampleMap samples_;
};

const QEvent::Type CounterMeter::CounterDone::kType =
    static_cast<QEvent::Type>(QEvent::registerEventType());

// The player's click on a front card and the key of the same card, taking turns on one table
// laid out alike before each: the left pile shows a 7 and the card is an 8 of the other colour,
// with a 9 behind it, so every play moves the same pictures and counter.
class InputMeter : public Meter {
public:
    InputMeter(int samples, std::string name) : samples_(samples), name_(std::move(name))
    {
        clock_.start();
        // One step a twentieth of a second: a lay-out, painted, then an input, painted.
        step_.setInterval(50);
        connect(&step_, &QTimer::timeout, this, &InputMeter::step);
    }

    void add(TableWindow *window)
    {
        window_ = window;
        watchPaints(this, window);
    }

    void start()
    {
        if (!window_->isActiveWindow()) {
            std::fprintf(stderr,
                         "tick_bench: the table window is not the active one: its keys "
                         "would be dropped\n");
            QCoreApplication::exit(1);
            return;
        }
        step_.start();
    }

protected:
    void timerFired(QObject *) override { }

    void customEvent(QEvent *event) override
    {
        if (event->type() != InputDone::kType)
            return;
        const auto *done = static_cast<InputDone *>(event);
        Samples &samples = samples_by_[done->byKey ? "key" : "click"];
        // An input that played nothing measured nothing: the run is wrong, not slow.
        if (window_->cardTable().LeftCount() != 1) {
            std::fprintf(stderr, "tick_bench: the %s played no card\n",
                         done->byKey ? "key" : "click");
            QCoreApplication::exit(1);
            return;
        }
        samples.ms.push_back(double(clock_.nsecsElapsed() - done->started) / 1e6);
        samples.operationMs.push_back(double(done->operated - done->started) / 1e6);
        samples.paints.push_back(paints_);
        if (int(samples_by_["key"].ms.size()) >= samples_
            && int(samples_by_["click"].ms.size()) >= samples_)
            report();
    }

private:
    class InputDone : public QEvent {
    public:
        static const QEvent::Type kType;
        InputDone(bool key, qint64 at, qint64 over)
            : QEvent(kType), byKey(key), started(at), operated(over)
        {
        }
        bool byKey;
        qint64 started;
        qint64 operated;
    };

    static constexpr int kSlot = 2;

    void step()
    {
        CardTable &table = window_->cardTable();
        if (!inputNext_) {
            // Each input plays both suits in turn.
            const int suit = (serial_ / 2) % 2;
            std::string line = laidOut(table,
                                       {{Side::Blue, kSlot, card(8, 2 + suit)},
                                        {Side::Blue, Tableau::slotOf(kSlot, 1), card(9, 2 + suit)}},
                                       {{Pile::Left, card(7, suit)}});
            line = withField(line, "counts", "0,0");
            setUp(table, line);
            ++serial_;
            inputNext_ = true;
            return;
        }
        inputNext_ = false;
        const bool byKey = serial_ % 2 == 0;
        QWindow *handle = window_->windowHandle();
        const qint64 started = clock_.nsecsElapsed();
        paints_ = 0;
        if (byKey) {
            const auto key = Qt::Key(Qt::Key_1 + kSlot);
            const QString text = QString::number(kSlot + 1);
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
            QCoreApplication::sendEvent(handle, &press);
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
            QCoreApplication::sendEvent(handle, &release);
        } else {
            QWidget *slot = window_->elements().blueImage[kSlot];
            const QPointF local = slot->mapTo(window_, slot->rect().center());
            const QPointF global = window_->mapToGlobal(local);
            QMouseEvent press(QEvent::MouseButtonPress, local, local, global, Qt::LeftButton,
                              Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(handle, &press);
            QMouseEvent release(QEvent::MouseButtonRelease, local, local, global, Qt::LeftButton,
                                Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(handle, &release);
        }
        QCoreApplication::postEvent(this, new InputDone(byKey, started, clock_.nsecsElapsed()),
                                    Qt::LowEventPriority);
    }

    void report()
    {
        step_.stop();
        std::map<std::string, double> median;
        for (const char *kase : {"click", "key"}) {
            const Samples &samples = samples_by_[kase];
            median[kase] = percentile(samples.ms, 0.5);
            std::vector<double> paints(samples.paints.begin(), samples.paints.end());
            std::printf("input %s-%s median_ms=%.4f min_ms=%.4f p99_ms=%.4f max_ms=%.4f "
                        "paints_median=%.0f samples=%zu operation_median_ms=%.4f\n",
                        name_.c_str(), kase, median[kase], percentile(samples.ms, 0.0),
                        percentile(samples.ms, 0.99), percentile(samples.ms, 1.0),
                        percentile(paints, 0.5), samples.ms.size(),
                        percentile(samples.operationMs, 0.5));
        }
        std::printf("ratio %s-input key/click median=%.2f\n", name_.c_str(),
                    median["key"] / median["click"]);
        std::fflush(stdout);
        QCoreApplication::quit();
    }

    int samples_;
    std::string name_;
    QElapsedTimer clock_;
    QTimer step_;
    TableWindow *window_ = nullptr;
    bool inputNext_ = false;
    int serial_ = 0;
    std::map<std::string, Samples> samples_by_;
};

const QEvent::Type InputMeter::InputDone::kType =
    static_cast<QEvent::Type>(QEvent::registerEventType());

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("FLUMO"));
    const int level = argc > 1 ? std::atoi(argv[1]) : 7;
    const int ticks = argc > 2 ? std::atoi(argv[2]) : 50;
    const std::string name = argc > 3 ? argv[3] : "level" + std::to_string(level);
    const std::string mode = argc > 4 ? argv[4] : "";
    const bool play = mode == "play";

    // No game ever ends the program here; the player deals anew after each round.
    TableWindowSetup setup;
    setup.endProgram = [] {
    };
    TableWindow game(setup);
    FullRepaintWindow full(setup);
    int x = 0;
    for (TableWindow *window : std::array<TableWindow *, 2> {&game, &full}) {
        // The window opens at level 7; a higher level is reached as the game reaches it.
        CardTable &table = window->cardTable();
        setUp(table, withField(table.notation(), "level", std::to_string(std::max(level, 7) - 1)));
        table.SetLevel();
        window->move(x, 0);
        x += 600;
        window->show();
    }

    if (play) {
        PlayMeter meter(level, ticks, name);
        meter.add(&game, "");
        meter.add(&full, "-full");
        QTimer::singleShot(500, &meter, [&meter] { meter.start(); });
        return QApplication::exec();
    }

    if (mode == "input") {
        full.hide();
        game.activateWindow();
        InputMeter meter(ticks, name);
        meter.add(&game);
        QTimer::singleShot(500, &meter, [&meter] { meter.start(); });
        return QApplication::exec();
    }

    if (mode == "counter") {
        CounterMeter meter(ticks, name);
        meter.add(&game, "");
        meter.add(&full, "-full");
        QTimer::singleShot(500, &meter, [&meter] { meter.start(); });
        return QApplication::exec();
    }

    TickMeter meter(ticks, name);
    meter.add(&game, "");
    meter.add(&full, "-full");
    // The windows are shown and painted before the first tick.
    QTimer::singleShot(500, &meter, [&meter] { meter.start(); });
    return QApplication::exec();
}
