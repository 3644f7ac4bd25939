/*
 * Builds the spoken texts for cards, tableau slots and centre piles: each description states the
 * position first, then ends with the card's name or "empty".
 */
#include "card_names.h"

#include <array>

#include <QStringBuilder>

QString cardName(int face)
{
    // Within a suit the faces run 2, 3, ..., 10, jack, queen, king, ace.
    static constexpr std::array<const char *, 13> kRanks {"two",   "three", "four", "five", "six",
                                                          "seven", "eight", "nine", "ten",  "jack",
                                                          "queen", "king",  "ace"};
    // Suits follow the face index, 13 faces each: face 18 gives 18 / 13 = 1, hearts, and 18 % 13 =
    // 5, seven.
    static constexpr std::array<const char *, 4> kSuits {"diamonds", "hearts", "clubs", "spades"};
    // Keeps both array lookups below in bounds.
    if (face < 0 || face >= 52)
        return {};
    // Joined in one go: every card that moves on the table renames its slot.
    return QLatin1String(kRanks[static_cast<std::size_t>(face % 13)]) % QLatin1String(" of ")
        % QLatin1String(kSuits[static_cast<std::size_t>(face / 13)]);
}

namespace {

QString shown(Face face)
{
    // A number outside 0..51 other than kNoFace leaves nothing after the colon.
    return face == kNoFace ? QStringLiteral("empty") : cardName(face);
}

} // namespace

QString tableauDescription(Side side, int column, int depth, Face face)
{
    const QLatin1String owner =
        side == Side::Red ? QLatin1String("Computer's column ") : QLatin1String("Your column ");
    // Columns arrive counted from 0, so column 2 reads as 3.
    QString where = owner % QString::number(column + 1);
    if (depth > 0)
        where += QLatin1String(", covered card ") % QString::number(depth);
    return where % QLatin1String(": ") % shown(face);
}

QString pileDescription(Pile pile, Face face)
{
    // Without the parentheses, + would bind first and the left pile would lose its card.
    return (pile == Pile::Left ? QStringLiteral("Left pile: ") : QStringLiteral("Right pile: "))
        + shown(face);
}
