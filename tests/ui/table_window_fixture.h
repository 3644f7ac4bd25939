#pragma once

#include "card_faces.h"
#include "card_picture.h"
#include "draw_pile.h"
#include "recording_display.h"
#include "table_window.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <QAccessible>
#include <QCoreApplication>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>

// The name a screen reader reads for an element of the table.
inline QString readName(const QWidget *element)
{
    QAccessibleInterface *read =
        QAccessible::queryAccessibleInterface(const_cast<QWidget *>(element));
    return read ? read->text(QAccessible::Name) : QString();
}

// A table window dealt from an unshuffled deck (every random number is 0.5, so the shuffle only
// ever swaps a cell with itself): the computer holds the diamonds and hearts, the player the
// clubs and spades. Ending the program is only counted.
struct TableWindowFixture {
    ScriptedRandom random;
    FixedTimeOfDay timeOfDay;
    int programEnds = 0;
    std::unique_ptr<TableWindow> window;

    void create(qreal pictureRatio = 0)
    {
        programEnds = 0;
        TableWindowSetup setup;
        setup.random = &random;
        setup.timeOfDay = &timeOfDay;
        setup.endProgram = [this] {
            ++programEnds;
        };
        setup.pictureRatio = pictureRatio;
        window = std::make_unique<TableWindow>(setup);
    }
    void destroy() { window.reset(); }

    CardTable &table() { return window->cardTable(); }

    template<typename T = QWidget> T *element(const QString &name) const
    {
        return window->findChild<T *>(name);
    }
    CardPicture *picture(const QString &name) const { return element<CardPicture>(name); }
    QTimer *timer(const char *name) const { return element<QTimer>(QLatin1String(name)); }

    // One tick of a running timer, delivered as the event loop would deliver it.
    static void tick(QTimer *timer)
    {
        QTimerEvent event(timer->timerId());
        QCoreApplication::sendEvent(timer, &event);
    }

    // The face a card of the table shows, as the library lends it.
    qint64 faceKey(int value, int suit) const
    {
        return window->cardFaces().face(FaceIndex(value, suit)).cacheKey();
    }

    // Puts a card into a tableau slot (rank 0 for none) and shows it. The card leaves the place
    // where it lay, and the card the slot held leaves the table.
    void putCard(Side side, int slot, int rank, int suit)
    {
        if (rank != 0)
            takeAway(Card(rank, static_cast<Suit>(suit)));
        Tableau tableau = table().layout(side);
        tableau[slot] = rank == 0 ? Card() : Card(rank, static_cast<Suit>(suit));
        setField(side == Side::Red ? "red" : "blue", tableauText(tableau));
    }

    // Puts a card on top of a centre pile (rank 0 for none) and shows it. The card leaves the
    // place where it lay.
    void putPile(Pile pile, int rank, int suit)
    {
        if (rank != 0)
            takeAway(Card(rank, static_cast<Suit>(suit)));
        const char *name = pile == Pile::Left ? "left" : "right";
        const std::string history = fieldOf(table().notation(), name);
        if (rank == 0)
            setField(name,
                     "-:"
                         + (history.find(':') == std::string::npos
                                ? history
                                : history.substr(history.find(':') + 1)));
        else
            setField(name,
                     (history == "-" ? std::string() : history)
                         + cardText(Card(rank, static_cast<Suit>(suit))));
    }

    // Takes a card off the table wherever it lies, so that it can be put somewhere else: its
    // tableau slot is left empty, its draw pile or its pile's history closes up.
    void takeAway(Card card)
    {
        std::string line = table().notation();
        for (const Side side : {Side::Red, Side::Blue}) {
            Tableau tableau = table().layout(side);
            for (int slot = 0; slot < Tableau::kSlots; ++slot) {
                if (tableau[slot] == card) {
                    tableau[slot] = Card();
                    line =
                        withField(line, side == Side::Red ? "red" : "blue", tableauText(tableau));
                }
            }
            const DrawPile &deck = table().deck(side);
            std::string cards;
            for (int i = 0; i < deck.size(); ++i)
                cards += deck[i] == card ? std::string() : cardText(deck[i]);
            if (cards.size() != 2 * static_cast<std::size_t>(deck.size()))
                line = withField(line, side == Side::Red ? "reddeck" : "bluedeck",
                                 cards.empty() ? "-" : cards);
        }
        for (const Pile pile : {Pile::Left, Pile::Right}) {
            const CentrePile &centre = table().centrePile(pile);
            const Card newest =
                centre.historySize() > 0 ? centre.history(centre.historySize() - 1) : Card();
            std::string history;
            for (int i = 0; i < centre.historySize(); ++i)
                history += centre.history(i) == card ? std::string() : cardText(centre.history(i));
            if (history.size() == 2 * static_cast<std::size_t>(centre.historySize())
                && centre.top() != card)
                continue;
            if (history.empty())
                history.push_back('-');
            const bool topStays = centre.top() != newest && centre.top() != card;
            line = withField(line, pile == Pile::Left ? "left" : "right",
                             topStays ? cardText(centre.top()) + ":" + history : history);
        }
        layOut(line);
    }

    // Lays the table out again with one field of its line changed, and shows it.
    void setField(std::string_view name, const std::string &value)
    {
        layOut(withField(table().notation(), name, value));
    }

    // Lays the table out from its line, and shows it.
    void layOut(const std::string &line)
    {
        const std::optional<NotationError> error = table().setUp(line);
        QVERIFY2(!error,
                 qPrintable(QStringLiteral("at %1: %2 in %3")
                                .arg(error ? error->position : 0)
                                .arg(QString::fromStdString(error ? error->reason : ""))
                                .arg(QString::fromStdString(line))));
    }

    // The card backs the side's draw-pile stack shows on the table.
    int visibleStackPictures(Side side) const
    {
        const DrawPileStack *stack = window->elements().drawPile(side);
        return stack->isHidden() ? 0 : stack->shown();
    }
};
