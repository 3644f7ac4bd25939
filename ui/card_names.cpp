/*
 * Turns face indices and table positions into the English phrases a screen reader speaks. The slot
 * and pile descriptions both get their card text from one helper, which puts a word in place of a
 * missing card and otherwise relies on cardName.
 */
#include "card_names.h"

#include <array>

#include <QStringBuilder>

QString cardName(int face)
{
    // Indexed by rank() - 1, so the ace comes first here, although face indices put it last in
    // each suit.
    static constexpr std::array<const char *, 13> kRanks {"ace",  "two",   "three", "four", "five",
                                                          "six",  "seven", "eight", "nine", "ten",
                                                          "jack", "queen", "king"};
    // The order must match the numeric values of the suits, which index this table directly.
    static constexpr std::array<const char *, 4> kSuits {"diamonds", "hearts", "clubs", "spades"};
    // Checked before the conversion, so a number outside the faces never reaches the table
    // lookups.
    if (face < 0 || face >= kFaceCount)
        return {};
    const Card card = cardOfFace(face);
    // Joined in one go: every card that moves on the table renames its slot.
    return QLatin1String(kRanks[static_cast<std::size_t>(card.rank() - 1)]) % QLatin1String(" of ")
        % QLatin1String(kSuits[static_cast<std::size_t>(card.suit())]);
}

namespace {

QString shown(Face face)
{
    // kNoFace is tested first so that an empty place is spoken as a word, not passed on as a face.
    return face == kNoFace ? QStringLiteral("empty") : cardName(face);
}

} // namespace

QString tableauDescription(Side side, int column, int depth, Face face)
{
    const QLatin1String owner =
        side == Side::Red ? QLatin1String("Computer's column ") : QLatin1String("Your column ");
    // Columns arrive counted from 0: column 2 with depth 1 reads "column 3, covered card 1".
    QString where = owner % QString::number(column + 1);
    if (depth > 0)
        where += QLatin1String(", covered card ") % QString::number(depth);
    return where % QLatin1String(": ") % shown(face);
}

QString pileDescription(Pile pile, Face face)
{
    return (pile == Pile::Left ? QStringLiteral("Left pile: ") : QStringLiteral("Right pile: "))
        + shown(face);
}
