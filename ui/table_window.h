#pragma once

#include "card_table.h"
#include "table_display.h"
#include "table_elements.h"

#include <array>
#include <functional>
#include <memory>

#include <QMainWindow>
#include <QPointer>

class AboutBox;
class CardFaces;
class HelpWindow;
class QTimer;

// What the table window is built with; every field has the real program's choice as default.
struct TableWindowSetup {
    // Where the shuffle draws its numbers and the seed its time of day; GameRandom and
    // SystemTimeOfDay when null. Not owned: they must outlive the window.
    RandomSource *random = nullptr;
    const TimeOfDay *timeOfDay = nullptr;
    // Ends the program at once; QCoreApplication::exit(0) when empty.
    std::function<void()> endProgram;
    // The device pixel ratio the pictures are chosen for; that of the screens when 0.
    qreal pictureRatio = 0;
    // Told as each step of building the window is done: "library" (the card-face library),
    // "pictures" (the card back and the Spit button decoded), "elements" (the table, menus and
    // timers), "deal" (the first round dealt, with the faces it shows). For timing the start.
    std::function<void(const char *step)> built;
};

// The table window frmFLUMO. It owns the one CardTable for its whole life, deals the first round
// when it is built (its load), and turns every click, menu command and timer tick into one
// operation of the table. A click or tick that comes while a message is open, while an
// operation is still running, or after the program has ended is dropped: no operation ever
// starts inside another. The table's keys (table_keys.h) and a screen reader's press action on
// the player's front cards and draw pile call what the click calls; a key acts only on its first
// press, in the active window, and while the Spit key has neither the FLUMO bar nor a picture
// of the player's draw pile on the table it does nothing.
class TableWindow : public QMainWindow, public TableDisplay {
    Q_OBJECT

public:
    explicit TableWindow(TableWindowSetup setup = {});
    ~TableWindow() override;

    CardTable &cardTable() { return table_; }
    const CardFaces &cardFaces() const { return *faces_; }
    const TableElements &elements() const { return elements_; }
    // True once the program has ended: after Exit, a close request or "Game Over".
    bool programEnded() const { return ended_; }

    // Game > Exit, a close request, or the engine after "Game Over": stops both timers, closes
    // the help window and the About box and ends the program. Only the first call counts.
    void endProgram() override;

    void setTableauImage(Side side, int slot, Card card) override;
    void setCentreImage(Pile pile, Card card) override;
    void setPileCount(Pile pile, int count) override;
    // Shows the last `shown` of the `dealt` backs of the side's stack, each where the deal puts it.
    void setDrawPile(Side side, int dealt, int shown) override;
    void setLevel(int level, int interval) override;
    void setDrawPileTotals(int red, int blue) override;
    void setSpitButtonVisible(bool visible) override;
    // Switching on a running timer leaves its interval running.
    void setTimerEnabled(TableTimer timer, bool enabled) override;
    void setTimer1Interval(int milliseconds) override;
    void showMessage(std::string_view text) override;
    // Paints at once what has changed on the table since its last paint, and nothing else;
    // takes no input.
    void catchUp() override;
    void removeCardBorders() override;

protected:
    // Each time the window becomes active the left centre picture takes the size of CARD(0).
    // An update request, whoever sends it, paints all that the setters changed.
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    // The table's keys; every other key goes on as before, to the menus and the FLUMO bar.
    void keyPressEvent(QKeyEvent *event) override;

private:
    template<typename Operation> void forward(Operation operation);
    void buildMenus();
    void connectEvents();
    // What a click on the player's tableau slot, and one on the FLUMO bar or the player's draw
    // pile, does.
    void playBlueCard(int slot);
    void spit();
    void showHelp();
    void showAbout();
    // Sets a caption, and what the screen reader reads of it, when it changes.
    void setCaption(QLabel *label, const QString &text);

    std::unique_ptr<RandomSource> ownRandom_;
    std::unique_ptr<TimeOfDay> ownTimeOfDay_;
    std::function<void()> endProgram_;
    std::unique_ptr<CardFaces> faces_;
    TableElements elements_;
    QTimer *timer1_ = nullptr;
    QTimer *timer2_ = nullptr;
    QPointer<HelpWindow> help_;
    QPointer<AboutBox> about_;
    bool busy_ = false;
    // A display setter ran since the window last painted what was pending.
    bool changed_ = false;
    // The face each slot and centre pile shows, so that setting the same face again (as a
    // column closing up does for most of its slots) costs nothing; kUnset before the first.
    static constexpr Face kUnset = -2;
    std::array<std::array<Face, TableElements::kSlots>, 2> tableauFaces_ {};
    std::array<Face, 2> pileFaces_ {kUnset, kUnset};
    bool ended_ = false;
    CardTable table_;
};
