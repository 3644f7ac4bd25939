#pragma once

#include <QImage>
#include <QPoint>
#include <QString>

#include <array>

// Finds the table window in a screenshot and reads the cards it shows: the front card of each
// column on both sides and the two centre piles, each matched pixel for pixel against the game's
// own card pictures, at 100 %, 125 %, 150 %, 175 % or 200 %. A window painted green, or cards
// drawn wrong, scaled otherwise or not at all, is no table here.
struct ScreenCheck {
    static constexpr int kEmpty = -1; // the slot shows the bare table
    static constexpr int kUnknown = -2; // something that is no card picture of the game
    static constexpr int kBack = 52; // the card back

    bool found = false;
    QPoint origin; // the table's top-left corner in the screenshot
    qreal scale = 1; // 2 or 1.5 where the screen drew the double-density pictures
    std::array<int, 5> redFront {};
    std::array<int, 5> blueFront {};
    int left = kUnknown;
    int right = kUnknown;
    bool spitBar = false; // the Spit bar shows its face

    // A table was found, every region holds a card picture or the bare table, at least one card
    // face shows, and no face shows twice.
    bool passed() const;
    // What was seen, one line each for the computer's front row, the player's, the piles and
    // the Spit bar.
    QString describe() const;
};

ScreenCheck checkScreen(const QImage &screenshot);
