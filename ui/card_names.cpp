#include "card_names.h"

#include <array>

QString cardName(int face)
{
    // Within a suit the faces run 2, 3, ..., 10, jack, queen, king, ace.
    static constexpr std::array<const char *, 13> kRanks {"two",   "three", "four", "five", "six",
                                                          "seven", "eight", "nine", "ten",  "jack",
                                                          "queen", "king",  "ace"};
    static constexpr std::array<const char *, 4> kSuits {"diamonds", "hearts", "clubs", "spades"};
    if (face < 0 || face >= 52)
        return {};
    return QStringLiteral("%1 of %2")
        .arg(QLatin1String(kRanks[static_cast<std::size_t>(face % 13)]),
             QLatin1String(kSuits[static_cast<std::size_t>(face / 13)]));
}

namespace {

QString shown(Face face)
{
    return face == kNoFace ? QStringLiteral("empty") : cardName(face);
}

} // namespace

QString tableauDescription(Side side, int column, int depth, Face face)
{
    const QString owner = side == Side::Red ? QStringLiteral("Computer's") : QStringLiteral("Your");
    QString where = QStringLiteral("%1 column %2").arg(owner).arg(column + 1);
    if (depth > 0)
        where += QStringLiteral(", covered card %1").arg(depth);
    return where + QStringLiteral(": ") + shown(face);
}

QString pileDescription(Pile pile, Face face)
{
    return (pile == Pile::Left ? QStringLiteral("Left pile: ") : QStringLiteral("Right pile: "))
        + shown(face);
}
