#pragma once

#include <QPainterPath>
#include <QPointF>

namespace picgen {

enum class Suit { Diamonds, Hearts, Clubs, Spades };

constexpr bool isRed(Suit suit)
{
    return suit == Suit::Diamonds || suit == Suit::Hearts;
}

// A suit mark width wide, its height a little more, centred on centre and upright.
QPainterPath suitPath(Suit suit, QPointF centre, qreal width);

// The same mark turned upside down, as on the lower half of a card.
QPainterPath invertedSuitPath(Suit suit, QPointF centre, qreal width);

} // namespace picgen
