#pragma once

#include "card_faces.h"
#include "card_picture.h"
#include "recording_display.h"
#include "table_window.h"

#include <memory>

#include <QCoreApplication>
#include <QTimer>
#include <QTimerEvent>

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

    // Puts a card into a tableau slot and shows it, as the engine itself would.
    void putCard(Side side, int slot, int value, int suit)
    {
        const TextCell v = TextCell::number(value);
        const TextCell s = TextCell::number(suit);
        const auto cell = static_cast<std::size_t>(slot);
        if (side == Side::Red) {
            table().RedLayout[cell] = v;
            table().RedLayoutSuit[cell] = s;
            table().ChangeRedImage(static_cast<CardTable::Int16>(slot), v.view(), s.view());
        } else {
            table().BlueLayout[cell] = v;
            table().BlueLayoutSuit[cell] = s;
            table().ChangeBlueImage(static_cast<CardTable::Int16>(slot), v.view(), s.view());
        }
    }

    // Puts a card on top of a centre pile (0 for none) and shows it.
    void putPile(Pile pile, int value, int suit)
    {
        if (pile == Pile::Left) {
            table().LeftCard = static_cast<CardTable::Int16>(value);
            table().LeftSuit = static_cast<CardTable::Int16>(suit);
            table().ChangeLeftStack();
        } else {
            table().RightCard = static_cast<CardTable::Int16>(value);
            table().RightSuit = static_cast<CardTable::Int16>(suit);
            table().ChangeRightStack();
        }
    }

    int visibleStackPictures(Side side) const
    {
        int visible = 0;
        for (int i = 0; i < (side == Side::Red ? 52 : 53); ++i)
            visible += window->isStackVisible(side, i) ? 1 : 0;
        return visible;
    }
};
